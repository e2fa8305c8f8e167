#pragma once
// One engine's loaded resources and registered templates (see resources.h,
// whose static calls work on the current engine's).
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>

namespace engine {

struct ObjectTemplate;

// Decoded files, by resource type and file; and by the request that found them
// (type and resource folder + "/" + path), so that a repeated load touches no file.
struct ResourceCache {
    std::mutex mutex;
    std::map<std::pair<std::type_index, std::filesystem::path>, std::shared_ptr<void>> entries;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, std::less<>> requests;
};

struct TemplateRegistry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<ObjectTemplate>> templates;
};

}  // namespace engine
