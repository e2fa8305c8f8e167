#pragma once
// Unpacking zip packages (the app's own seeds and downloaded lessons) into a
// folder of the data folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/timing/routine.h"

class ZipTool {
  public:
    // Sum of the unpacked sizes above which a package is refused as damaged.
    static constexpr uint64_t MAX_UNPACKED_BYTES = uint64_t{1} << 30;

    // Unpacks the archive into folder (created when missing), replacing files of
    // the same names. Entries are unpacked into a temporary folder beside the
    // others first, so a damaged archive (central directory, data, sizes) leaves
    // nothing behind. An entry that is a symbolic link, is absolute or climbs out
    // of the folder is refused and the others are unpacked. False, with one error
    // in the log naming what was wrong, unless every entry was unpacked.
    static bool Unpack(const std::vector<uint8_t>& zip, const std::filesystem::path& folder);

    // Reads a file of the streaming assets frame by frame (a read error is
    // logged) and unpacks it into folder: true when all of it landed.
    static engine::Task<bool> UnpackStreamingAsset(std::string fromPath,
                                                   std::filesystem::path folder);

    // The folder a path text names for unpacking: a text ending with "/" is that
    // folder, otherwise the folder holding its last element.
    static std::filesystem::path FolderOf(const std::string& pathText);
};
