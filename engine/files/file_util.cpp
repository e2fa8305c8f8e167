/*
 * Writes go through a temporary file beside the target: its bytes are written and synced, it is
 * renamed over the target, and then the folder is synced. A failure before or at the rename
 * removes the temporary file and leaves the target untouched. One pattern names these files, and
 * the clean-up walk recognises the same shape, so the two helpers must change together. Reads load
 * a regular file whole into the caller's byte container.
 */
#include "engine/files/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// write may take fewer bytes than asked, so the loop moves on by what it took: of 10 bytes with 4
// taken, 6 remain. On failure errno is left for the caller to report.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Bytes is any container built from a pair of iterators. An empty file gives an empty container,
// which differs from nothing.
template <class Bytes>
std::optional<Bytes> ReadWhole(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// The pattern mkstemp makes a temporary file for name in folder from.
std::string TemporaryFilePattern(const fs::path& folder, const std::string& name) {
    return (folder / ("." + name + std::string(kTemporaryFileMark) + "XXXXXX")).string();
}

// "." + a name + the mark + the six characters mkstemp puts in.
bool IsTemporaryFileName(const std::string& name) {
    constexpr size_t kRandom = 6;
    const size_t mark = name.rfind(kTemporaryFileMark);
    // For "a.txt" the mark starts at 6 and is 16 long, so the whole name must have 6 + 16 + 6 = 28
    // characters. mark > 1 demands at least one character between the dot and the mark.
    return name.size() > 1 && name[0] == '.' && mark != std::string::npos && mark > 1 &&
           name.size() == mark + kTemporaryFileMark.size() + kRandom;
}

// Makes the rename itself durable, so a power cut cannot bring the old file back
// after a save was reported done. A folder that cannot be synced costs only that.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    // A bare file name has no parent path, so it is written in the current folder.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    fs::create_directories(folder, ec);
    std::string temp = TemporaryFilePattern(folder, path.filename().string());
    // mkstemp replaces the X's inside temp, which from here on holds the real name for rename and
    // unlink.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Log::Error("Cannot write {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    // The data must reach the disk before the rename, or a power cut could leave the target's name
    // on incomplete content.
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    // close stands on the left so that it runs even after a failed write; the other way round, &&
    // would skip it and leak the descriptor.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Log::Error("Cannot write {}: {}", path.string(), std::strerror(writeErrno));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("Cannot replace {}: {}", path.string(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

std::optional<std::string> FolderCannotKeepFiles(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder))
            return "it cannot be created (" + (ec ? ec.message() : "not a folder") + ")";
    }
    // A file made and removed again, named as a temporary file, so that one a
    // crash left behind is cleared at the next start.
    std::string probe = TemporaryFilePattern(folder, "write-check");
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return "no file can be made in it (" + std::string(std::strerror(errno)) + ")";
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

int RemoveLeftoverTemporaryFiles(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop ends at once and the count stays 0.
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_symlink(ec) || !IsTemporaryFileName(it->path().filename().string())) continue;
        std::error_code removeError;
        const bool isFolder = it->is_directory(removeError);
        // The folder is about to be deleted whole, so the walk must not step into it next. It
        // counts as one removal, whatever it held.
        if (isFolder) it.disable_recursion_pending();
        if (isFolder)
            fs::remove_all(it->path(), removeError);
        else
            fs::remove(it->path(), removeError);
        if (!removeError)
            ++removed;
        else
            Log::Warning("Cannot remove the leftover file {}: {}", it->path().string(),
                         removeError.message());
    }
    if (removed > 0)
        Log::Info("Removed {} temporary files of unfinished writes in {}", removed,
                  folder.string());
    return removed;
}

bool WriteFileAtomically(const fs::path& path, const std::vector<uint8_t>& bytes) {
    return WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> ReadFile(const fs::path& path) {
    return ReadWhole<std::vector<uint8_t>>(path);
}

std::optional<std::string> ReadTextFile(const fs::path& path) {
    return ReadWhole<std::string>(path);
}

}  // namespace engine
