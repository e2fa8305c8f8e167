/*
 * Builds the reward panel in code and registers the builder under the path that
 * NewbiePresentManager names, so the panel can be instantiated like any other template.
 * RegisterCourseTemplates therefore has to run before that path is first asked for.
 */
#include "lessons/course/course_templates.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/files/resources.h"
#include "framework/ui/screen_widgets.h"
#include "lessons/course/newbie_present_manager.h"

namespace lessons {

namespace {

using namespace screen_widgets;

engine::GameObject* MakePanel() {
    // Made without a parent, so placing the panel in a canvas is left to whoever instantiates it.
    engine::RectTransform* root = Stretch("PresentPanel", nullptr);
    // Black at alpha 0.6 lets 40% of the picture behind show through.
    Paint(root, {0.0f, 0.0f, 0.0f, 0.6f});  // the lesson behind stays untouched
    engine::RectTransform* present = Rect("PresentBG", root, {0.5f, 0.5f}, {0, 40}, {320, 320});
    present->gameObject()->AddComponent<engine::SkeletonAnimation>();
    Paint(Rect("Box", present, {0.5f, 0.5f}, {0, -40}, {240, 180}), {0.95f, 0.45f, 0.4f, 1.0f},
          false);
    Paint(Rect("Lid", present, {0.5f, 0.5f}, {0, 70}, {270, 50}), {0.98f, 0.62f, 0.3f, 1.0f},
          false);
    Paint(Rect("Ribbon", present, {0.5f, 0.5f}, {0, 0}, {36, 230}), {1.0f, 0.9f, 0.35f, 1.0f},
          false);
    Label("Words", root, {0.5f, 0.5f}, {0, -170}, {600, 60}, "你得到了一份新装扮！", 34, WHITE);
    Button("Button", root, {0.5f, 0.5f}, {0, -260}, {260, 84}, GREEN, "继续");
    return root->gameObject();
}

}  // namespace

void RegisterCourseTemplates() {
    engine::Resources::RegisterTemplate(NewbiePresentManager::PRESENT_PANEL_PREFAB, MakePanel);
}

}  // namespace lessons
