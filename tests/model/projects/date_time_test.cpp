/*
 * Checks how project times are written and read, and how a project list is ordered by them. At()
 * builds the expected moments from calendar fields in UTC, to whole seconds, and the parse results
 * are compared with those. A text that is no valid time must give an empty optional, not an
 * exception, and NewestFirst is expected to place entries with such texts after all others.
 */
#include "model/projects/date_time.h"

#include <gtest/gtest.h>

namespace {

namespace chr = std::chrono;
using projects::ParseDateTime;

chr::sys_seconds At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return chr::sys_days(chr::year(y) / mo / d) + chr::hours(h) + chr::minutes(mi) +
           chr::seconds(s);
}

TEST(DateTimeText, IsIso8601InUtcWhateverTheLocale) {
    // The 900 milliseconds are cut off, not rounded: the text ends in 41 seconds, not 42.
    const auto time = At(2026, 3, 8, 9, 5, 41) + chr::milliseconds(900);
    EXPECT_EQ(projects::DateTimeText(time), "2026-03-08T09:05:41Z");
    EXPECT_EQ(ParseDateTime(projects::DateTimeText(time)), At(2026, 3, 8, 9, 5, 41));
}

TEST(ParseDateTime, ReadsTheWrittenFormAndTheFormsOfOlderLists) {
    struct Case {
        const char* text;
        std::optional<chr::sys_seconds> time;
    };
    // An offset is subtracted to reach UTC, so 09:05:41+02:00 is 07:05:41, and 23:30 at -01:00
    // falls on the next day. Texts without a zone count as UTC, and fractions are dropped. On the
    // 12-hour clock 12 AM is hour 0, 12 PM stays 12 and 9 PM is 21.
    const Case cases[] = {
        {"2026-03-08T09:05:41Z", At(2026, 3, 8, 9, 5, 41)},
        {"2026-03-08T09:05:41.250Z", At(2026, 3, 8, 9, 5, 41)},
        {"2026-03-08T09:05:41+02:00", At(2026, 3, 8, 7, 5, 41)},
        {"2026-03-08T23:30:00-01:00", At(2026, 3, 9, 0, 30, 0)},
        {"2026-03-08 09:05:41", At(2026, 3, 8, 9, 5, 41)},
        {"2024/3/18 9:05:41", At(2024, 3, 18, 9, 5, 41)},
        {"2024/12/31 23:59:59", At(2024, 12, 31, 23, 59, 59)},
        {"3/18/2024 9:05:41", At(2024, 3, 18, 9, 5, 41)},
        {"3/18/2024 9:05:41 PM", At(2024, 3, 18, 21, 5, 41)},
        {"3/18/2024 12:00:00 AM", At(2024, 3, 18, 0, 0, 0)},
        {"3/18/2024 12:00:00 pm", At(2024, 3, 18, 12, 0, 0)},
        {"2024/2/29 0:00:00", At(2024, 2, 29, 0, 0, 0)},
        {"2023/2/29 0:00:00", std::nullopt},
        {"2024/13/1 0:00:00", std::nullopt},
        {"2024/1/1 24:00:00", std::nullopt},
        {"2024/1/1 9:60:00", std::nullopt},
        {"3/18/2024 13:00:00 PM", std::nullopt},
        {"2026-03-08T09:05:41+25:00", std::nullopt},
        {"2026-03-08T09:05:41Zjunk", std::nullopt},
        {"18.03.2024 09:05:41", std::nullopt},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDateTime(c.text), c.time);
    }
}

TEST(NewestFirst, OrdersMixedFormsAndPutsUnreadableTimesLastInTheirOrder) {
    using Zorvat::Def::QupPreviewInfo;
    auto entry = [](const char* id, const char* edited) {
        QupPreviewInfo p;
        p.id = id;
        p.lastEditedTime = edited;
        return p;
    };
    // Plain text order would put "5/20/2025" ahead of "2026-01-02", so the order has to come from
    // the parsed times.
    const auto ordered = projects::NewestFirst({
        entry("bad1", "not a time"),
        entry("old", "2024/3/18 9:05:41"),
        entry("new", "2026-01-02T03:04:05Z"),
        entry("bad2", ""),
        entry("middle", "5/20/2025 8:01:33 AM"),
    });
    std::vector<std::string> ids;
    for (const auto& p : ordered) ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"new", "middle", "old", "bad1", "bad2"}));
}

}  // namespace
