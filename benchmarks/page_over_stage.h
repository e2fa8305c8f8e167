#pragma once
// The frame the drawing benchmarks draw: a full-screen page as the lobby's
// would be (a background picture, a grid of buttons with pictures and
// labels, a title, texts in Latin and Chinese, a half-transparent panel),
// over the sky or over a stage of thirty actors.
#include <string>

#include "engine/core/engine.h"
#include "engine/files/resources.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "stage/actor/actor_templates.h"
#include "stage/testing/stage_setup.h"

namespace bench {

using namespace engine;

inline std::shared_ptr<Sprite> Gradient(int width, int height, glm::u8vec4 from, glm::u8vec4 to,
                                        bool opaque) {
    auto texture = std::make_shared<Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float t = static_cast<float>(x + y) / static_cast<float>(width + height);
            glm::u8vec4 c = glm::u8vec4(glm::mix(glm::vec4(from), glm::vec4(to), t));
            if (!opaque && (x < 4 || y < 4)) c.a = 0;  // a soft, transparent border
            texture->SetPixel(x, y, c);
        }
    return std::make_shared<Sprite>(
        Sprite{"gradient", texture, Rect{0, 0, float(width), float(height)}});
}

inline GameObject* Child(GameObject& parent, const std::string& name, glm::vec2 size) {
    GameObject* o = GameObject::Create<RectTransform>(name);
    o->transform().SetParent(&parent.transform(), false);
    RectTransform::Of(*o)->SetSizeDelta(size);
    return o;
}

inline Text* Label(GameObject& parent, const std::string& text, int size, glm::vec2 box) {
    GameObject* o = Child(parent, "Label", box);
    Text* label = o->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = {0.1f, 0.1f, 0.2f, 1.0f};
    return label;
}

// A page as the lobby's would be: everything on one overlay canvas.
inline void BuildPage() {
    GameObject* root = GameObject::Create<RectTransform>("Page");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    GameObject* background = Child(*root, "Background", {0, 0});
    RectTransform::Of(*background)->StretchOverParent();
    background->AddComponent<Image>()->sprite =
        Gradient(1024, 768, {250, 230, 200, 255}, {200, 220, 250, 255}, true);
    Label(*background, "我的故事 My stories", 40, {600, 60})->outlineWidth = 1;
    RectTransform::Of(*background->transform().GetChild(0)->gameObject())
        ->SetAnchoredPosition({0, 330});

    GameObject* grid = Child(*background, "Grid", {900, 560});
    RectTransform::Of(*grid)->SetAnchoredPosition({0, -40});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {210, 170};
    layout->spacing = {20, 20};
    auto card = Gradient(210, 170, {255, 255, 255, 255}, {255, 200, 120, 255}, false);
    for (int i = 0; i < 12; ++i) {
        GameObject* button = Child(*grid, "Project" + std::to_string(i), {210, 170});
        Image* picture = button->AddComponent<Image>();
        picture->sprite = card;
        button->AddComponent<Button>();
        Label(*button, "故事 " + std::to_string(i + 1), 24, {200, 40});
    }
    GameObject* panel = Child(*background, "Panel", {300, 768});
    RectTransform::Of(*panel)->SetAnchors({1, 0.5f}, {1, 0.5f});
    RectTransform::Of(*panel)->SetAnchoredPosition({-150, 0});
    panel->AddComponent<Image>()->color = {0, 0, 0, 0.35f};
    Label(*panel, "Settings 设置", 28, {280, 40});
}

// The stage panel of an "IDE" scene with thirty actors of the three kinds in rows.
inline void BuildStageOfThirtyActors(Engine& engine) {
    engine.scenes().Register("IDE", [](Scene&) {});
    auto op = engine.scenes().LoadSceneAsync("IDE");
    while (!op->isDone()) engine.Frame(1.0 / 60.0);
    GameObject* pool = stage_testing::SetUpStage();
    const char* templates[] = {KBODY_TEMPLATE, BIRD_TEMPLATE, BOX_TEMPLATE};
    for (int i = 0; i < 30; ++i) {
        GameObject* actor = Resources::InstantiateTemplate(templates[i % 3], &pool->transform());
        actor->transform().SetLocalPosition({float(i % 6) - 2.5f, 0.0f, float(i / 6)});
    }
}

}  // namespace bench
