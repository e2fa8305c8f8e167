#include "creation/screen/ui_phone_adaptation.h"

#include <algorithm>

#include "engine/render/screen.h"

void UIPhoneAdaptation::Init(float scale) {
    if (!stage || !zodurPanel) return;
    scaleFactor = std::max(scale, 0.001f);
    const float editorWidth = zodurPanel->rect().width;
    const float free = engine::Screen::width() / scaleFactor - editorWidth - stage->rect().width;
    leftDistance = free * 0.6666666f;
    rightDistance = free * 0.33333334f;
    const float backWidth = backButton ? backButton->rect().width : 0.0f;
    for (engine::RectTransform* button : {startButton.get(), sceneButton.get()}) {
        if (!button) continue;
        // Centred in the left room: the anchored x of a button pivoted at its centre.
        const float x =
            leftDistance - backWidth >= MIN_ROOM ? leftDistance * 0.5f : backWidth + GAP;
        button->SetAnchoredPositionX(x + (button->pivot().x - 0.5f) * button->rect().width);
    }
    for (engine::RectTransform* button : {materialLibButton.get(), removeButton.get()}) {
        if (!button) continue;
        const float width = button->rect().width;
        const float x = rightDistance >= MIN_ROOM
                            ? -(editorWidth + rightDistance * 0.5f - width * 0.5f)
                            : -(editorWidth + GAP);
        button->SetAnchoredPositionX(x);
    }
}
