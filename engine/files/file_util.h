#pragma once
// Whole-file reads and writes. A write goes to a temporary file in the same
// folder and is renamed over the target, so readers never see half a file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// False (and an error in the log) when the file cannot be written; the old
// content, if any, is then left as it was.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// The mark in the name of a temporary file that WriteFileAtomically makes:
// "." + the target's name + kTemporaryFileMark + six random characters.
inline constexpr std::string_view kTemporaryFileMark = ".storystage-tmp-";

// Deletes, in the folder and every folder below it (links are not followed),
// the temporary files and folders that work killed half-way left behind (names
// made as above), and nothing else. Returns how many went.
int RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder);

// Why the folder cannot keep files (it cannot be created, or no file can be made
// in it), or nothing when it can; it is created when missing. Logs nothing.
std::optional<std::string> FolderCannotKeepFiles(const std::filesystem::path& folder);

// Nothing when the file is missing or unreadable.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& path);
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

}  // namespace engine
