/*
 * Sizes and places the children of layout groups in two passes over a tree of rectangles. The
 * first runs from the leaves up and lets content size fitters set sizes from what the content
 * prefers; the second runs from the root down and has each enabled group place its children inside
 * its own, by then settled, rectangle. Groups ask the layout functions for a child's preferred
 * size, and those ask the child's own group in turn, so nested groups are measured recursively.
 * Sizes are in local units of the rectangles.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// The children a group lays out, in sibling order.
std::vector<RectTransform*> LaidOutChildren(RectTransform& self) {
    std::vector<RectTransform*> out;
    Transform& t = self;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject* child = t.GetChild(i)->gameObject();
        // The child's own flag is tested, not its state in the hierarchy, so a group under a
        // hidden parent can still be laid out.
        if (!child->activeSelf()) continue;
        RectTransform* rect = RectTransform::Of(*child);
        if (!rect) continue;
        if (LayoutElement* e = child->GetComponent<LayoutElement>();
            e && e->enabled() && e->ignoreLayout)
            continue;
        out.push_back(rect);
    }
    return out;
}

LayoutGroup* GroupOf(RectTransform& rect) {
    LayoutGroup* g = rect.GetComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

LayoutElement* ElementOf(RectTransform& rect) {
    LayoutElement* e = rect.GetComponent<LayoutElement>();
    return e && e->enabled() ? e : nullptr;
}

// Puts a child with its top-left corner at (x, y) below and right of the
// parent's top-left corner, size w by h.
void Place(RectTransform& child, float x, float y, float w, float h) {
    glm::vec2 pivot = child.pivot();
    // With both anchors on one point the size delta is the size itself, and the anchored position
    // is that of the pivot, y upwards. For x 10, y 20, size 100 x 40 and a centred pivot it is
    // (60, -40).
    child.SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, 1.0f));
    child.SetSizeDelta({w, h});
    child.SetAnchoredPosition({x + pivot.x * w, -(y + (1.0f - pivot.y) * h)});
}

float AlignmentAlong(TextAnchor a, int axis) {
    // Relies on TextAnchor running row by row, three to a row: value 5 is column 2, row 1, which
    // gives 1.0 across and 0.5 down.
    int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    return (axis == 0 ? column : row) * 0.5f;  // 0 at the left or top
}

}  // namespace

namespace layout {

glm::vec2 MinSize(RectTransform& rect) {
    glm::vec2 size(0.0f);
    if (LayoutElement* e = ElementOf(rect)) {
        // A negative value means unset, while 0 counts as a real setting.
        if (e->minWidth >= 0.0f) size.x = e->minWidth;
        if (e->minHeight >= 0.0f) size.y = e->minHeight;
    }
    return size;
}

glm::vec2 PreferredSize(RectTransform& rect) {
    glm::vec2 size(0.0f);
    // An enabled group speaks for the whole rectangle, so a text or image on the same object is
    // then not measured.
    if (LayoutGroup* group = GroupOf(rect)) {
        size = group->PreferredSize(rect);
    } else {
        if (Text* text = rect.GetComponent<Text>(); text && text->enabled())
            size = glm::max(size, glm::vec2(text->preferredWidth(), text->preferredHeight()));
        if (Image* image = rect.GetComponent<Image>(); image && image->enabled())
            size = glm::max(size, image->preferredSize());
    }
    if (LayoutElement* e = ElementOf(rect)) {
        // The element's value replaces the measured one even when smaller, and the minimum is
        // applied last. A text 80 wide with preferredWidth 50 and minWidth 60 ends at 60.
        if (e->preferredWidth >= 0.0f) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0.0f) size.y = e->preferredHeight;
    }
    return glm::max(size, MinSize(rect));
}

namespace {

void Fit(RectTransform& rect) {
    Transform& t = rect;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject* child = t.GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        // Children are fitted first, because a group that does not control their size measures
        // them by their current rectangles.
        if (RectTransform* r = RectTransform::Of(*child)) Fit(*r);
    }
    ContentSizeFitter* fitter = rect.GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->enabled()) return;
    using Mode = ContentSizeFitter::FitMode;
    Mode modes[2] = {fitter->horizontalFit, fitter->verticalFit};
    // The width is set before the height is measured, since a wrapped text's height depends on its
    // width; for that reason the preferred size is asked anew for each axis.
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == Mode::Unconstrained) continue;
        glm::vec2 want = modes[axis] == Mode::MinSize ? MinSize(rect) : PreferredSize(rect);
        rect.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), want[axis]);
    }
}

void Arrange(RectTransform& rect) {
    // The group runs before the descent, so a nested group divides the size its parent has just
    // given it.
    if (LayoutGroup* group = GroupOf(rect)) group->SetLayout(rect);
    Transform& t = rect;
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject* child = t.GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        if (RectTransform* r = RectTransform::Of(*child)) Arrange(*r);
    }
}

}  // namespace

void RebuildTree(RectTransform& rect) {
    // Fitting must come first: Arrange divides up the rectangles as Fit leaves them. A group that
    // controls its children may then override a size a fitter gave them.
    Fit(rect);
    Arrange(rect);
}

}  // namespace layout

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(RectTransform& self) {
    bool control[2] = {childControlWidth, childControlHeight};
    glm::vec2 total(0.0f);
    std::vector<RectTransform*> children = LaidOutChildren(self);
    for (RectTransform* child : children) {
        // What a child prefers is asked only where the group sizes it.
        glm::vec2 own = child->rect().size();
        glm::vec2 preferred = control[0] || control[1] ? layout::PreferredSize(*child) : own;
        glm::vec2 size(control[0] ? preferred.x : own.x, control[1] ? preferred.y : own.y);
        // Sizes add up along the main axis and the largest counts across it. Widths 50, 60 and 70
        // with spacing 10 and padding 5 on both sides make 180 + 20 + 10 = 210.
        total[axis_] += size[axis_];
        total[1 - axis_] = std::max(total[1 - axis_], size[1 - axis_]);
    }
    if (children.size() > 1) total[axis_] += spacing * static_cast<float>(children.size() - 1);
    return total + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(RectTransform& self) {
    std::vector<RectTransform*> children = LaidOutChildren(self);
    glm::vec2 area = self.rect().size();
    glm::vec2 inner = area - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    bool control[2] = {childControlWidth, childControlHeight};
    bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    int main = axis_, cross = 1 - axis_;

    std::vector<glm::vec2> sizes;
    float used = 0.0f;
    for (RectTransform* child : children) {
        glm::vec2 own = child->rect().size();
        bool sized = control[0] || control[1];
        glm::vec2 preferred = sized ? layout::PreferredSize(*child) : own;
        glm::vec2 minimum = sized ? layout::MinSize(*child) : glm::vec2(0.0f);
        glm::vec2 size = own;
        if (control[main]) size[main] = preferred[main];
        // Across the axis a child fills the group when expanding; otherwise its preferred size is
        // capped by the inner size. The minimum wins over both: inner 100, preferred 140 and
        // minimum 120 give 120.
        if (control[cross])
            size[cross] = expand[cross]
                              ? std::max(inner[cross], minimum[cross])
                              : std::max(std::min(preferred[cross], inner[cross]), minimum[cross]);
        sizes.push_back(size);
        used += size[main];
    }
    float gaps = children.size() > 1 ? spacing * static_cast<float>(children.size() - 1) : 0.0f;
    // Negative when the children do not fit; they are not shrunk but run past the far edge.
    float room = inner[main] - used - gaps;
    // Controlled children share what room is left when asked to expand.
    if (control[main] && expand[main] && room > 0.0f && !children.empty()) {
        // Room 60 among three children adds 20 to each. Setting it to 0 afterwards keeps the
        // alignment from shifting a row that is already full.
        for (glm::vec2& size : sizes) size[main] += room / static_cast<float>(children.size());
        room = 0.0f;
    }
    // Offsets from the top-left corner, x to the right and y downwards.
    float start[2] = {padding.left, padding.top};
    float along = start[main] + std::max(room, 0.0f) * AlignmentAlong(childAlignment, main);
    for (std::size_t i = 0; i < children.size(); ++i) {
        glm::vec2 size = sizes[i];
        // A child larger than the inner size makes the difference negative, so a centred one
        // overhangs equally on both sides.
        float across =
            start[cross] + (inner[cross] - size[cross]) * AlignmentAlong(childAlignment, cross);
        glm::vec2 at;
        at[main] = along;
        at[cross] = across;
        Place(*children[i], at.x, at.y, size.x, size.y);
        along += size[main] + spacing;
    }
}

int GridLayoutGroup::Columns(RectTransform& self, int count) {
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(constraintCount, 1);
        case Constraint::FixedRowCount: {
            int rows = std::max(constraintCount, 1);
            // Rounds up, so seven children in three rows need (7 + 2) / 3 = 3 columns.
            return std::max(1, (count + rows - 1) / rows);
        }
        case Constraint::Flexible:
            break;
    }
    // n cells take n * cell + (n - 1) * gap, which solves to n = (width + gap) / (cell + gap):
    // width 320, cells of 100 and gaps of 10 give 3. The 0.001 keeps a rounding error from losing
    // a column that just fits, and at least one column is always used.
    float width = self.rect().width - padding.left - padding.right;
    return std::max(
        1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

glm::vec2 GridLayoutGroup::PreferredSize(RectTransform& self) {
    int count = static_cast<int>(LaidOutChildren(self).size());
    int columns = Columns(self, count);
    int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    // A row that is not full counts only its real children: two children in a grid of five columns
    // prefer the width of two cells.
    int shownColumns = std::min(columns, count);
    auto extent = [](int n, float cell, float gap) {
        return n > 0 ? n * cell + (n - 1) * gap : 0.0f;
    };
    return {padding.left + padding.right + extent(shownColumns, cellSize.x, spacing.x),
            padding.top + padding.bottom + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::SetLayout(RectTransform& self) {
    std::vector<RectTransform*> children = LaidOutChildren(self);
    int count = static_cast<int>(children.size());
    int columns = Columns(self, count);
    glm::vec2 needed =
        PreferredSize(self) - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    glm::vec2 inner =
        self.rect().size() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    // Alignment moves the grid as one block, so a short last row still starts at the first column.
    float x0 = padding.left + (inner.x - needed.x) * AlignmentAlong(childAlignment, 0);
    float y0 = padding.top + (inner.y - needed.y) * AlignmentAlong(childAlignment, 1);
    for (int i = 0; i < count; ++i) {
        // Cells fill row by row, also under a fixed row count: with three columns, child 5 lands
        // in column 2 of row 1.
        int column = i % columns, row = i / columns;
        Place(*children[i], x0 + column * (cellSize.x + spacing.x),
              y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

}  // namespace engine
