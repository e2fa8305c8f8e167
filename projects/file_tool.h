#pragma once
// Copying, emptying, deleting and renaming folders and files of the data folder.
// Errors reach the caller as std::filesystem::filesystem_error unless said.
#include <functional>
#include <string>
#include <vector>

class FileTool {
  public:
    // One pending step of a copy.
    struct Folders {
        std::string Source;
        std::string Target;
    };

    // Copies the tree at source to target, depth first, never overwriting (a file
    // already at the target is an error, which ends the copy; what was copied
    // stays). Files whose names end with ".meta" or one of excludeFiles (any
    // letter case) are left out; symbolic links are not followed or copied.
    static void CopyDirectory(const std::string& source, const std::string& target,
                              const std::vector<std::string>& excludeFiles);
    // Moves rootPath/oldName to rootPath/newName when it exists. Both must be
    // plain names (projects::UnsafePathError otherwise).
    static void ReNameFile(const std::string& rootPath, const std::string& oldName,
                           const std::string& newName);
    // Deletes the folder with everything in it; a failure is logged and ends the
    // call, possibly half-way. A missing folder is no error.
    static void DeleteFileAndFolder(const std::string& path);
    // Empties the folder and keeps it. A missing folder is no error.
    static void DeleteFiles(const std::string& path);

    // On a worker thread: writes str whole (through a temporary file) and then
    // calls callback there; a failure is logged instead.
    static void WriteFileAsync(const std::string& path, const std::string& str,
                               std::function<void()> callback);
    // On a worker thread: reads the file and hands its text to callback there. A
    // missing file is logged at once and nothing else happens.
    static void ReadFileAsync(const std::string& path,
                              std::function<void(const std::string&)> callback);
};
