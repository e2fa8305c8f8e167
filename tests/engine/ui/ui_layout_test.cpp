// Rect transforms, layout groups and scroll rects.
#include <gmock/gmock.h>

#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

class LayoutTest : public test::UITest {
  protected:
    LayoutTest() {
        canvas = MakeCanvas("Canvas");
        // Runs the canvas placement once, so that the rectangles a test builds are measured under
        // a canvas already in place.
        h.Frame();
    }
    // The object must have a RectTransform, since the result is dereferenced unchecked.
    RectTransform& R(GameObject* o) { return *RectTransform::Of(*o); }
    Canvas* canvas;
};

struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect expectedOnScreen;  // x, y from the bottom left, width, height
};

class AnchorTest : public LayoutTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, AnchorsPivotAndSizePlaceTheRectangle) {
    const AnchorCase& c = GetParam();
    GameObject* parent = MakeRect(*canvas->gameObject(), "Parent", {0, 0}, {400, 200});
    GameObject* child = MakeRect(*parent, "Child", {0, 0}, {10, 10});
    RectTransform& r = R(child);
    r.SetAnchors(c.anchorMin, c.anchorMax);
    r.SetPivot(c.pivot);
    r.SetSizeDelta(c.sizeDelta);
    r.SetAnchoredPosition(c.anchored);
    // Corner 0 is the bottom left and corner 1 the top left. For topLeftCorner the anchor is at
    // (312, 484), the pivot lands at (322, 474), and a height of 50 puts the bottom at 424. For
    // stretched the size delta is added to the parent's size: 400 - 20 by 200 - 20 gives 380 by
    // 180.
    auto corners = r.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, c.expectedOnScreen.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, c.expectedOnScreen.y, 1e-3f);
    EXPECT_NEAR(r.rect().width, c.expectedOnScreen.width, 1e-3f);
    EXPECT_NEAR(r.rect().height, c.expectedOnScreen.height, 1e-3f);
}

// The parent covers x 312..712 and y 284..484 on the screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorTest,
    ::testing::Values(
        AnchorCase{
            "centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {462, 359, 100, 50}},
        AnchorCase{
            "topLeftCorner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -10}, {322, 424, 100, 50}},
        AnchorCase{
            "stretched", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {322, 294, 380, 180}},
        AnchorCase{
            "stretchedAcross", {0, .5f}, {1, .5f}, {0, 0}, {0, 40}, {0, 5}, {312, 389, 400, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, TheAnchoredPositionIsKeptWhenTheParentResizesAndFollowsMoves) {
    GameObject* parent = MakeRect(*canvas->gameObject(), "Parent", {0, 0}, {400, 200});
    GameObject* child = MakeRect(*parent, "Child", {0, 0}, {10, 10});
    R(child).SetAnchors({1, 1}, {1, 1});
    R(child).SetAnchoredPosition({-20, -20});
    R(parent).SetSizeDelta({600, 300});
    EXPECT_EQ(R(child).anchoredPosition(), glm::vec2(-20, -20));
    // The parent is now 600 wide around x 512, so its right edge is at 812 and the child's pivot
    // at 792. The child moved on the screen while its anchored position stayed the same.
    EXPECT_NEAR(R(child).position().x, 512 + 300 - 20, 1e-3f);
    // Moved as a plain transform (a drag, a tween of the position).
    R(child).SetPosition(R(child).position() + glm::vec3(5, 0, 0));
    // Writing the world position feeds back into the anchored position: 5 to the right turns -20
    // into -15.
    EXPECT_EQ(R(child).anchoredPosition(), glm::vec2(-15, -20));
    // Re-parenting that keeps the world pose keeps the place on the screen.
    glm::vec3 before = R(child).position();
    // The anchors now refer to the canvas, whose top right corner is somewhere else, so staying in
    // place on the screen needs a different anchored position.
    R(child).SetParent(&canvas->transform(), true);
    EXPECT_NEAR(R(child).position().x, before.x, 1e-3f);
    EXPECT_NEAR(R(child).position().y, before.y, 1e-3f);
}

TEST_F(LayoutTest, AnInterfaceThatStaysPutReportsNoChange) {
    GameObject* column = MakeRect(*canvas->gameObject(), "Column", {0, 0}, {200, 300});
    column->AddComponent<VerticalLayoutGroup>()->spacing = 4;
    GameObject* item = MakeRect(*column, "Item", {0, 0}, {100, 30});
    MakeRect(*column, "Other", {0, 0}, {100, 30});
    h.Frame();
    // Taken after a first frame, so that the initial placement does not count as a change.
    std::uint64_t stamp = R(item).changeStamp();
    h.Frames(3);  // canvas placement and layout run again, to the same result
    // Writing an equal value must not advance the stamp. Otherwise layout, which runs again in
    // each frame, would make everything below it look changed.
    EXPECT_EQ(R(item).changeStamp(), stamp);
    // A taller column moves its top edge and with it the item, so the stamp has to advance. This
    // shows that the equality above is not just a stamp that never moves.
    R(column).SetSizeDelta({200, 400});
    h.Frame();
    EXPECT_NE(R(item).changeStamp(), stamp);
}

TEST_F(LayoutTest, OffsetsMoveOneEdge) {
    GameObject* child = MakeRect(*canvas->gameObject(), "Child", {0, 0}, {100, 100});
    R(child).SetOffsetMax({80, 50});
    // The right edge goes from 50 to 80 and the left one stays at -50, so the width becomes 130.
    // Both the size and the anchored position have to change for that.
    EXPECT_EQ(R(child).rect().size(), glm::vec2(130, 100));
    EXPECT_EQ(R(child).offsetMin(), glm::vec2(-50, -50));
}

TEST_F(LayoutTest, CopiesKeepTheirRectangles) {
    GameObject* child = MakeRect(*canvas->gameObject(), "Child", {30, 40}, {120, 60});
    GameObject* copy = Instantiate(*child, &canvas->transform());
    // Stops the test here if the copy has only a plain transform, because R dereferences the
    // result.
    ASSERT_NE(RectTransform::Of(*copy), nullptr);
    EXPECT_EQ(R(copy).anchoredPosition(), glm::vec2(30, 40));
    EXPECT_EQ(R(copy).sizeDelta(), glm::vec2(120, 60));
}

TEST_F(LayoutTest, VerticalGroupStacksItsChildrenAndAFitterSizesIt) {
    GameObject* column = MakeRect(*canvas->gameObject(), "Column", {0, 0}, {200, 10});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 5, 5};
    group->spacing = 4;
    group->childAlignment = TextAnchor::UpperCenter;
    column->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> items;
    for (float height : {30.0f, 50.0f, 20.0f})
        items.push_back(MakeRect(*column, "Item", {0, 0}, {100, height}));
    MakeRect(*column, "Ignored", {0, 0}, {100, 99})->AddComponent<LayoutElement>()->ignoreLayout =
        true;
    MakeRect(*column, "Off", {0, 0}, {100, 99})->SetActive(false);
    h.Frame();
    // Two gaps for three items, 118 in all. Ignored and Off add neither their height nor a gap,
    // and the column's own height of 10 is overwritten.
    EXPECT_FLOAT_EQ(R(column).rect().height, 5 + 30 + 4 + 50 + 4 + 20 + 5);
    // Read after the frame, because the fitter has changed the height. The column is centred on y
    // 384, so its top is at 443 and the items start at 438, 404 and 350.
    float top = R(column).GetWorldCorners()[1].y;
    float y = top - 5;
    for (GameObject* item : items) {
        auto corners = R(item).GetWorldCorners();
        EXPECT_FLOAT_EQ(corners[1].y, y);
        EXPECT_FLOAT_EQ(corners[0].x, 512 - 50);  // centred across
        y -= R(item).rect().height + 4;
    }
    // A child that grows pushes those below it down in the same frame's layout.
    R(items[0]).SetSizeDelta({100, 60});
    LayoutRebuilder::ForceRebuildLayoutImmediate(R(column));
    // Read again, since a column that grows around its centre also moves its own top edge.
    top = R(column).GetWorldCorners()[1].y;
    EXPECT_FLOAT_EQ(R(items[1]).GetWorldCorners()[1].y, top - 5 - 60 - 4);
}

TEST_F(LayoutTest, ControlledChildrenTakeTheirPreferredOrMinimumSizes) {
    GameObject* row = MakeRect(*canvas->gameObject(), "Row", {0, 0}, {300, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = true;
    group->childForceExpandHeight = true;
    GameObject* a = MakeRect(*row, "A", {0, 0}, {10, 10});
    a->AddComponent<LayoutElement>()->preferredWidth = 80;
    GameObject* b = MakeRect(*row, "B", {0, 0}, {10, 10});
    auto* bElement = b->AddComponent<LayoutElement>();
    bElement->preferredWidth = 20;
    bElement->minWidth = 50;
    h.Frame();
    EXPECT_EQ(R(a).rect().size(), glm::vec2(80, 100));
    // The minimum of 50 wins over the preferred width of 20. The heights come from the forced
    // expansion to the row's 100, while the width left over is not shared out.
    EXPECT_EQ(R(b).rect().size(), glm::vec2(50, 100));
    // The row starts at x 512 - 150 = 362 and A takes 80, so B starts at 442.
    EXPECT_FLOAT_EQ(R(b).GetWorldCorners()[0].x, 512 - 150 + 80);
}

TEST_F(LayoutTest, GridFillsRowsOfCells) {
    // Of the 210 units, 18 go to padding and the remaining 192 hold exactly four cells of 48. Nine
    // cells therefore make rows of 4, 4 and 1.
    GameObject* grid = MakeRect(*canvas->gameObject(), "Grid", {0, 0}, {4 * 48 + 18, 200});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {48, 49};
    g->padding = {9, 9, 9, 9};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 9; ++i) cells.push_back(MakeRect(*grid, "Cell", {0, 0}, {1, 1}));
    h.Frame();
    EXPECT_EQ(layout::PreferredSize(R(grid)), glm::vec2(18 + 4 * 48, 18 + 3 * 49));
    float left = R(grid).GetWorldCorners()[0].x, top = R(grid).GetWorldCorners()[1].y;
    // World y grows upwards, so the subtraction is turned round to measure down from the top of
    // the grid.
    auto topLeft = [&](int i) {
        auto c = R(cells[i]).GetWorldCorners();
        return glm::vec2(c[1].x - left, top - c[1].y);
    };
    EXPECT_EQ(topLeft(0), glm::vec2(9, 9));
    EXPECT_EQ(topLeft(3), glm::vec2(9 + 3 * 48, 9));
    // Cell 8 is the first of the third row: 8 / 4 = 2 rows down and 8 % 4 = 0 columns across.
    EXPECT_EQ(topLeft(8), glm::vec2(9, 9 + 2 * 49));
}

// ---- scroll rects ----

// Takes presses and clicks but no drags.
struct Presses : Component, IPointerDownHandler, IPointerClickHandler {
    std::vector<std::string> seen;
    void OnPointerDown(PointerEventData&) override { seen.push_back("down"); }
    void OnPointerClick(PointerEventData&) override { seen.push_back("click"); }
};

class ScrollTest : public LayoutTest {
  protected:
    ScrollTest() {
        view = MakeImage(*canvas->gameObject(), "View", {0, 0}, {200, 300});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = MakeRect(*view, "Content", {0, 0}, {200, 900});
        // Anchored to the top edge of the view with the pivot at its own top, the content has y 0
        // when scrolled to the start. It can travel 900 - 300 = 600, and a larger y shows what
        // lies further down.
        R(content).SetAnchors({0, 1}, {1, 1});
        R(content).SetPivot({0.5f, 1});
        // The content is stretched across, so the width here is what is added to the view's width.
        // The 200 it was created with would make it twice as wide as the view.
        R(content).SetSizeDelta({0, 900});
        R(content).SetAnchoredPosition({0, 0});
        scroll->content = RectRef(&R(content));
        // A row without handlers of its own: its drags reach the scroll rect.
        row = MakeImage(*content, "Row", {0, -50}, {200, 100});
        R(row).SetAnchors({0.5f, 1}, {0.5f, 1});
        presses = row->AddComponent<Presses>();
        h.Frame();
    }
    float offset() { return R(content).anchoredPosition().y; }
    GameObject* view;
    ScrollRect* scroll;
    GameObject* content;
    GameObject* row;
    Presses* presses;
};

TEST_F(ScrollTest, ADragThatNoChildTakesScrollsTheContent) {
    h.PressAt(*row);
    h.MoveBy({0, 100}, 5);
    // The content follows the whole distance; the pixels needed to reach the drag threshold are
    // not lost.
    EXPECT_NEAR(offset(), 100, 0.5f);
    h.Release();
    EXPECT_THAT(presses->seen, ::testing::ElementsAre("down"));  // no click after a drag
    // The release leaves a velocity behind, and without this call the content would go on gliding
    // while its position is compared.
    scroll->StopMovement();
    float stopped = offset();
    h.Frames(10);
    EXPECT_EQ(offset(), stopped);
    // The normalized position runs the other way from the offset: 1 at the top and 0 after the
    // full 600. An offset of 100 gives about 0.83.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - stopped / 600.0f, 1e-3f);
}

TEST_F(ScrollTest, AViewThatScrollsSidewaysOnlyIgnoresTheVerticalPartOfADrag) {
    scroll->horizontal = true;
    scroll->vertical = false;
    R(content).SetAnchors({0, 1}, {0, 1});
    R(content).SetPivot({0, 1});
    // The content is larger than the view both ways, so there is room to move vertically and only
    // the switched-off axis holds it.
    R(content).SetSizeDelta({900, 900});
    R(content).SetAnchoredPosition({0, 0});
    h.Frame();
    h.PressAt(*row);
    h.MoveBy({-100, 100}, 5);
    EXPECT_NEAR(R(content).anchoredPosition().x, -100.0f, 0.5f);
    // Compared exactly: not even a small part of the vertical drag may leak through, nor into the
    // glide below.
    EXPECT_EQ(R(content).anchoredPosition().y, 0.0f);
    h.Release();
    h.RunFor(1.0);  // the glide too
    EXPECT_LT(R(content).anchoredPosition().x, -100.0f);
    EXPECT_EQ(R(content).anchoredPosition().y, 0.0f);
}

TEST_F(ScrollTest, ElasticContentPulledPastItsEdgeSpringsBack) {
    h.PressAt(*row);
    h.MoveBy({0, -200}, 4);  // pulled down past the top
    float pulled = offset();
    EXPECT_LT(pulled, 0.0f);
    // The content lags behind the pointer once it is past its edge, so a pull of 200 moves it by
    // less than that.
    EXPECT_GT(pulled, -200.0f);  // with resistance
    h.Release();
    h.RunFor(1.0);
    EXPECT_NEAR(offset(), 0.0f, 0.5f);
}

TEST_F(ScrollTest, ClampedContentStopsAtItsEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    h.PressAt(*row);
    h.MoveBy({0, 2000}, 4);
    EXPECT_NEAR(offset(), 600.0f, 0.5f);
    h.Release();
    // The long drag left the pointer far above the view, and a scroll goes to whatever lies under
    // the pointer.
    h.MoveTo(test::Harness::ScreenPointOf(*view));
    // A negative scroll moves towards the end, where the content already is, so nothing changes.
    // The positive one below takes it back by 50, one unit for each unit scrolled.
    h.Scroll({0, -50});
    EXPECT_NEAR(offset(), 600.0f, 0.5f);
    h.Scroll({0, 50});
    EXPECT_NEAR(offset(), 550.0f, 0.5f);
}

TEST_F(ScrollTest, ReleasedContentGlidesAndSlowsDown) {
    h.PressAt(*row);
    h.MoveBy({0, 150}, 3);
    h.Release();
    float released = offset();
    EXPECT_GT(scroll->velocity.y, 0.0f);
    h.RunFor(0.2);
    float later = offset();
    EXPECT_GT(later, released);
    h.RunFor(5.0);
    // Exactly zero, not merely small: the movement comes to a definite end instead of fading for
    // ever.
    EXPECT_EQ(scroll->velocity.y, 0.0f);
}

TEST_F(ScrollTest, TweensMoveTheInterfaceAndDieWithIt) {
    // The target of 300 lies within the range of 0 to 600, so the scroll rect has no reason to
    // pull the content back while the tween moves it.
    Tween move = UITweens::AnchorPosY(R(content), 300, 0.5f).SetEase(Ease::Linear);
    h.RunFor(0.25);
    // Half the time gives half the way with linear easing. The tolerance allows for time advancing
    // in whole frames, and the end value is then met exactly.
    EXPECT_NEAR(offset(), 150, 5);
    h.RunFor(0.3);
    EXPECT_FLOAT_EQ(offset(), 300);
    auto* group = view->AddComponent<CanvasGroup>();
    Tween fade = UITweens::Fade(*group, 0.0f, 1.0f);
    // This takes the children along, so scroll, content, row and group must not be used
    // afterwards. Only the tween handle is asked, once frames have run without its target.
    DestroyImmediate(view);
    h.RunFor(1.1);
    EXPECT_FALSE(fade.IsActive());
}

}  // namespace
