// The interactive course's row: only the cards in view are made, a card
// leaving the view is handed to the item coming in and shows that item alone;
// a selection scrolls in 0.35 s, easing out; each card holds the pose of its
// place; the list's background spans the screen's width.
#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "framework/ui/screen_widgets.h"
#include "screens/lobby/ui_interactive_lesson_list_page.h"
#include "tests/screens/lobby_fixture.h"

namespace {

using namespace lobby_testing;
using InteractiveLessonListPage::BackgroundHandler;
using InteractiveLessonListPage::Cell;
using InteractiveLessonListPage::ItemData;
using InteractiveLessonListPage::ScrollView;
using lessons::LessonState;

class InteractiveRowTest : public LobbyFixture {
  protected:
    // The page's row showing ten lessons: the first unlocked, the odd ones done.
    ScrollView& Row() {
        auto* list = UIPageManager::Instance().ShowPage<UIInteractiveLessonListPage>();
        EXPECT_TRUE(fixtures::RunFramesUntil(h, [&] {
            return list->scrollView && !list->scrollView->items.empty();
        })) << Log();
        ScrollView& row = *list->scrollView;
        std::vector<ItemData> items;
        for (int i = 0; i < 10; ++i) {
            const LessonState state = i == 0       ? LessonState::Unlocked
                                      : i % 2 == 1 ? LessonState::Completed
                                                   : LessonState::Locked;
            items.push_back(
                {"L" + std::to_string(i), "P", "Lesson " + std::to_string(i), state, i + 1, 0, ""});
        }
        row.UpdateData(items);
        h.Frames(2);
        return row;
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-6; t += 0.05) h.Frame(0.05);
    }
    static float X(Cell& cell) { return cell.gameObject()->transform().localPosition().x; }
    static float Scale(Cell& cell) { return cell.gameObject()->transform().localScale().x; }
};

TEST_F(InteractiveRowTest, ACardHandedToAnotherLessonShowsThatLessonAlone) {
    ScrollView& row = Row();
    ASSERT_EQ(row.context.SelectedIndex, 0);
    ASSERT_EQ(row.cells.size(), 4u);  // items 0 to 3 are within the view
    const std::vector<engine::Ref<Cell>> madeFirst = row.cells;
    Cell* first = row.CellOf(0);
    ASSERT_TRUE(first && first->lessonUnlockedSpine);
    EXPECT_TRUE(first->lessonUnlockedSpine->gameObject()->activeSelf());

    row.SelectCell(8, false);
    Run(0.5);
    EXPECT_EQ(row.context.SelectedIndex, 8);
    EXPECT_LE(row.cells.size(), 7u);  // the view holds seven at most
    EXPECT_EQ(row.CellOf(0), nullptr);
    for (auto& cell : row.cells) {
        if (!cell->gameObject()->activeSelf()) continue;
        const ItemData& item = row.items[cell->index];
        EXPECT_EQ(cell->title->text, item.title);
        EXPECT_EQ(cell->lessonId, item.lessonId);
        EXPECT_EQ(cell->state, item.state);
        EXPECT_EQ(cell->lockerMask->color, Cell::MaskColour(item.state));
        // Nothing of an earlier lesson's animations stays on a locked card.
        if (item.state == LessonState::Locked) {
            EXPECT_FALSE(cell->lessonUnlockedSpine->gameObject()->activeSelf()) << item.title;
        }
    }
    int handedOn = 0;
    for (auto& cell : madeFirst)
        if (cell->gameObject()->activeSelf() && cell->index >= 5) ++handedOn;
    EXPECT_GE(handedOn, 1) << "the first cards show lessons now in view";
}

TEST_F(InteractiveRowTest, ASelectionScrollsThereIn035SecondsEasingOut) {
    ScrollView& row = Row();
    row.SelectCell(3, false);
    EXPECT_EQ(row.context.SelectedIndex, 3);  // chosen at once, reached later
    Run(0.2);
    const float early = row.scroller->position();
    // An even glide would be at most 3 x 0.2 / 0.35 = 1.7 by now.
    EXPECT_GT(early, 2.2f);
    EXPECT_LT(early, 3.0f);
    Run(0.2);
    EXPECT_FLOAT_EQ(row.scroller->position(), 3.0f);

    // Each card holds the pose of its place: the centred one at full size, its
    // neighbours a card and a gap away at 0.8.
    Cell* centre = row.CellOf(3);
    Cell* left = row.CellOf(2);
    Cell* right = row.CellOf(4);
    ASSERT_TRUE(centre && left && right);
    EXPECT_NEAR(X(*centre), 0.0f, 0.01f);
    EXPECT_NEAR(Scale(*centre), 1.0f, 1e-4f);
    EXPECT_NEAR(X(*left), -490.0f, 0.01f);
    EXPECT_NEAR(X(*right), 490.0f, 0.01f);
    EXPECT_NEAR(Scale(*left), 0.8f, 1e-4f);
    EXPECT_NEAR(centre->currentPosition, 0.5f, 1e-5f);

    row.SelectCell(3, false);   // the selected card again: nothing moves
    row.SelectCell(10, false);  // out of range
    Run(0.1);
    EXPECT_FLOAT_EQ(row.scroller->position(), 3.0f);
    EXPECT_EQ(row.context.SelectedIndex, 3);
}

TEST_F(InteractiveRowTest, TheBackgroundSpansTheScreenWidthAndKeepsItsProportions) {
    struct Case {
        int width, height;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {1024, 768, {1024, 768}},
        {1600, 900, {1600, 1200}},
        {2400, 1080, {2400, 1800}},
        {768, 1024, {400, 300}},  // a screen higher than wide keeps the picture's size
    };
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        engine::RectTransform* root = screen_widgets::Stretch("Root", nullptr);
        root->gameObject()->AddComponent<engine::Canvas>();
        engine::RectTransform* bg =
            screen_widgets::Rect("Bg", root, {0.5f, 0.5f}, {0, 0}, {400, 300});
        bg->gameObject()->AddComponent<BackgroundHandler>()->rect = bg;
        h.Frames(2);
        EXPECT_NEAR(bg->sizeDelta().x, c.expected.x, 0.01f) << c.width << "x" << c.height;
        EXPECT_NEAR(bg->sizeDelta().y, c.expected.y, 0.01f) << c.width << "x" << c.height;
        engine::DestroyImmediate(root->gameObject());
    }
}

}  // namespace
