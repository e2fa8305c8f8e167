#pragma once
// Automatic layout. A layout group places its active children (those whose
// LayoutElement does not ignore layout): one under the other, side by side,
// or in a grid, with padding and spacing; where it controls their size it
// gives each its preferred size (at least its minimum), and can share out
// what room is left. A content size fitter sizes its own rectangle to what
// its content prefers. Layout runs over each root canvas once a frame, before
// anything is drawn or hit, and at once through ForceRebuildLayoutImmediate.
#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/ui/text_layout.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

// Sizes a child reports to the group above it; a negative value is unset.
class LayoutElement : public Component {
  public:
    bool ignoreLayout = false;
    float minWidth = -1.0f, minHeight = -1.0f;
    float preferredWidth = -1.0f, preferredHeight = -1.0f;
    float flexibleWidth = -1.0f, flexibleHeight = -1.0f;
};

class LayoutGroup : public Component {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Lays out the direct children in the group's current rectangle.
    virtual void SetLayout(RectTransform& self) = 0;
    // What the group would like to be, from its children.
    virtual glm::vec2 PreferredSize(RectTransform& self) = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.0f;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;

    void SetLayout(RectTransform& self) override;
    glm::vec2 PreferredSize(RectTransform& self) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

  private:
    int axis_;  // 0: side by side, 1: one under the other
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout(RectTransform& self) override;
    glm::vec2 PreferredSize(RectTransform& self) override;

  private:
    int Columns(RectTransform& self, int count);
};

class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

namespace layout {
// Minimum and preferred size of an object as its layout group sees it.
glm::vec2 MinSize(RectTransform& rect);
glm::vec2 PreferredSize(RectTransform& rect);
// Fits and lays out the tree under rect, outer groups before inner ones.
void RebuildTree(RectTransform& rect);
}  // namespace layout

struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(RectTransform& rect) { layout::RebuildTree(rect); }
};

}  // namespace engine
