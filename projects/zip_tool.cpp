/*
 * Turns the bytes of a zip package into files under a folder. Unpack opens the archive in memory,
 * checks the declared sizes, writes the entries into a staging folder through Extract, then lets
 * MoveInto put them in place. Two Problems collectors steer the result: a refused entry is skipped
 * while the others go on, whereas damage ends the loop and prevents the move. UnpackStreamingAsset
 * feeds Unpack from the app's assets and hands its answer back.
 */
#include "projects/zip_tool.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "engine/files/inside_folder.h"
#include "stage/helpers/engine_helper.h"

namespace fs = std::filesystem;

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// What went wrong unpacking; the first problem is kept, the rest counted.
class Problems {
  public:
    void Add(std::string problem) {
        if (first_.empty()) first_ = std::move(problem);
        ++count_;
    }
    bool Any() const { return count_ > 0; }
    std::string Text() const {
        // Three problems read as the first one followed by "(and 2 more)".
        return count_ > 1 ? first_ + " (and " + std::to_string(count_ - 1) + " more)" : first_;
    }

  private:
    std::string first_;
    int count_ = 0;
};

// A folder beside the target's contents that the next start clears if the
// unpacking was killed (its name carries the temporary files' mark).
fs::path MakeStagingFolder(const fs::path& folder, std::error_code& ec) {
    // The parent folder must already exist, as mkdtemp creates only the last element. It fills in
    // the six X characters in place, which is why the pattern is a writable string and is returned
    // as the final path. Staying inside folder lets files be renamed into place instead of copied.
    std::string pattern =
        (folder / (".unpack" + std::string(engine::kTemporaryFileMark) + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        ec.assign(errno, std::generic_category());
        return {};
    }
    return pattern;
}

bool IsLink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // For entries made on Unix the upper 16 bits of the attributes hold the file mode. Attributes
    // of 0xA1FF0000 shift to 0xA1FF, a link; 0x81A40000 shifts to 0x81A4, a regular file.
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

// Whether the sizes the entries declare add up to more than limit: such an
// archive is refused before anything is inflated. What comes out is counted
// all the same (Extract), as the declared sizes may lie.
bool DeclaresMoreThan(zip_t* archive, uint64_t limit) {
    uint64_t declared = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
            !(stat.valid & ZIP_STAT_SIZE))
            continue;
        // Compared by subtraction so that the sum cannot overflow: declared never exceeds limit
        // here. With limit 100 and 60 declared, 40 are left, so an entry of 40 passes and one of
        // 41 returns true.
        if (stat.size > limit - declared) return true;
        declared += stat.size;
    }
    return false;
}

// Reads one entry into a file, counting what it writes against the budget.
bool Extract(zip_t* archive, zip_uint64_t index, const fs::path& file, uint64_t& budget,
             std::string& why) {
    Entry entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        why = zip_strerror(archive);
        return false;
    }
    // The whole entry is gathered in memory before the file is opened, so a read error or an
    // exhausted budget leaves no partial file.
    std::string bytes;
    char buffer[1 << 15];
    for (;;) {
        zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
        if (n < 0) {
            why = zip_file_strerror(entry.get());
            return false;
        }
        if (n == 0) break;
        // The budget is shared by all entries of one archive. It is tested before the subtraction,
        // since an unsigned value would wrap round below zero.
        if (static_cast<uint64_t>(n) > budget) {
            why = "unpacks to more than the limit of " +
                  std::to_string(ZipTool::MAX_UNPACKED_BYTES) + " bytes";
            return false;
        }
        budget -= static_cast<uint64_t>(n);
        bytes.append(buffer, static_cast<size_t>(n));
    }
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        why = "cannot write " + file.string();
        return false;
    }
    return true;
}

// Moves everything unpacked in staging to the same place in folder, replacing
// files there; what cannot move is a problem.
void MoveInto(const fs::path& staging, const fs::path& folder, Problems& problems) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(staging, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Parents are visited before their children, so a folder "a" is created in the target
        // before "a/b.txt" is renamed into it.
        const fs::path relative = it->path().lexically_relative(staging);
        auto target = engine::PathInsideFolder(folder, relative);
        if (!target) {
            problems.Add("entry " + relative.string() + " would leave the folder");
            it.disable_recursion_pending();
            continue;
        }
        std::error_code moveError;
        if (it->is_directory(moveError))
            fs::create_directories(*target, moveError);
        else
            fs::rename(it->path(), *target, moveError);
        if (moveError)
            problems.Add("cannot place " + relative.string() + ": " + moveError.message());
    }
}

}  // namespace

engine::Task<bool> ZipTool::UnpackStreamingAsset(std::string fromPath, fs::path folder) {
    // The callback writes to this local by reference; it stays alive in the coroutine's frame
    // until the load ends. If the callback is never called, the answer stays false.
    bool unpacked = false;
    std::function<void(const engine::StreamingAssetRequest&)> unpack =
        [&](const engine::StreamingAssetRequest& request) {
            unpacked = Unpack(request.bytes(), folder);
        };
    engine::Task<> load = Util::EngineHelper::LoadFromStreamingAsset(fromPath, unpack);
    co_await load;
    co_return unpacked;
}

fs::path ZipTool::FolderOf(const std::string& pathText) {
    // For example, "data/x/" names data/x itself, "data/x.zip" names data, and a text without a
    // slash gives an empty path.
    if (!pathText.empty() && pathText.back() == '/') return fs::path(pathText);
    return fs::path(pathText).parent_path();
}

bool ZipTool::Unpack(const std::vector<uint8_t>& zip, const fs::path& folder) {
    auto fail = [&](const std::string& why) {
        engine::Log::Error("Cannot unpack a package into {}: {}", folder.string(), why);
        return false;
    };
    if (zip.empty()) return fail("the package is empty");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership of the bytes with the caller: the source reads straight from zip,
    // which therefore has to outlive the archive.
    zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, &error);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error)
                           : nullptr);
    if (!archive) {
        // The archive takes over the source only when opening succeeds; after a failure it still
        // has to be freed here.
        if (source) zip_source_free(source);
        std::string why = std::string("damaged archive: ") + zip_error_strerror(&error);
        zip_error_fini(&error);
        return fail(why);
    }
    zip_error_fini(&error);
    if (DeclaresMoreThan(archive.get(), MAX_UNPACKED_BYTES))
        return fail("not unpacked: it unpacks to more than the limit of " +
                    std::to_string(MAX_UNPACKED_BYTES) + " bytes");

    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path staging = MakeStagingFolder(folder, ec);
    if (ec) return fail("cannot make a folder to unpack in: " + ec.message());

    Problems refused;  // entries left out; the rest still lands
    Problems damage;   // the archive cannot be read whole; nothing lands
    uint64_t budget = MAX_UNPACKED_BYTES;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count && !damage.Any(); ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* rawName = zip_get_name(archive.get(), index, 0);
        if (!rawName) {
            damage.Add(std::string("an entry has no name: ") + zip_strerror(archive.get()));
            break;
        }
        const std::string name = rawName;
        if (IsLink(archive.get(), index)) {
            refused.Add("entry " + name + " is a symbolic link");
            continue;
        }
        // An empty name is refused as well, which also keeps name.back() below valid.
        auto target = name.empty() ? std::nullopt : engine::PathInsideFolder(staging, name);
        if (!target) {
            refused.Add("entry \"" + name + "\" leads out of the folder");
            continue;
        }
        if (name.back() == '/') {
            fs::create_directories(*target, ec);
            continue;
        }
        std::string why;
        if (!Extract(archive.get(), index, *target, budget, why))
            damage.Add("entry " + name + ": " + why);
    }
    if (!damage.Any()) MoveInto(staging, folder, damage);
    // Reached after damage as well as after a move, so the staging folder is cleared before either
    // kind of failure is reported.
    fs::remove_all(staging, ec);
    if (damage.Any()) return fail("not unpacked: " + damage.Text());
    if (refused.Any()) return fail("refused " + refused.Text());
    return true;
}
