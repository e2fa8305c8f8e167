#pragma once
// Block parameters as project files hold them. Files may come from downloaded
// lessons, so a value that is not one of the block's options is an error
// (std::invalid_argument), never a guess.
#include <string_view>

#include "model/editor/param_map.h"
#include "stage/actor/enum_names.h"

// The seconds a "wait" block offers.
enum class TimeBlockOption { None = -1, One = 1, Two = 2, Three = 3, Four = 4, Max = 5 };

const EnumNameTable<TimeBlockOption, 6>& EnumNames(TimeBlockOption);

namespace BlockParams {

// An option's name in any case, or its number as plain digits (a leading minus
// allowed), which must be one of the options.
TimeBlockOption ParseTimeBlockOption(std::string_view text);
// A finite decimal number with a point, the same in every locale.
float ParseFloat(std::string_view text);
// A decimal number written with a point or with a comma (a project saved on a
// device whose language writes decimals with a comma): "1.5" and "1,5" alike.
float ParseDecimal(std::string_view text);
// A whole number as plain digits, a leading minus allowed.
int ParseInt(std::string_view text);
// The "DURATION" of params: a finite, non-negative number of seconds.
float ParseDuration(const ParamMap& params);
// "true" or "false" in any case.
bool ParseBool(std::string_view text);

}  // namespace BlockParams
