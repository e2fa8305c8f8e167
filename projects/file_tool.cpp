/*
 * Copies, renames, empties and deletes folders through std::filesystem, and reads or writes a
 * single file on a detached thread. The two asynchronous calls tell the caller nothing but through
 * the callback, which runs on success alone; a failure shows up just in the log. The calls share
 * no state and no queue, so two asynchronous calls on the same path may run in either order.
 */
#include "projects/file_tool.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <thread>

#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "projects/path_helper.h"

namespace fs = std::filesystem;

namespace {

// Compares from the last character backwards, so "A.PNG.META" ends with ".meta". The length check
// must come first: std::equal would otherwise read past the start of a shorter name. The casts
// keep the bytes of non-ASCII names from reaching std::tolower as negative values.
bool EndsWithIgnoringCase(const std::string& name, const std::string& ending) {
    if (ending.size() > name.size()) return false;
    return std::equal(ending.rbegin(), ending.rend(), name.rbegin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

void RequirePlain(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        throw projects::UnsafePathError("file name \"" + name + "\" is not a plain name");
}

}  // namespace

void FileTool::CopyDirectory(const std::string& source, const std::string& target,
                             const std::vector<std::string>& excludeFiles) {
    // An empty text in excludeFiles would match each name, and no file would be copied.
    std::vector<std::string> excluded = {".meta"};
    excluded.insert(excluded.end(), excludeFiles.begin(), excludeFiles.end());
    std::vector<Folders> stack = {{source, target}};
    while (!stack.empty()) {
        Folders step = std::move(stack.back());
        stack.pop_back();
        fs::create_directories(step.Target);
        std::vector<Folders> subfolders;
        for (const auto& entry : fs::directory_iterator(step.Source)) {
            // Tested before is_directory, which follows links and would report a linked folder as
            // a real one.
            if (entry.is_symlink()) continue;
            const std::string name = entry.path().filename().string();
            if (entry.is_directory()) {
                subfolders.push_back({entry.path().string(), step.Target + "/" + name});
            } else if (entry.is_regular_file() &&
                       std::none_of(excluded.begin(), excluded.end(), [&](const std::string& e) {
                           return EndsWithIgnoringCase(name, e);
                       })) {
                fs::copy_file(entry.path(), step.Target + "/" + name, fs::copy_options::none);
            }
        }
        // Subfolders wait on the stack instead of being entered at once, so a folder's files are
        // copied before its subfolders; the last one pushed is copied next.
        stack.insert(stack.end(), subfolders.begin(), subfolders.end());
    }
}

void FileTool::ReNameFile(const std::string& rootPath, const std::string& oldName,
                          const std::string& newName) {
    RequirePlain(oldName);
    RequirePlain(newName);
    const fs::path from = rootPath + "/" + oldName;
    // A missing oldName, or a folder of that name, is passed over without a word.
    if (fs::is_regular_file(from)) fs::rename(from, rootPath + "/" + newName);
}

void FileTool::DeleteFileAndFolder(const std::string& path) {
    try {
        if (fs::is_directory(path)) fs::remove_all(path);
    } catch (const fs::filesystem_error& e) {
        engine::Log::Error("删除文件异常，错误信息：{0}", e.what());
    }
}

void FileTool::DeleteFiles(const std::string& path) {
    if (!fs::is_directory(path)) return;
    // Subfolders are collected and removed after the loop has ended. A link to a folder is handled
    // like a file: fs::remove takes the link and leaves what it points to.
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(path)) {
        if (entry.is_directory() && !entry.is_symlink())
            folders.push_back(entry.path());
        else
            fs::remove(entry.path());
    }
    for (const auto& folder : folders) fs::remove_all(folder);
}

void FileTool::WriteFileAsync(const std::string& path, const std::string& str,
                              std::function<void()> callback) {
    // The thread outlives this call, so the lambda owns copies of the path, the text and the
    // callback. What the callback itself refers to must still exist when it runs.
    std::thread([path, str, callback = std::move(callback)] {
        if (!engine::WriteFileAtomically(path, str)) {
            engine::Log::Error("WriteFileAsync [{0}] error: {1}", path, "the file was not written");
            return;
        }
        if (callback) callback();
    }).detach();
}

void FileTool::ReadFileAsync(const std::string& path,
                             std::function<void(const std::string&)> callback) {
    // This check runs on the caller's thread; the file can still vanish before the worker opens
    // it, which the second check handles.
    if (!fs::is_regular_file(path)) {
        engine::Log::Error("File is not exist: " + path);
        return;
    }
    std::thread([path, callback = std::move(callback)] {
        auto text = engine::ReadTextFile(path);
        if (!text) {
            engine::Log::Error("ReadFileAsync [{0}] error: {1}", path, "the file cannot be read");
            return;
        }
        if (callback) callback(*text);
    }).detach();
}
