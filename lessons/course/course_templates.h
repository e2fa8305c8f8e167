#pragma once
// The courses' own object templates: the reward panel "Prefab/Newbie/PresentPanel"
// (a dimmed backdrop, the present "PresentBG" and the button "Button").
namespace lessons {
void RegisterCourseTemplates();
}
