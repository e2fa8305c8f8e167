#pragma once
// The one check that a path taken inside a folder stays there. Every place
// that turns outside text into a path (resources, streaming assets, the data
// folder, downloads, unpacked archives) asks it before touching the disk.
#include <filesystem>
#include <optional>

namespace engine {

// Where `relative`, taken inside `folder`, really leads: every symbolic link on
// the way is followed (also one whose target does not exist yet), "." and ".."
// are applied as the file system applies them. Nothing when the result lies
// outside the folder (also followed through its links), when `relative` is
// absolute, or when links loop. Parts that do not exist yet are taken by their
// text, so the check also serves files about to be written. The empty path is
// the folder itself.
// The answer holds for the disk as it is now.
std::optional<std::filesystem::path> PathInsideFolder(const std::filesystem::path& folder,
                                                      const std::filesystem::path& relative);

}  // namespace engine
