#pragma once
// The dresser of the current scene: bound to one body at a time, it puts
// items of the item table on it (mesh items on the body's parts, face and
// mouth items on its face) and reads the look back as a character record.
// The dress-up room dresses its model with it, the creation screen every
// dressed actor it makes. It also seeds the dress-up folder from the packaged
// "Config.zip" the first time it is needed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dressup/dress_operation.h"
#include "dressup/mesh_manager.h"
#include "engine/timing/routine.h"
#include "framework/core/singleton.h"
#include "model/projects/qup_records.h"

class KActor;
class KActorFaceHandler;

class ActorDressUpManager : public Singleton<ActorDressUpManager> {
  public:
    using ActorBaseInfo = Zorvat::Def::ActorBaseInfo;
    static constexpr const char* SEED_PACKAGE = "DressUpConfig/Config.zip";
    static constexpr const char* UNKNOWN_TYPE = "无法识别类型:";

    std::unique_ptr<Zorvat::DressUP::MeshManager> meshManager;
    std::unique_ptr<Zorvat::DressUP::DressOperation> operation;
    engine::Ref<KActorFaceHandler> faceHandler;
    std::string currentFace;   // the last "Face" item put on, or ""
    std::string currentMouth;  // the last "Mouth" item put on, or ""

    // Binds to body (dropping any earlier binding; the face and mouth chosen stay).
    void InitOperation(engine::GameObject& body);
    // A mesh item on its part. Unbound, or with an id not in the table, a
    // std::logic_error (std::out_of_range) before anything changes.
    void DressUpWithID(const std::string& id);
    // A "Face" or "Mouth" item on the face; another type is logged. An id not
    // in the table, or a name that is no face or mouth, is a std::out_of_range.
    void DressFace(const std::string& id);
    // Takes the item off that part.
    void ResetToDefaultItem(const std::string& part);
    void DressWithBaseInfo(const ActorBaseInfo& info) { DressUpWithActorbaseInfo(info); }
    // Every mesh item of the record; empty ids leave their parts as they are,
    // and an id the table does not know (a damaged file) is logged and skipped.
    void DressUpWithActorbaseInfo(const ActorBaseInfo& info);
    // hair, shirt, pant, shoes, headJewelry, backJewelry, faceJewelry.
    static std::vector<std::string> ActorBaseInfoToList(const ActorBaseInfo& info);
    // What the bound body wears, as a new character under a new GUID.
    ActorBaseInfo GetCurrentActor() const;

    // Dresses a new stage actor as the open project's character dressName:
    // its resting face and mouth and its parts. A character the project does
    // not have, or a face the table does not, is logged and that much keeps
    // the body's own look.
    void DressActor(KActor& actor, const std::string& dressName);

    // Calls onLoadFinish at once when the dress-up folder holds a file of its own
    // (copies set aside as damaged do not count); otherwise first unpacks the
    // package into it, on a later frame. A package that cannot be read or
    // unpacked is logged and onLoadFinish is not called.
    void InitData(std::function<void()> onLoadFinish);

  private:
    Zorvat::DressUP::DressOperation& Operation() const;
    engine::Task<> Seed(std::string folder, std::function<void()> onLoadFinish);
    int pendingLoads_ = 0;
};
