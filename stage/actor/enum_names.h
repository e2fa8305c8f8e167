#pragma once
// Name tables of the stage's enumerations. `EnumNames(T{})` gives a range of
// {name, value} pairs (what `Util::EngineHelper::ParseEnum` looks for);
// `FindEnumByName` is the exact, case-sensitive lookup the data files use.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

template <class T, size_t N>
using EnumNameTable = std::array<std::pair<std::string_view, T>, N>;

template <class T>
std::optional<T> FindEnumByName(std::string_view name) {
    for (const auto& [candidate, value] : EnumNames(T{}))
        if (candidate == name) return value;
    return std::nullopt;
}

template <class T>
std::string_view EnumName(T value) {
    for (const auto& [name, candidate] : EnumNames(T{}))
        if (candidate == value) return name;
    return {};
}
