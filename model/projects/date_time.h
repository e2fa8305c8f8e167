#pragma once
// Date-times of the project list. They are written in one form whatever the
// machine's language, ISO 8601 in UTC ("2026-03-18T09:05:41Z"), so the list's
// order never depends on the locale. Reading also takes the forms that older
// lists hold: the slashed forms "2024/3/18 9:05:41" (year first) and
// "3/18/2024 9:05:41 AM" (month first, with or without AM/PM); those carry no
// zone and are taken as UTC.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/projects/qup_records.h"

namespace projects {

std::string DateTimeText(std::chrono::system_clock::time_point time);

// Nothing when the text is in none of the forms or names no real date and time.
std::optional<std::chrono::sys_seconds> ParseDateTime(std::string_view text);

// The list newest first by last edit. Entries whose time does not read keep
// their order after all the others: one bad entry cannot upset the rest.
std::vector<Zorvat::Def::QupPreviewInfo> NewestFirst(std::vector<Zorvat::Def::QupPreviewInfo> list);

}  // namespace projects
