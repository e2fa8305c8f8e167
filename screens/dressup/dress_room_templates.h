#pragma once
// The dress-up room's templates, laid out in code: the dressing panel
// "Prefab/UI/UICustomDress", the kept panel "Prefab/UI/UIRandomDress", one entry of its lists
// "Prefab/DressUp/CategoryItem" and the model "Prefab/DressUP/DressModel" (the child's body,
// dressed by the room).
inline constexpr const char* CUSTOM_DRESS_TEMPLATE = "Prefab/UI/UICustomDress";
inline constexpr const char* RANDOM_DRESS_TEMPLATE = "Prefab/UI/UIRandomDress";

void RegisterDressRoomTemplates();
