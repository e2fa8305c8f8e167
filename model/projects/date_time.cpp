/*
 * Converts between text and UTC seconds, and orders project entries by when they were last edited.
 * ParseDateTime tries ReadIso and then ReadSlashed, and each starts its own Scanner at the first
 * character, so a failed attempt leaves nothing behind. The readers only split the text into
 * Fields; ToTime then checks the ranges and removes the zone offset. NewestFirst relies on an
 * empty result, not an exception, to recognise a time that does not read.
 */
#include "model/projects/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace projects {
namespace chr = std::chrono;

namespace {

// A cursor over the text that reads the pieces of a date-time.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    // 1 to maxDigits decimal digits.
    std::optional<int> Number(size_t minDigits, size_t maxDigits) {
        size_t start = pos_;
        // The largest maxDigits passed here is 9, and 999999999 still fits an int; a longer run
        // would need a wider type.
        int value = 0;
        while (pos_ < text_.size() && pos_ - start < maxDigits &&
               std::isdigit(static_cast<unsigned char>(text_[pos_])))
            value = value * 10 + (text_[pos_++] - '0');
        if (pos_ - start < minDigits) return std::nullopt;
        return value;
    }
    bool Take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) return ++pos_, true;
        return false;
    }
    // The word must be given in upper case, because only the text is upper-cased: "pm" matches
    // "PM". A mismatch leaves the position alone, so another word can be tried at the same place.
    bool TakeWord(std::string_view word) {
        if (text_.substr(pos_).size() < word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text_[pos_ + i])) != word[i]) return false;
        pos_ += word.size();
        return true;
    }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int offsetMinutes = 0;  // east of UTC
};

std::optional<chr::sys_seconds> ToTime(const Fields& f) {
    const chr::year_month_day date{chr::year(f.year), chr::month(f.month), chr::day(f.day)};
    // Only upper bounds are tested because the fields come from digits and cannot be negative.
    // date.ok() refuses days the month lacks, such as 2023-02-29.
    if (!date.ok() || f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
    // Local time minus the offset gives UTC, and the minutes may go negative: 09:05 at +02:00 is 9
    // h plus (5 - 120) min, which is 07:05.
    return chr::sys_days(date) + chr::hours(f.hour) + chr::minutes(f.minute - f.offsetMinutes) +
           chr::seconds(f.second);
}

// "H:mm:ss" after the date.
bool ReadTime(Scanner& s, Fields& f) {
    auto h = s.Number(1, 2);
    if (!h || !s.Take(':')) return false;
    auto m = s.Number(2, 2);
    if (!m || !s.Take(':')) return false;
    auto sec = s.Number(2, 2);
    if (!sec) return false;
    f.hour = *h, f.minute = *m, f.second = *sec;
    return true;
}

std::optional<chr::sys_seconds> ReadIso(std::string_view text) {
    Scanner s(text);
    Fields f;
    auto y = s.Number(4, 4);
    if (!y || !s.Take('-')) return std::nullopt;
    auto mo = s.Number(2, 2);
    if (!mo || !s.Take('-')) return std::nullopt;
    auto d = s.Number(2, 2);
    if (!d || !(s.Take('T') || s.Take(' '))) return std::nullopt;
    f.year = *y, f.month = *mo, f.day = *d;
    if (!ReadTime(s, f)) return std::nullopt;
    // The fraction is checked but dropped, so 41.9 s reads as 41 s.
    if (s.Take('.') && !s.Number(1, 9)) return std::nullopt;
    // Text that ends without a zone counts as UTC; anything after the Z refuses it.
    if (s.Take('Z') || s.AtEnd()) return s.AtEnd() ? ToTime(f) : std::nullopt;
    const char sign = s.Peek();
    if (!s.Take('+') && !s.Take('-')) return std::nullopt;
    auto oh = s.Number(2, 2);
    if (!oh || !s.Take(':')) return std::nullopt;
    auto om = s.Number(2, 2);
    if (!om || !s.AtEnd() || *oh > 23 || *om > 59) return std::nullopt;
    // "-05:30" gives -(5 * 60 + 30) = -330, which ToTime subtracts, moving the time 330 minutes
    // later.
    f.offsetMinutes = (sign == '-' ? -1 : 1) * (*oh * 60 + *om);
    return ToTime(f);
}

std::optional<chr::sys_seconds> ReadSlashed(std::string_view text) {
    Scanner s(text);
    Fields f;
    auto first = s.Number(1, 4);
    if (!first || !s.Take('/')) return std::nullopt;
    auto second = s.Number(1, 2);
    if (!second || !s.Take('/')) return std::nullopt;
    auto third = s.Number(1, 4);
    if (!third || !s.Take(' ')) return std::nullopt;
    // No month or day exceeds 31, so a larger first number must be the year. "18/3/2024" is taken
    // as month 18 and refused by ToTime.
    if (*first > 31)  // year first
        f.year = *first, f.month = *second, f.day = *third;
    else  // month first
        f.month = *first, f.day = *second, f.year = *third;
    if (!ReadTime(s, f)) return std::nullopt;
    if (s.Take(' ')) {
        const bool pm = s.TakeWord("PM");
        if (!pm && !s.TakeWord("AM")) return std::nullopt;
        if (f.hour < 1 || f.hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12, 3
        // PM is 15.
        f.hour = f.hour % 12 + (pm ? 12 : 0);
    }
    return s.AtEnd() ? ToTime(f) : std::nullopt;
}

}  // namespace

std::string DateTimeText(chr::system_clock::time_point time) {
    // Flooring rounds towards the past even before 1970, so the time of day left after removing
    // the days is never negative.
    const auto seconds = chr::floor<chr::seconds>(time);
    const auto days = chr::floor<chr::days>(seconds);
    const chr::year_month_day date(days);
    const chr::hh_mm_ss clock(seconds - days);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<chr::sys_seconds> ParseDateTime(std::string_view text) {
    if (auto iso = ReadIso(text)) return iso;
    return ReadSlashed(text);
}

std::vector<Zorvat::Def::QupPreviewInfo> NewestFirst(
    std::vector<Zorvat::Def::QupPreviewInfo> list) {
    struct Keyed {
        std::optional<chr::sys_seconds> time;
        Zorvat::Def::QupPreviewInfo entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(list.size());
    // Braced initialisers run left to right, so the time is parsed before the entry is moved from.
    // Keep time ahead of entry in Keyed.
    for (auto& entry : list)
        keyed.push_back({ParseDateTime(entry.lastEditedTime), std::move(entry)});
    // Two unreadable times compare false both ways and so count as equal, which the sort needs for
    // a consistent order; being stable, it leaves equal entries as they came.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.time && b.time) return *a.time > *b.time;
        return a.time.has_value() && !b.time.has_value();
    });
    list.clear();
    for (auto& k : keyed) list.push_back(std::move(k.entry));
    return list;
}

}  // namespace projects
