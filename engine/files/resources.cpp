#include "engine/files/resources.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/services.h"
#include "engine/files/file_util.h"
#include "engine/files/inside_folder.h"
#include "engine/files/paths.h"
#include "engine/files/resource_store.h"

namespace {

// What the decoder may still allocate on this thread. Each decode sets it from
// the picture's declared size, so inflated data that runs far past what such a
// picture needs is refused instead of growing the buffer without end.
thread_local size_t decodeBudget = 0;

// Each block carries its size in front, so that freeing gives it back.
constexpr size_t kHeader = alignof(std::max_align_t);

void* DecoderMalloc(size_t size) {
    if (size > decodeBudget) return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (!block) return nullptr;
    decodeBudget -= size;
    *reinterpret_cast<size_t*>(block) = size;
    return block + kHeader;
}

void DecoderFree(void* pointer) {
    if (!pointer) return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    decodeBudget += *reinterpret_cast<size_t*>(block);
    std::free(block);
}

void* DecoderRealloc(void* pointer, size_t size) {
    if (!pointer) return DecoderMalloc(size);
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    const size_t old = *reinterpret_cast<size_t*>(block);
    if (size > old && size - old > decodeBudget) return nullptr;
    auto* grown = static_cast<unsigned char*>(std::realloc(block, kHeader + size));
    if (!grown) return nullptr;
    decodeBudget = decodeBudget + old - size;
    *reinterpret_cast<size_t*>(grown) = size;
    return grown + kHeader;
}

}  // namespace

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MALLOC(size) DecoderMalloc(size)
#define STBI_REALLOC(pointer, size) DecoderRealloc(pointer, size)
#define STBI_FREE(pointer) DecoderFree(pointer)
#include <stb/stb_image.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

uint32_t BigEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 |
           uint32_t(bytes[3]);
}

// Whether bytes hold a PNG signature and chunks up to "IEND" that each fit in
// what is left: the decoder trusts a chunk's declared length and would ask for
// memory to match before finding the bytes missing.
bool PngChunksFit(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < sizeof kSignature || !std::equal(kSignature, kSignature + 8, bytes.data()))
        return false;
    for (size_t at = sizeof kSignature; bytes.size() - at >= 12;) {
        const uint64_t length = BigEndian32(&bytes[at]);
        if (length > bytes.size() - at - 12) return false;  // length, type, data, CRC
        if (std::equal(&bytes[at + 4], &bytes[at + 8], "IEND")) return true;
        at += 12 + length;
    }
    return false;
}

// Enough for the inflated rows (up to 8 bytes a pixel and a filter byte a row),
// the picture and its conversion, with room for the data chunks themselves.
size_t DecodeBudgetFor(int width, int height, size_t fileSize) {
    const size_t pixels = size_t(width) * size_t(height);
    return 3 * (pixels * 8 + size_t(height)) + 2 * fileSize + (size_t(1) << 20);
}

}  // namespace

// ---- Texture2D ----

Texture2D::Texture2D(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, glm::u8vec4(0)) {}

size_t Texture2D::Index(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return static_cast<size_t>(y) * width_ + x;
}

void Texture2D::SetPixel(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[Index(x, y)] = colour;
    ++version_;
}

const SkeletonDataAsset::Animation* SkeletonDataAsset::FindAnimation(
    const std::string& animationName) const {
    for (auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
    GameObject* object = factory ? factory() : nullptr;
    if (!object) {
        Log::Error("Template {} built no object", name);
        return nullptr;
    }
    if (parent && parent->gameObject() && !parent->gameObject()->IsDestroyed())
        object->transform().SetParent(parent, false);
    return object;
}

// ---- decoders ----

namespace resource_decoders {

std::shared_ptr<void> Text(const fs::path& file) {
    auto bytes = ReadFile(file);
    if (!bytes) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    asset->name = file.stem().string();
    asset->text.assign(bytes->begin(), bytes->end());
    asset->bytes = std::move(*bytes);
    return asset;
}

std::shared_ptr<void> Texture(const fs::path& file) {
    auto bytes = ReadFile(file);
    if (!bytes) return nullptr;
    int width = 0, height = 0, channels = 0;
    if (bytes->size() > size_t(std::numeric_limits<int>::max()) || !PngChunksFit(*bytes)) {
        Log::Error("Image {} cannot be read: its chunks do not fit in its {} bytes", file.string(),
                   bytes->size());
        return nullptr;
    }
    const int size = static_cast<int>(bytes->size());
    decodeBudget = size_t(1) << 20;  // reading the header allocates little
    // The header first: a small file may declare a picture of gigabytes.
    if (stbi_info_from_memory(bytes->data(), size, &width, &height, &channels) &&
        (width > Texture2D::MAX_SIZE || height > Texture2D::MAX_SIZE)) {
        Log::Error("Image {} is {} x {} pixels, larger than {} on a side; refused", file.string(),
                   width, height, Texture2D::MAX_SIZE);
        return nullptr;
    }
    decodeBudget = DecodeBudgetFor(width, height, bytes->size());
    stbi_uc* pixels = stbi_load_from_memory(bytes->data(), size, &width, &height, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        Log::Error("Image {} cannot be read: {}", file.string(),
                   std::string_view(why) == "outofmem"
                       ? "it needs more memory than a picture of its size"
                       : why);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->name = file.stem().string();
    // The file's rows run top down; the texture's bottom up.
    for (int y = 0; y < height; ++y) {
        const stbi_uc* row = pixels + static_cast<size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y, {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
    stbi_image_free(pixels);
    return texture;
}

std::shared_ptr<void> SpriteOf(const fs::path& file) {
    auto texture = std::static_pointer_cast<Texture2D>(Texture(file));
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture->name;
    sprite->rect = {0, 0, float(texture->width()), float(texture->height())};
    sprite->texture = std::move(texture);
    return sprite;
}

std::shared_ptr<void> Audio(const fs::path& file) {
    auto bytes = ReadFile(file);
    if (!bytes) return nullptr;
    std::string error;
    auto clip = DecodeWav(*bytes, file.stem().string(), &error);
    if (!clip) Log::Error("WAV {} cannot be read: {}", file.string(), error);
    return clip;
}

std::shared_ptr<void> Skeleton(const fs::path& file) {
    auto text = ReadTextFile(file);
    if (!text) return nullptr;
    try {
        auto json = nlohmann::ordered_json::parse(*text);
        auto asset = std::make_shared<SkeletonDataAsset>();
        asset->name = file.stem().string();
        for (auto& [name, duration] : json.at("animations").items())
            asset->animations.push_back({name, duration.get<float>()});
        return asset;
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Skeleton data {} cannot be read: {}", file.string(), e.what());
        return nullptr;
    }
}

}  // namespace resource_decoders

// ---- loading ----

namespace {

// The first existing file of the path with one of the extensions; nothing when
// there is none or where it leads out of the resource folder (some paths are
// assembled from names read from files). The file keeps the name it was asked
// by, since resources are named after it.
std::optional<fs::path> FindFile(const std::string& path,
                                 const std::vector<const char*>& extensions) {
    std::error_code ec;
    for (const char* ext : extensions) {
        auto target = PathInsideFolder(Resources::Root(), path + ext);
        if (!target) {
            Log::Error("Resource path {} leaves the resource folder; refused", path + ext);
            return std::nullopt;
        }
        if (fs::is_regular_file(*target, ec)) return Resources::Root() / (path + ext);
    }
    return std::nullopt;
}

std::shared_ptr<void> LoadCached(
    const std::type_index& type, const fs::path& file,
    const std::function<std::shared_ptr<void>(const fs::path&)>& decode) {
    ResourceCache& cache = Services::Current().resources();
    std::lock_guard lock(cache.mutex);
    auto key = std::make_pair(type, file);
    if (auto it = cache.entries.find(key); it != cache.entries.end()) return it->second;
    auto resource = decode(file);
    if (resource) cache.entries.emplace(key, resource);
    return resource;
}

TemplateRegistry& Templates() { return Services::Current().templates(); }

}  // namespace

fs::path Resources::Root() { return Paths::AssetsDir() / "Resources"; }

void Resources::UnloadUnusedAssets() {
    ResourceCache& cache = Services::Current().resources();
    std::lock_guard lock(cache.mutex);
    // A resource is unused when every reference to it is one of the cache's own.
    std::map<const void*, long> cached;
    for (const auto& [key, resource] : cache.entries) ++cached[resource.get()];
    for (const auto& [key, resource] : cache.requests) ++cached[resource.get()];
    std::set<const void*> unused;
    for (const auto& [key, resource] : cache.entries)
        if (resource.use_count() == cached[resource.get()]) unused.insert(resource.get());
    std::erase_if(cache.entries, [&](const auto& e) { return unused.count(e.second.get()) > 0; });
    std::erase_if(cache.requests, [&](const auto& e) { return unused.count(e.second.get()) > 0; });
}

std::shared_ptr<void> Resources::LoadFile(const Kind& kind, const std::string& path) {
    // Checking a path walks it link by link on the disk; a found resource is
    // remembered by its request instead. Misses are not: the file may come later.
    auto request = std::make_pair(kind.type, Root().native() + '/' + path);
    ResourceCache& cache = Services::Current().resources();
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.requests.find(request); it != cache.requests.end()) return it->second;
    }
    if (!PathInsideFolder(Root(), path)) {
        Log::Error("Resource path {} leaves the resource folder; refused", path);
        return nullptr;
    }
    auto file = FindFile(path, kind.extensions);
    auto resource = file ? LoadCached(kind.type, *file, kind.decode) : nullptr;
    if (resource) {
        std::lock_guard lock(cache.mutex);
        cache.requests.emplace(std::move(request), resource);
    }
    return resource;
}

std::vector<std::shared_ptr<void>> Resources::LoadAllFiles(const Kind& kind,
                                                           const std::string& folder) {
    std::vector<std::shared_ptr<void>> out;
    auto dir = PathInsideFolder(Root(), folder);
    if (!dir) {
        Log::Error("Resource path {} leaves the resource folder; refused", folder);
        return out;
    }
    std::set<fs::path> files;  // sorted by name
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(*dir, ec)) {
        const std::string ext = entry.path().extension().string();
        if (std::none_of(kind.extensions.begin(), kind.extensions.end(),
                         [&](const char* e) { return ext == e; }))
            continue;
        auto target = PathInsideFolder(Root(), fs::path(folder) / entry.path().filename());
        if (!target) {
            Log::Error("Resource {} leaves the resource folder; refused", entry.path().string());
            continue;
        }
        if (fs::is_regular_file(*target, ec))
            files.insert(Root() / folder / entry.path().filename());
    }
    for (auto& file : files)
        if (auto resource = LoadCached(kind.type, file, kind.decode)) out.push_back(resource);
    return out;
}

void Resources::RegisterTemplate(const std::string& path, ObjectTemplate::Factory factory) {
    auto entry = std::make_shared<ObjectTemplate>();
    entry->name = fs::path(path).filename().string();
    entry->factory = std::move(factory);
    auto& registry = Templates();
    std::lock_guard lock(registry.mutex);
    registry.templates[path] = std::move(entry);
}

bool Resources::HasTemplate(const std::string& path) { return FindTemplate(path) != nullptr; }

std::shared_ptr<ObjectTemplate> Resources::FindTemplate(const std::string& path) {
    auto& registry = Templates();
    std::lock_guard lock(registry.mutex);
    auto it = registry.templates.find(path);
    return it == registry.templates.end() ? nullptr : it->second;
}

GameObject* Resources::InstantiateTemplate(const std::string& path, Transform* parent) {
    auto entry = FindTemplate(path);
    return entry ? entry->Instantiate(parent) : nullptr;
}

}  // namespace engine
