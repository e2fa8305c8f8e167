// The dress-up room on its own, by the harness's pointer: what opening it
// chooses, the tabs, the lists' rules for a second tap and for the entries
// that take parts off, and the gestures that turn the model.
#include "screens/dressup/dress_room.h"

#include <gtest/gtest.h>

#include "dressup/actor_dress_up_manager.h"
#include "dressup/dress_up_templates.h"
#include "engine/core/transform.h"
#include "engine/files/paths.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "screens/dressup/dress_categories.h"
#include "screens/dressup/dress_room_templates.h"
#include "screens/dressup/gesture_manager.h"
#include "screens/dressup/ui_custom_dress.h"
#include "stage/testing/stage_setup.h"
#include "tests/fixtures/real_time.h"
#include "tests/fixtures/temp_dir.h"

namespace {

class DressRoomTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Paths::SetDataDir(data.path());
        engine::Screen::SetResolution(1024, 768);
        stage_testing::SetUpStage();
        Zorvat::DressUP::RegisterDressUpTemplates();
        RegisterDressRoomTemplates();
        bool seeded = false;
        ActorDressUpManager::GetInstance()->InitData([&] { seeded = true; });
        ASSERT_TRUE(fixtures::RunFramesUntil(h, [&] { return seeded; }));
        h.engine().scenes().Register("DressUp",
                                     [](engine::Scene&) { dress_room::BuildDressRoom(); });
        h.LoadScene("DressUp");
        h.Frames(3);
        ASSERT_TRUE(room()->model);
    }
    void TearDown() override { engine::Paths::SetDataDir({}); }

    UIDressRoot* room() { return UIDressRoot::Instance(); }
    TabView& tabs() { return *engine::GameObject::FindObjectOfType<TabView>(); }
    engine::GameObject& Named(const std::string& name) {
        engine::GameObject* found = engine::GameObject::Find(name);
        EXPECT_TRUE(found) << name;
        return found ? *found : *room()->gameObject();
    }
    template <class C>
    C& List() {
        return *engine::GameObject::FindObjectOfType<C>(true);
    }
    template <class C>
    void Tap(int entry) {
        h.Tap(*List<C>().listMain->items.at(entry)->gameObject());
    }
    std::string Wears(const std::string& type) {
        engine::Transform* part = room()->model->transform().Find("kid_" + type);
        if (!part || !part->gameObject()->activeSelf()) return "";
        return part->gameObject()->GetComponent<engine::SkinnedMeshRenderer>()->meshName;
    }
    ActorDressUpManager& dresser() { return *ActorDressUpManager::GetInstance(); }

    fixtures::TempDir data;
    engine::test::Harness h;
};

TEST_F(DressRoomTest, OpeningChoosesTheFirstEntryOfEveryListOnTheFaceTab) {
    EXPECT_EQ(tabs().currentTabType, TabType::FACE);
    EXPECT_EQ(List<UIFace>().listMain->SelectedItem()->id, "FACE_SUIT_01");
    EXPECT_EQ(List<UIHair>().itemIds.front(), "HAIR_DEFAULT");
    EXPECT_EQ(List<UICloth>().itemIds.front(), "CLOTH_DEFAULT");
    EXPECT_EQ(dresser().currentFace, "FACE_01");
    EXPECT_EQ(dresser().currentMouth, "MOUTH_01");
    for (const char* part : {"hair", "shirt", "pant", "shoes", "headJewelry"})
        EXPECT_EQ(Wears(part), "") << part;
    // Entries are listed only while unlocked and visible: the seeded unlocks
    // give one hair besides the one that takes it off.
    EXPECT_EQ(List<UIHair>().itemIds, (std::vector<std::string>{"HAIR_DEFAULT", "HAIR_01"}));
    for (auto& tab : tabs().tabButtons)
        EXPECT_EQ(tab->selectImage->activeSelf(), tab->tabType == TabType::FACE);
}

TEST_F(DressRoomTest, EntriesDressAtOnceAndASecondTapChangesNothing) {
    h.Tap(Named("ClothTab"));
    EXPECT_EQ(tabs().currentTabType, TabType::CLOTH);
    EXPECT_TRUE(List<UICloth>().gameObject()->activeInHierarchy());
    EXPECT_FALSE(List<UIFace>().gameObject()->activeInHierarchy());
    Tap<UICloth>(1);
    EXPECT_EQ(Wears("shirt"), "Shirt_Tee");
    EXPECT_EQ(Wears("pant"), "Pant_Jeans");
    EXPECT_EQ(Wears("shoes"), "Shoes_Sneakers");

    // Tapped again, the chosen suit is not put on again: a part taken off by
    // hand stays off.
    dresser().ResetToDefaultItem("shirt");
    Tap<UICloth>(1);
    EXPECT_EQ(Wears("shirt"), "");
    // The entry that takes the clothes off puts nothing on.
    Tap<UICloth>(0);
    for (const char* part : {"shirt", "pant", "shoes"}) EXPECT_EQ(Wears(part), "") << part;
    EXPECT_EQ(dresser().GetCurrentActor().pant, "");

    // The tab already shown, tapped again, changes nothing.
    h.Tap(Named("ClothTab"));
    EXPECT_EQ(tabs().currentTabType, TabType::CLOTH);
    EXPECT_TRUE(List<UICloth>().gameObject()->activeInHierarchy());
}

TEST_F(DressRoomTest, ASlideOnTheBackgroundTurnsTheModelAndOneOnTheListDoesNot) {
    engine::Transform& holder = room()->modelParent->transform();
    struct Case {
        const char* what;
        glm::vec2 from;
        float dx;
        float turned;  // degrees about the vertical axis
    };
    const Case cases[] = {
        {"20 pixels right on the background", {300, 400}, 20, -10},
        {"40 pixels left on the background", {300, 400}, -40, 20},
        {"on the list, tagged to be ignored", {750, 400}, 60, 0},
        {"on the back button", {60, 718}, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        room()->ResetModelRotation();
        h.PressAt(c.from);
        h.MoveBy({c.dx, 0}, 4);
        h.Release();
        h.Frame();
        const glm::vec3 euler = glm::degrees(glm::eulerAngles(holder.localRotation()));
        const float turned = std::abs(euler.x) > 90.0f ? 180.0f - euler.y : euler.y;
        EXPECT_NEAR(turned, c.turned, 0.5f);
    }
    EXPECT_FALSE(GestureManager::GetInstance()->isTouching);
}

}  // namespace
