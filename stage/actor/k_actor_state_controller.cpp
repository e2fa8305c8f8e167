/*
 * Turns the comma-separated state table into one 64-bit conflict mask per column and answers
 * look-ups from it. Awake loads the text asset and hands it to ParseStateTable, which fills
 * actorStateDic; MaskOf then reads that map without changing it. Lines are channels and columns
 * are states, so a mask gains its bits one line at a time.
 */
#include "stage/actor/k_actor_state_controller.h"

#include <charconv>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "framework/core/assets_loader.h"
#include "framework/helpers/string_helper.h"

namespace {

// One leading plus is dropped because from_chars rejects it, and the end check refuses trailing
// text: "+1" gives 1, "1x" fails.
bool ParseInteger(const std::string& cell, long long& value) {
    std::string digits = StringHelper::Trim(cell);
    if (!digits.empty() && digits.front() == '+') digits.erase(0, 1);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
}

bool Fail(const std::string& message) {
    engine::Log::Error("KActorStateConfig: {}", message);
    return false;
}

}  // namespace

bool KActorStateController::ParseStateTable(const std::string& source,
                                            std::map<KActorState, int64_t>& table) {
    std::string text;
    for (char c : source)
        if (c != '\r') text += c;
    std::vector<std::string> lines = StringHelper::Split(StringHelper::Trim(text), '\n');

    std::vector<KActorState> columns;
    std::set<KActorState> seen;
    for (const std::string& cell : StringHelper::Split(lines[0], ',')) {
        auto state = FindEnumByName<KActorState>(cell);
        if (!state) return Fail("'" + cell + "' in the header is not an action state");
        if (!seen.insert(*state).second) return Fail("'" + cell + "' appears twice in the header");
        columns.push_back(*state);
        // A column without a single 1 still gets an entry, so MaskOf returns 0 for it instead of
        // throwing.
        table[*state] = 0;
    }

    for (size_t k = 0; k + 1 < lines.size(); ++k) {
        const std::string& line = lines[k + 1];
        std::vector<std::string> cells = StringHelper::Split(line, ',');
        std::string where = "line " + std::to_string(k + 2);
        if (StringHelper::Trim(line).empty()) return Fail(where + " is empty");
        if (cells.size() < columns.size())
            return Fail(where + " has " + std::to_string(cells.size()) + " cells for " +
                        std::to_string(columns.size()) + " states");
        // Bit 63 is the sign bit of int64_t, so the last usable k is 62.
        if (k >= 63) return Fail(where + " is past the last channel bit");
        // The whole line is parsed before a bit is set, so a line with a bad cell adds nothing to
        // the masks.
        std::vector<long long> values(columns.size());
        for (size_t c = 0; c < columns.size(); ++c)
            if (!ParseInteger(cells[c], values[c]))
                return Fail(where + ": '" + cells[c] + "' is not an integer");
        // Just an exact 1 sets the bit: a column with ones at k = 1 and k = 7 ends as 2 + 128 =
        // 130.
        for (size_t c = 0; c < columns.size(); ++c)
            if (values[c] == 1) table[columns[c]] |= int64_t{1} << k;
    }
    return true;
}

int64_t KActorStateController::MaskOf(KActorState state) const {
    auto found = actorStateDic.find(state);
    if (found == actorStateDic.end())
        throw std::out_of_range("The action state " + std::string(EnumName(state)) + " is not in " +
                                CONFIG_PATH);
    return found->second;
}

void KActorStateController::Awake() {
    auto asset = AssetsLoader::Load<engine::TextAsset>(CONFIG_PATH);
    if (!asset) {
        engine::Log::Error("KActorStateConfig: the table {} is missing", CONFIG_PATH);
        return;
    }
    ParseStateTable(asset->text, actorStateDic);
}
