#pragma once
// Questions about the open project's dressed characters. It holds the open
// project's own library (the store's), so a change through either is seen by both.
#include <memory>
#include <string>

#include "framework/core/singleton.h"
#include "model/projects/qup_records.h"

class MaterialLibManager : public Zorvat::Common::SingletonWithoutMono<MaterialLibManager> {
  public:
    using ActorBaseInfo = Zorvat::Def::ActorBaseInfo;

    // The open project's library; null until a project is opened.
    Zorvat::Def::MaterialLibInfo* materialLibInfo = nullptr;

    void SetMaterailLibInfo(Zorvat::Def::MaterialLibInfo* lib) { materialLibInfo = lib; }
    // The first character of that name, or null.
    std::shared_ptr<ActorBaseInfo> GetAvatorInfo(const std::string& name) const;
    // The character is no longer new; a name not in the library is logged.
    void SetIsUsed(const std::string& name);

  private:
    friend class Zorvat::Common::SingletonWithoutMono<MaterialLibManager>;
    MaterialLibManager() = default;
};
