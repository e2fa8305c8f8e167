/*
 * Runs the pieces of the project list: tiles that open or delete a project, pages that hold them
 * in two rows, the scroll that snaps from page to page, its index dots and the button for a new
 * project. The pieces report taps and page changes through handlers set from outside and change
 * only their own state and look. The scroll needs InitPageValue first; a drag, SetIndex or
 * SetSlowIndex then picks the target, and Update does the gliding.
 */
#include "screens/lobby/project_list_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/files/resources.h"
#include "projects/path_helper.h"
#include "projects/texture_tool.h"

// ---- ProjectItem ----

void ProjectItem::Init(const Zorvat::Def::QupPreviewInfo& info, int page) {
    if (projectName) projectName->text = info.name;
    id = info.id;
    createTime = info.createTime;
    lastEditedTime = info.lastEditedTime;
    pageIndex = page;
    if (!icon) return;
    std::shared_ptr<engine::Texture2D> picture;
    // A missing file and a failed load end alike, with no sprite and a plain pale tile, so new
    // info also drops the old icon.
    if (auto file = projects::ProjectIconPath(info))
        picture = TextureTool::LoadTexture(*file, icon->rectTransform()->rect().size());
    std::shared_ptr<engine::Sprite> sprite;
    if (picture) {
        sprite = std::make_shared<engine::Sprite>();
        sprite->rect = {0, 0, float(picture->width()), float(picture->height())};
        sprite->texture = std::move(picture);
    }
    icon->sprite = sprite;
    icon->color = sprite ? glm::vec4(1.0f) : glm::vec4(0.85f, 0.88f, 0.92f, 1.0f);
}

void ProjectItem::Start() {
    engine::Ref<ProjectItem> self(this);
    if (deleteBtn) {
        deleteBtn->onClick().AddListener([self] {
            if (self) self->Delete();
        });
        deleteBtn->gameObject()->SetActive(false);
    }
    if (openProjectBtn) {
        openProjectBtn->onClick().AddListener([self] {
            if (self) self->Select();
        });
    }
}

void ProjectItem::Select() {
    if (!openProjectBtn || !openProjectBtn->interactable()) return;
    // Locked at the first tap so a project is not opened twice; SetDeleteModeBtnState(false)
    // unlocks it.
    openProjectBtn->SetInteractable(false);
    if (openHandle) openHandle(id);
}

void ProjectItem::Delete() {
    if (deleteHandle) deleteHandle(this);
    gameObject()->SetActive(false);
}

void ProjectItem::SetDeleteModeBtnState(bool enable) {
    if (openProjectBtn) openProjectBtn->SetInteractable(!enable);
    if (deleteBtn) deleteBtn->gameObject()->SetActive(enable);
}

// ---- ProjectsPageItem ----

void ProjectsPageItem::AddItem(ProjectItem* item, int index) {
    projectItems.emplace_back(item);
    // index % 6 is the place on a page of six: item 7 takes place 1.
    engine::RectTransform* row = index % 6 < ROW_PER_COUNT ? firstRow.get() : secondRow.get();
    if (row) item->transform().SetParent(row, false);
}

void ProjectsPageItem::SetDeleteMode(bool enable) {
    for (const auto& item : projectItems) {
        if (item) item->SetDeleteModeBtnState(enable);
    }
    // With the layout groups off, a tile hidden by Delete leaves its gap and the others keep their
    // places.
    if (firstGroup) firstGroup->SetEnabled(!enable);
    if (secondGroup) secondGroup->SetEnabled(!enable);
}

void ProjectsPageItem::Destroy() { engine::Destroy(gameObject()); }

// ---- ProjectsScrollRect ----

void ProjectsScrollRect::InitPageValue(int pages) {
    // Three pages give 0, 0.5 and 1 with a sensitivity of a third. For one page or none the loop
    // does not run, so nothing is divided by zero and a single stop at 0 remains.
    listPageValue = {0.0f};
    for (int k = 1; k < pages; ++k) listPageValue.push_back(static_cast<float>(k) / (pages - 1));
    sensitivity = 1.0f / static_cast<float>(std::max(pages, 1));
}

float ProjectsScrollRect::Position() {
    return sRect ? sRect->horizontalNormalizedPosition() : 0.0f;
}

int ProjectsScrollRect::NearestPage(float position) const {
    int best = 0;
    for (int i = 1; i < static_cast<int>(listPageValue.size()); ++i) {
        if (std::abs(listPageValue[i] - position) < std::abs(listPageValue[best] - position))
            best = i;
    }
    return best;
}

void ProjectsScrollRect::Changed(int index) {
    currentIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

void ProjectsScrollRect::OnBeginDrag(engine::PointerEventData&) {
    isSlow = true;
    isDrag = true;
    beginDragPos = Position();
}

void ProjectsScrollRect::OnEndDrag(engine::PointerEventData&) {
    isDrag = false;
    const float position = Position();
    // The end point is pushed on by sensitivity in the direction of the drag, so a short swipe
    // turns the page. With three pages, a drag from 0 to 0.1 becomes 0.43, which is nearest to
    // 0.5, page 1.
    endDragPos = position > beginDragPos ? position + sensitivity : position - sensitivity;
    const int index = NearestPage(endDragPos);
    targetPos = listPageValue[index];
    if (sRect) sRect->StopMovement();
    Changed(index);
}

void ProjectsScrollRect::Update() {
    if (!isSlow || isDrag || !sRect) return;
    const float position = Position();
    if (position == targetPos) return;
    const float step = static_cast<float>(engine::GameTime().deltaTime) * smoothing;
    // Covers a share of the remaining distance each frame, capped at 1 so that a long frame cannot
    // overshoot. The jump below 1e-4 ends a glide that would otherwise only creep closer.
    float next = position + (targetPos - position) * std::min(step, 1.0f);
    if (std::abs(next - targetPos) < 1e-4f) next = targetPos;
    sRect->SetHorizontalNormalizedPosition(next);
}

// Jumps without a glide: with isSlow off, Update leaves the row alone until a drag or
// SetSlowIndex.
void ProjectsScrollRect::SetIndex(int index) {
    if (index < 0 || index >= static_cast<int>(listPageValue.size())) return;
    isSlow = false;
    targetPos = listPageValue[index];
    if (sRect) sRect->SetHorizontalNormalizedPosition(targetPos);
    Changed(index);
}

void ProjectsScrollRect::SetSlowIndex(int index) {
    if (index < 0 || index >= static_cast<int>(listPageValue.size())) return;
    isSlow = true;
    targetPos = listPageValue[index];
    Changed(index);
}

// ---- IndexItem ----

void IndexItem::Selected(bool selected) {
    if (indexImage) indexImage->color = {1.0f, 1.0f, 1.0f, selected ? 1.0f : transparent};
}

void IndexItem::Destroy() { engine::Destroy(gameObject()); }

// ---- NewProjectButton ----

void NewProjectButton::Awake() {
    // Parts set beforehand are kept; only empty references are looked up on the object.
    if (!image) image = gameObject()->GetComponent<engine::Image>();
    if (!button) button = gameObject()->GetComponent<UIButton>();
    engine::Ref<NewProjectButton> self(this);
    if (button) {
        button->onClick().AddListener([self] {
            if (!self) return;
            const auto events = self->clickEvents;  // a click may change the list
            for (const auto& evt : events) evt();
        });
    }
}

void NewProjectButton::SetIsReachedLimit(bool isReached) {
    reached_ = isReached;
    if (image) image->color = isReached ? reachLimitColour : addableColour;
    if (button) button->SetInteractable(!isReached);
}
