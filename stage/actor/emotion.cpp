/*
 * Builds an emotion's trigger text from its entry in the name table.
 */
#include "stage/actor/emotion.h"

#include <cctype>

std::string EmojiTriggerName(EmojiType type) {
    std::string name(EnumName(type));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}
