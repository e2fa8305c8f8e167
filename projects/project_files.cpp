/*
 * Stores the project file and the project list as text, which the JSON functions make and parse.
 * Both loaders run through one template that tells a missing file from one that does not parse,
 * and just the latter is renamed. The mark put into the new name is what later tells set-aside
 * copies from real files, so naming and recognising must use the same constant.
 */
#include "projects/project_files.h"

#include <chrono>
#include <system_error>

#include "engine/core/log.h"
#include "engine/files/file_util.h"
#include "model/projects/qup_json.h"

namespace projects {
namespace fs = std::filesystem;
using namespace Zorvat::Def;

namespace {

constexpr const char* kDamagedMark = ".damaged-";

// The return type follows from what the parser returns, so one body serves both file kinds.
// FormatError alone is handled here; other exceptions pass through to the caller.
template <class Parse>
auto Load(const fs::path& file, Parse parse) -> std::optional<decltype(parse(""))> {
    auto text = engine::ReadTextFile(file);
    if (!text) {
        engine::Log::Error("File is not exist: {}", file.string());
        return std::nullopt;
    }
    try {
        return parse(*text);
    } catch (const FormatError& e) {
        SetAsideDamagedFile(file, e.what());
        return std::nullopt;
    }
}

// Gives the time in UTC, in a form that sorts by time. Flooring to seconds drops the fraction, and
// taking the whole days away leaves the time since midnight: five past nine ends the text with
// "T090500Z".
std::string Stamp() {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const auto days = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date(days);
    const std::chrono::hh_mm_ss clock(now - days);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02ld%02ld%02ldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(clock.hours().count()),
                  static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()));
    return text;
}

}  // namespace

bool SaveProjectFile(const fs::path& file, const QupProjectInfo& info) {
    return engine::WriteFileAtomically(file, ProjectFileText(info));
}

bool SaveProjectList(const fs::path& file, const ListSerialization<QupPreviewInfo>& list) {
    return engine::WriteFileAtomically(file, ProjectListText(list));
}

std::optional<QupProjectInfo> LoadProjectFile(const fs::path& file) {
    return Load(file, ParseProjectFile);
}

std::optional<ListSerialization<QupPreviewInfo>> LoadProjectList(const fs::path& file) {
    return Load(file, ParseProjectList);
}

std::optional<fs::path> SetAsideDamagedFile(const fs::path& file, const std::string& why) {
    const std::string base = file.string() + kDamagedMark + Stamp();
    fs::path aside = base;
    std::error_code ec;
    // A rename could replace an existing file, so a free name is looked for first: the plain name,
    // then "-2", then "-3". If exists itself fails it returns false, which ends the loop.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(file, aside, ec);
    if (ec) {
        engine::Log::Error("File {} is damaged ({}) and cannot be set aside: {}", file.string(),
                           why, ec.message());
        return std::nullopt;
    }
    engine::Log::Error("File {} is damaged ({}); kept as {}", file.string(), why,
                       aside.filename().string());
    return aside;
}

bool IsSetAsideName(const std::string& fileName) {
    // The mark is searched anywhere in the name, since the time and perhaps a number follow it.
    return fileName.find(kDamagedMark) != std::string::npos;
}

bool HoldsFileOfItsOwn(const fs::path& folder) {
    std::error_code ec;
    // Subfolders are not searched, and a folder that cannot be opened yields no entries and so
    // false.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && !IsSetAsideName(entry.path().filename().string()))
            return true;
    return false;
}

}  // namespace projects
