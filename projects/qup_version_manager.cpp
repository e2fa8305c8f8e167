/*
 * Builds a linked chain of project-file formats and uses it to bring old files up to date. The
 * constructor sorts the steps and appends one link per step after "v0". Migrate finds the file's
 * version in the chain, runs the later steps in order on the JSON, and converts the result to a
 * project record.
 */
#include "projects/qup_version_manager.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/services.h"
#include "model/projects/qup_json.h"

namespace {

struct MigrationSteps {
    std::vector<QupVersionManager::Factory> steps;
};

// The list lives in the current Services object, so registering and building a chain must happen
// under the same Services to see the same steps.
std::vector<QupVersionManager::Factory>& Registered() {
    return engine::Services::Current().objects().Get<MigrationSteps>().steps;
}

}  // namespace

void QupVersionManager::RegisterMigration(Factory factory) {
    Registered().push_back(std::move(factory));
}

QupVersionManager::QupVersionManager() : QupVersionManager(Registered()) {}

QupVersionManager::QupVersionManager(const std::vector<Factory>& steps) {
    dummyHead = std::make_shared<QupVersionData>("", nullptr);
    head = std::make_shared<QupVersionData>("v0", nullptr);
    Add(head);

    std::vector<std::pair<int, const Factory*>> ordered;
    // A throwaway instance gives the index; the factory runs again below for the version and for
    // the instance the chain keeps. The pointers into steps hold only during this constructor.
    for (const auto& step : steps) ordered.emplace_back(step()->index(), &step);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> versions;
    for (const auto& [index, factory] : ordered) {
        std::string version = (*factory)()->currentVersion();
        if (std::find(versions.begin(), versions.end(), version) != versions.end())
            throw std::invalid_argument("two migration steps produce version " + version);
        versions.push_back(version);
        Add(std::make_shared<QupVersionData>(version, std::shared_ptr<IMigrate>((*factory)())));
    }
}

// dummyHead first moves to the last node, so node becomes the new end; head stays on "v0" for
// lookups.
void QupVersionManager::Add(std::shared_ptr<QupVersionData> node) {
    while (dummyHead->next) dummyHead = dummyHead->next;
    dummyHead->next = std::move(node);
}

std::shared_ptr<QupVersionData> QupVersionManager::FindNextVersion(
    const std::string& version) const {
    for (auto link = head; link; link = link->next)
        if (link->version == version) return link->next;
    return nullptr;
}

Zorvat::Def::QupProjectInfo QupVersionManager::Migrate(const std::string& json) {
    projects::Json data = LoadQupJsonData(json);
    // find is called only on an object; other JSON takes the end iterator and is rejected below
    // like a file without a version.
    auto version = data.is_object() ? data.find("version") : data.end();
    if (version == data.end() || !version->is_string() || version->get<std::string>().empty())
        throw std::runtime_error("版本信息丢失，请联系产品确定版本信息丢失时容错处理!!!");
    // With steps for v1 and v2, a "v1" file runs only the v2 step and a "v0" file runs both. The
    // "v0" link, which has no strategy, is first and so never reached here.
    for (auto link = FindNextVersion(version->get<std::string>()); link; link = link->next)
        data = link->migrateStrategy->Migrate(std::move(data));
    return JsonDataToCurrentProjectInfo(data);
}

projects::Json QupVersionManager::LoadQupJsonData(const std::string& json) const {
    return projects::ParseJson(json);
}

Zorvat::Def::QupProjectInfo QupVersionManager::JsonDataToCurrentProjectInfo(
    const projects::Json& currentJsonData) const {
    return projects::ProjectInfoFromJson(currentJsonData);
}
