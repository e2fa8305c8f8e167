// What lies under a point: canvases in their order, groups that let hits
// through, masks, and colliders seen through a camera.
#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class HitTest : public test::UITest {
  protected:
    // The background fills the whole screen, so it turns up wherever its raycast target is on and
    // nothing filters it. It also shows that a hit in front does not hide those behind it.
    HitTest() {
        root = MakeCanvas("Root");
        background = MakeImage(*root->gameObject(), "Background", {0, 0}, {1024, 768});
    }
    // A nested canvas with its own order and, when asked, its own raycaster.
    GameObject* Nested(GameObject& parent, const std::string& name, bool overrides, int order,
                       bool raycaster) {
        // The nested object has no graphic of its own, so its name never appears among the hits;
        // only the images put into it do.
        GameObject* o = MakeRect(parent, name, {0, 0}, {400, 400});
        Canvas* c = o->AddComponent<Canvas>();
        c->overrideSorting = overrides;
        c->sortingOrder = order;
        if (raycaster) o->AddComponent<GraphicRaycaster>();
        return o;
    }
    Canvas* root;
    GameObject* background;
};

TEST_F(HitTest, LaterSiblingsLieInFront) {
    MakeImage(*background, "A", {0, 0}, {100, 100});
    MakeImage(*background, "B", {50, 0}, {100, 100});
    // A covers x 462 to 562 and B 512 to 612. The point at 537 lies in both, the one at 472 in A
    // alone.
    EXPECT_THAT(HitsAt({512 + 25, 384}), ElementsAre("B", "A", "Background"));
    EXPECT_THAT(HitsAt({512 - 40, 384}), ElementsAre("A", "Background"));
}

TEST_F(HitTest, AnOverridingCanvasSortsByItsOrderAnywhereInTheTree) {
    // A popup at 30000 over a catcher at 29999, both made before a later sibling.
    GameObject* popup = Nested(*background, "Popup", true, 30000, true);
    MakeImage(*popup, "PopupImage", {0, 0}, {100, 100});
    GameObject* catcher = Nested(*background, "Catcher", true, 29999, true);
    RectTransform::Of(*catcher)->StretchOverParent();
    // Fully transparent, yet it still takes hits: alpha plays no part in what lies under a point.
    catcher->AddComponent<Image>()->color = glm::vec4(0.0f);
    MakeImage(*background, "Later", {0, 0}, {300, 300});
    // Going by the tree alone, Later would come first. The override lifts both canvases above
    // everything drawn by the root, which has order 0, and 30000 puts the popup above the catcher.
    EXPECT_THAT(HitsAt({512, 384}), ElementsAre("PopupImage", "Catcher", "Later", "Background"));
}

TEST_F(HitTest, ANestedCanvasThatDoesNotOverrideKeepsItsPlace) {
    // Without the override the order of 99999 is ignored and the canvas stays where its siblings
    // put it. If the number counted, InInner would come before Later.
    GameObject* inner = Nested(*background, "Inner", false, 99999, true);
    MakeImage(*inner, "InInner", {0, 0}, {100, 100});
    MakeImage(*background, "Later", {0, 0}, {100, 100});
    EXPECT_THAT(HitsAt({512, 384}), ElementsAre("Later", "InInner", "Background"));
}

TEST_F(HitTest, GraphicsOfACanvasWithoutRaycasterTakeNoHits) {
    // The root's raycaster covers only the graphics of its own canvas and does not stand in for
    // the nested one, although that lies inside its tree.
    GameObject* inner = Nested(*background, "Inner", true, 5, false);
    MakeImage(*inner, "Unreachable", {0, 0}, {100, 100});
    EXPECT_THAT(HitsAt({512, 384}), ElementsAre("Background"));
}

TEST_F(HitTest, RootCanvasesSortByTheirOrder) {
    Canvas* top = MakeCanvas("Top", 10);
    MakeImage(*top->gameObject(), "OnTop", {0, 0}, {100, 100});
    Canvas* below = MakeCanvas("Below", -10);
    MakeImage(*below->gameObject(), "Beneath", {0, 0}, {100, 100});
    // Beneath was created last but has the lowest order (-10 against 0 and 10), so order decides
    // between roots and creation does not.
    EXPECT_THAT(HitsAt({512, 384}), ElementsAre("OnTop", "Background", "Beneath"));
}

struct GroupCase {
    const char* name;
    bool blocksRaycasts;
    bool ignoreParentGroups;  // of an inner group that blocks
    std::vector<std::string> hits;
};

class CanvasGroupHitTest : public HitTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupHitTest, GroupsThatDoNotBlockLetHitsThrough) {
    // When the panel does not block, Inner drops out as well, though its own group blocks: the
    // groups above it count too. Ignoring the parent groups brings back Inner alone, and Panel
    // still lets the hit through.
    const GroupCase& c = GetParam();
    GameObject* panel = MakeImage(*background, "Panel", {0, 0}, {300, 300});
    panel->AddComponent<CanvasGroup>()->blocksRaycasts = c.blocksRaycasts;
    GameObject* inner = MakeImage(*panel, "Inner", {0, 0}, {100, 100});
    inner->AddComponent<CanvasGroup>()->ignoreParentGroups = c.ignoreParentGroups;
    EXPECT_EQ(HitsAt({512, 384}), c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, CanvasGroupHitTest,
    ::testing::Values(GroupCase{"blocking", true, false, {"Inner", "Panel", "Background"}},
                      GroupCase{"passing", false, false, {"Background"}},
                      GroupCase{"innerIgnoresParent", false, true, {"Inner", "Background"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitTest, OffTargetsInactiveObjectsAndMasksTakeNoHits) {
    MakeImage(*background, "Off", {0, 0}, {100, 100})->GetComponent<Image>()->raycastTarget = false;
    MakeImage(*background, "Hidden", {0, 0}, {100, 100})->SetActive(false);
    GameObject* mask = MakeRect(*background, "Mask", {0, 0}, {100, 100});
    mask->AddComponent<RectMask2D>();
    MakeImage(*mask, "Clipped", {0, 0}, {400, 100});
    EXPECT_THAT(HitsAt({512, 384}), ElementsAre("Clipped", "Background"));
    // Clipped reaches from x 312 to 712, so the point at 662 lies within its rectangle and only
    // the mask keeps it out.
    EXPECT_THAT(HitsAt({512 + 150, 384}), ElementsAre("Background"));  // outside the mask
    // The mask spans 462 to 562: its left edge is inside, its right edge is the next column's.
    EXPECT_THAT(HitsAt({462, 384}), ElementsAre("Clipped", "Background"));
    // The half pixel matters: if the point were rounded up to 562 it would fall outside the mask.
    EXPECT_THAT(HitsAt({561.5f, 384}), ElementsAre("Clipped", "Background"));
    EXPECT_THAT(HitsAt({562, 384}), ElementsAre("Background"));
}

TEST_F(HitTest, CollidersAreHitThroughACameraBehindTheInterface) {
    // Otherwise the full-screen background would come first in the list and take the tap meant for
    // the collider.
    background->GetComponent<Image>()->raycastTarget = false;
    GameObject* cameraObject = GameObject::Create("StageCamera");
    cameraObject->transform().SetLocalPosition(glm::vec3(0, 0, -10));
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<PhysicsRaycaster>();
    GameObject* near = GameObject::Create("Near");
    near->AddComponent<BoxCollider>();
    GameObject* far = GameObject::Create("Far");
    far->transform().SetLocalPosition(glm::vec3(0, 0, 5));
    far->AddComponent<BoxCollider>();
    MakeImage(*background, "Button", {300, 0}, {100, 100});
    // The camera stands at z -10 and looks along +z through the middle of the screen. Both boxes
    // lie on that line, 10 and 15 away at their centres, and the nearer one comes first.
    EXPECT_THAT(HitsAt({512, 384}), ElementsAre("Near", "Far"));
    EXPECT_THAT(HitsAt({512 + 300, 384}), ElementsAre("Button"));
    // A tap on the stage reaches the collider's handlers.
    Record(*near);
    h.Tap({512, 384});
    EXPECT_EQ(events.back(), "Near:click");
}

TEST_F(HitTest, CameraCanvasesAreHitThroughTheirCamera) {
    GameObject* cameraObject = GameObject::Create("UICamera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.84f;
    camera->depth = 5;
    Canvas* canvas = MakeCanvas("CameraCanvas", 0);
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Ref<Camera>(camera);
    canvas->planeDistance = 10;
    GameObject* right = MakeImage(*canvas->gameObject(), "Right", {0, 0}, {100, 100});
    // Anchored to the middle of the right edge with its centre 50 to the left, the image covers x
    // 924 to 1024. The point at 974 is its centre, and the one at 874 misses it. This holds only
    // if the canvas fills the whole view of the camera.
    RectTransform::Of(*right)->SetAnchors({1, 0.5f}, {1, 0.5f});
    RectTransform::Of(*right)->SetAnchoredPosition({-50, 0});
    // Overlays lie in front of every camera.
    EXPECT_THAT(HitsAt({1024 - 50, 384}), ElementsAre("Background", "Right"));
    background->SetActive(false);
    EXPECT_THAT(HitsAt({1024 - 50, 384}), ElementsAre("Right"));
    EXPECT_THAT(HitsAt({1024 - 150, 384}), IsEmpty());
    // The way back: the centre is projected through the canvas's camera to a screen point, which
    // must agree with the hits above.
    glm::vec2 centre = test::Harness::ScreenPointOf(*right);
    EXPECT_NEAR(centre.x, 1024 - 50, 0.01f);
    EXPECT_NEAR(centre.y, 384, 0.01f);
}

}  // namespace
