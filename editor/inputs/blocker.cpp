/*
 * Covers its parent with a clickable image and lifts one target above it by sorting order. Setup
 * records what the target had, and CloseHandler, run by the button's click or called directly,
 * uses those records to restore it, then reports back and destroys the object. The isGot flags
 * only ever turn false, so an instance serves a single Setup.
 */
#include "editor/inputs/blocker.h"

#include "engine/files/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Zodur {

void Blocker::Awake() { gameObject()->SetActive(false); }

// Points a copy at its own image and button rather than the template's.
void Blocker::OnInstantiated(const engine::InstantiateMap& map) {
    image = map.Remap(image);
    button = map.Remap(button);
}

void Blocker::Setup(engine::GameObject* target, glm::vec4 color, std::function<void()> closeCB) {
    closeCB_ = std::move(closeCB);
    target_ = target;
    if (image) image->color = color;
    gameObject()->SetActive(true);
    if (button) {
        engine::Ref<Blocker> self(this);
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (self) self->CloseHandler();
        });
    }
    if (!target) return;
    auto* canvas = target->GetComponent<engine::Canvas>();
    if (canvas) {
        targetOverrideSorting_ = canvas->overrideSorting;
        if (canvas->overrideSorting) targetSortingOrder_ = canvas->sortingOrder;
    } else {
        canvas = target->AddComponent<engine::Canvas>();
        // Remembered so that closing removes the added canvas instead of restoring its sorting.
        isGotCanvasComponent_ = false;
    }
    if (!target->GetComponent<engine::GraphicRaycaster>()) {
        target->AddComponent<engine::GraphicRaycaster>();
        isGotRaycaster_ = false;
    }
    canvas->overrideSorting = true;
    // One above the blocker's own canvas: 30000 against the 29999 set in MakeBlocker.
    canvas->sortingOrder = sortingOrder;
}

void Blocker::SetInteractable(bool on) {
    if (button) button->SetInteractable(on);
}

void Blocker::CloseHandler() {
    // A second click, or a call from within closeCB, ends here.
    if (closed_) return;
    closed_ = true;
    if (engine::GameObject* target = target_.get()) {
        auto* canvas = target->GetComponent<engine::Canvas>();
        auto* raycaster = target->GetComponent<engine::GraphicRaycaster>();
        if (!isGotCanvasComponent_) {
            // Immediate, so the target is already restored when the callback runs; the hit tester
            // goes before the canvas beside it.
            if (raycaster) engine::DestroyImmediate(raycaster);
            if (canvas) engine::DestroyImmediate(canvas);
        } else {
            if (canvas) {
                canvas->overrideSorting = targetOverrideSorting_;
                canvas->sortingOrder = targetSortingOrder_;
            }
            if (!isGotRaycaster_ && raycaster) engine::DestroyImmediate(raycaster);
        }
    }
    target_ = nullptr;
    // Moved out first, so the member no longer holds the callback while it runs.
    std::function<void()> done = std::move(closeCB_);
    closeCB_ = nullptr;
    if (done) done();
    engine::Destroy(gameObject());
    engine::Resources::UnloadUnusedAssets();
}

engine::GameObject* MakeBlocker(engine::Transform* parent) {
    auto* o = engine::GameObject::Create<engine::RectTransform>("Blocker");
    if (parent) o->transform().SetParent(parent, false);
    auto* rect = engine::RectTransform::Of(*o);
    // Anchored to the parent's opposite corners with no extra size, so it fills the parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = Blocker::sortingOrder - 1;
    o->AddComponent<engine::GraphicRaycaster>();
    auto* image = o->AddComponent<engine::Image>();
    // Invisible, yet still the graphic the button is hit through.
    image->color = glm::vec4(0.0f);
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = image;
    button->transition = engine::Selectable::Transition::None;
    auto* blocker = o->AddComponent<Blocker>();
    blocker->image = image;
    blocker->button = button;
    return o;
}

}  // namespace Zodur
