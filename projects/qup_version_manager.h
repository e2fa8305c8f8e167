#pragma once
// The chain of project-file formats, oldest first, starting at "v0". Each later
// format brings a step that rewrites a project file's JSON from the format
// before it. The app has no step yet: steps register themselves with
// RegisterMigration, and the chain is built from them on first use.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/singleton.h"
#include "model/projects/json_fields.h"
#include "model/projects/qup_records.h"

class IMigrate {
  public:
    virtual ~IMigrate() = default;
    // The step's place in the chain, lower first.
    virtual int index() const = 0;
    // The format the step produces.
    virtual std::string currentVersion() const = 0;
    virtual projects::Json Migrate(projects::Json jsonData) = 0;
};

struct QupVersionData {
    std::string version;
    std::shared_ptr<IMigrate> migrateStrategy;  // none for "v0"
    std::shared_ptr<QupVersionData> next;

    QupVersionData(std::string version, std::shared_ptr<IMigrate> strategy)
        : version(std::move(version)), migrateStrategy(std::move(strategy)) {}
};

class QupVersionManager : public Zorvat::Common::SingletonWithoutMono<QupVersionManager> {
  public:
    using Factory = std::function<std::unique_ptr<IMigrate>()>;

    // Adds a step to those every chain is built from (call it from a static
    // initialiser of the step's own file).
    static void RegisterMigration(Factory factory);

    // The chain of the registered steps.
    QupVersionManager();
    // The chain of these steps: ordered by index (equal indexes keep their order);
    // two steps producing one version are a std::invalid_argument.
    explicit QupVersionManager(const std::vector<Factory>& steps);

    std::shared_ptr<QupVersionData> head;       // "v0"
    std::shared_ptr<QupVersionData> dummyHead;  // walks along while appending

    void Add(std::shared_ptr<QupVersionData> node);
    // The link after the one of that version; null when none or it is the last.
    std::shared_ptr<QupVersionData> FindNextVersion(const std::string& version) const;

    // The project of a project file's text, brought to the newest format. A file
    // without a version is a std::runtime_error; a damaged one a FormatError.
    Zorvat::Def::QupProjectInfo Migrate(const std::string& json);
    projects::Json LoadQupJsonData(const std::string& json) const;
    Zorvat::Def::QupProjectInfo JsonDataToCurrentProjectInfo(
        const projects::Json& currentJsonData) const;
};
