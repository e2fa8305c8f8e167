#pragma once
// The emotions an actor shows, and the face and mouth of each: `EmojiType`,
// `FaceType::Face` and `FaceType::Mouth` share the same 20 names and values,
// so an emotion converts to the face and the mouth of the same number.
#include <string>

#include "stage/actor/enum_names.h"

// clang-format off
#define STAGE_EMOTIONS(X) \
    X(IDLE) X(HAPPY) X(CRY) X(LOVE) X(ANGRY) X(VERTIGO) X(STUNNED) X(TALK) X(SING) X(SAD) \
    X(FEAR) X(SLEEPY) X(ENVY) X(WALK) X(IDLE_SIT) X(REFLECTION) X(SHY) X(DOUBT) X(LAUGH) X(PROUD)
// clang-format on

#define STAGE_ENUMERATOR(name) name,
#define STAGE_NAME_PAIR(name) std::pair{std::string_view(#name), T::name},

enum class EmojiType { STAGE_EMOTIONS(STAGE_ENUMERATOR) };

struct FaceType {
    enum class Face { STAGE_EMOTIONS(STAGE_ENUMERATOR) };
    enum class Mouth { STAGE_EMOTIONS(STAGE_ENUMERATOR) };
};

inline constexpr size_t EMOTION_COUNT = 20;

namespace stage_detail {
template <class T>
constexpr EnumNameTable<T, EMOTION_COUNT> EmotionNames() {
    return {{STAGE_EMOTIONS(STAGE_NAME_PAIR)}};
}
}  // namespace stage_detail

#undef STAGE_NAME_PAIR
#undef STAGE_ENUMERATOR
#undef STAGE_EMOTIONS

inline const EnumNameTable<EmojiType, EMOTION_COUNT>& EnumNames(EmojiType) {
    static constexpr auto names = stage_detail::EmotionNames<EmojiType>();
    return names;
}
inline const EnumNameTable<FaceType::Face, EMOTION_COUNT>& EnumNames(FaceType::Face) {
    static constexpr auto names = stage_detail::EmotionNames<FaceType::Face>();
    return names;
}
inline const EnumNameTable<FaceType::Mouth, EMOTION_COUNT>& EnumNames(FaceType::Mouth) {
    static constexpr auto names = stage_detail::EmotionNames<FaceType::Mouth>();
    return names;
}

// The body trigger of an emotion: its name in lower case (IDLE_SIT gives "idle_sit").
std::string EmojiTriggerName(EmojiType type);

inline FaceType::Face ToFace(EmojiType type) { return static_cast<FaceType::Face>(type); }
inline FaceType::Mouth ToMouth(EmojiType type) { return static_cast<FaceType::Mouth>(type); }
