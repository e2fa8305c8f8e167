// A scene's actors: their fixed order, their saved records with programs and
// carrier links, a restore into a fresh scene, and the refusal of damaged records.
#include "stage/scene/k_scene.h"

#include <gmock/gmock.h>

#include "engine/core/guid.h"
#include "model/editor/xml_helper.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/movement/k_actor_point_controller.h"
#include "stage/testing/fake_game_controller.h"
#include "tests/stage/stage_fixture.h"

namespace {

using Zorvat::Def::ActorInfo;

// The children are optional: leaving the argument out gives an empty list, while std::nullopt
// gives no list at all, as the event blocks below have. Both forms have to survive serialization.
// Each call draws a new GUID.
BlockData Block(BlockKind kind, std::string type, ParamMap params,
                std::optional<std::vector<BlockData>> children = std::vector<BlockData>{}) {
    return BlockData{engine::NewGuid(),  kind, std::move(type), false, std::move(params),
                     std::move(children)};
}

// A program with a loop and a hand-over to `other`.
std::vector<KEvent> Programs(const std::string& other) {
    // The `wait` block is copied into both the loop and the "then" block, so the two copies carry
    // the same GUID.
    BlockData walk = Block(BlockKind::COMMON, "goTo", {{"TARGET", "(1.0, 0.0, 2.0)"}});
    BlockData wait = Block(BlockKind::COMMON, "wait", {{"WAIT_TIME", "Two"}});
    std::vector<BlockData> blocks{
        Block(BlockKind::EVENT, "onEnterScene", {}, std::nullopt),
        Block(BlockKind::SURROUNDING, "loop", {{"NUM", "3"}}, {{walk, wait}}),
        Block(BlockKind::THEN, "then", {{"target", other}}, {{wait}}),
    };
    // The first event holds three blocks with nesting, the second nothing but its own event block.
    // Actors given these programs therefore have exactly two events, the count the tests check
    // later.
    return {KEvent(KEventType::onEnterScene, std::nullopt, blocks, 4.5f),
            KEvent(KEventType::onActorClicked, std::nullopt,
                   {{Block(BlockKind::EVENT, "onActorClicked", {}, std::nullopt)}}, 0)};
}

// Scenes are put together by hand here, without the scene template: an object with a "KActorPool"
// child, and the scene's pool field set directly. Such a scene has no ground or sky set up by the
// fixture, so these tests keep to what concerns actors.
class KSceneTest : public StageFixture {
  protected:
    KScene* NewScene(const std::string& id) {
        engine::GameObject* object = engine::GameObject::Create(id);
        engine::GameObject* actors = engine::GameObject::Create("KActorPool");
        actors->transform().SetParent(&object->transform(), false);
        KScene* scene = object->AddComponent<KScene>();
        scene->kActorPool = actors;
        return scene;
    }

    // Actors are made by the controller under the scene's pool, as the creation screen does.
    KActor* Add(KScene& scene, stage_testing::FakeGameController& controller, const char* resName,
                const std::string& id, glm::vec3 at) {
        // The entry in the scene's actor map is written here under the same id the actor was made
        // with. Lookups by id and the saved records depend on that entry.
        KActor* actor =
            controller.AddKActor(resName, id, "", at, glm::vec3(1.0f), glm::quat(1, 0, 0, 0));
        scene.allKActor.Set(id, actor);
        return actor;
    }
};

TEST_F(KSceneTest, ASavedSceneRestoresEqualAndSavesAgainByteForByte) {
    KScene* scene = NewScene("scene-1");
    std::string saved;
    std::vector<ActorInfo> records;
    {
        // This scope ends the first controller before one for the restored scene is made. The
        // records are declared outside it, since they are all that the restore gets.
        stage_testing::FakeGameController controller(scene->GetKActorPool());
        KActor* kid = Add(*scene, controller, "KBody", "kid", {1, 0, 2});
        KActor* bird = Add(*scene, controller, "Bird", "bird", {-2, 0, 1});
        KActor* box = Add(*scene, controller, "Box", "box", {3, 0, -1});
        // A turn of 60 degrees keeps the rotation comparison below from being one of identity with
        // identity. The programs of the kid and the bird name each other as hand-over target, so
        // whichever is restored first refers to an actor that comes later.
        kid->transform().SetLocalEulerAngles({0, 60, 0});
        kid->eventsData = Programs("bird");
        bird->eventsData = Programs("kid");
        box->GetRaycasterHandler()->SetOriginScale(glm::vec3(1.0f));
        box->SetParent(kid->kActorPointController->parentActorInfo.point->transform(), false);
        box->GetRaycasterHandler()->SetIsBeingPlace(true);
        records = scene->GetAllActorsInfo();
    }
    ASSERT_EQ(records.size(), 3u);
    // The box was added last but is saved second. Under the pool the kid is at place 0 and the
    // bird at place 1, while the box is at place 0 in the kid's point. It ties with the kid,
    // follows it, and comes before the bird: kid, box, bird.
    const ActorInfo& carried = records[1];
    EXPECT_EQ(carried.name, "box") << "first in its carrier's point, it ties with the first actor";
    EXPECT_EQ(carried.parent, "kid");
    EXPECT_FALSE(carried.parentPoint.empty());
    for (const ActorInfo& record : records) saved += record.blockEvents;

    KScene* restored = NewScene("scene-2");
    // Each test that calls LoadActors first makes a controller for the pool of the scene being
    // loaded. Keep that order when adding a test.
    stage_testing::FakeGameController controller(restored->GetKActorPool());
    restored->LoadActors(records);
    ASSERT_EQ(restored->GetAllKActor().size(), 3u);
    KActor* kid = restored->GetAllKActor().Find("kid");
    KActor* box = restored->GetAllKActor().Find("box");
    ASSERT_TRUE(kid && box);
    // Programs are looked up by id, not by position, so this check holds whatever the order of the
    // restored actors. The order itself is checked by the second save below.
    for (const ActorInfo& record : records)
        EXPECT_EQ(restored->GetAllKActor().Find(record.name)->eventsData,
                  XmlHelper<std::vector<KEvent>>::DeSerializer(record.blockEvents));
    EXPECT_EQ(kid->eventsData.size(), 2u);
    // The record holds its carrier as a name. After the restore that must have become a link to
    // the new kid in this scene.
    EXPECT_EQ(box->GetParentInfo().kActor.get(), kid);
    EXPECT_TRUE(box->GetRaycasterHandler()->GetIsBeingPlace());
    const std::vector<ActorInfo> again = restored->GetAllActorsInfo();
    ASSERT_EQ(again.size(), records.size());
    // Comparing index by index also proves that the restored scene saves its actors in the same
    // order. Position and rotation get a small tolerance because they pass through floating-point
    // transforms; names, links, the flag and the program text must match exactly.
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(records[i].name);
        EXPECT_EQ(again[i].name, records[i].name);
        EXPECT_EQ(again[i].resName, records[i].resName);
        EXPECT_EQ(again[i].parent, records[i].parent);
        EXPECT_EQ(again[i].parentPoint, records[i].parentPoint);
        EXPECT_EQ(again[i].isBeingPlace, records[i].isBeingPlace);
        EXPECT_NEAR(glm::distance(again[i].position, records[i].position), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(again[i].rotation, records[i].rotation), 0.0f, 1e-3f);
        EXPECT_EQ(again[i].blockEvents, records[i].blockEvents)
            << "programs saved again byte for byte";
    }
    EXPECT_EQ(XmlHelper<std::vector<KEvent>>::DeSerializer(again[0].blockEvents),
              XmlHelper<std::vector<KEvent>>::DeSerializer(records[0].blockEvents));
}

// One way to spoil a good record, with the text the error must contain. The damage is a plain
// function pointer, so the lambdas given for it cannot capture anything. The actor text is the
// quoted id and needs replacing only where the damage changes the name. gtest finds PrintTo and
// shows the case by name instead of its raw bytes.
struct DamagedCase {
    const char* name;
    void (*damage)(ActorInfo&);
    const char* message;
    const char* actor = "\"bad\"";  // how the error names the actor
    friend void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }
};

class DamagedRecordTest : public KSceneTest, public ::testing::WithParamInterface<DamagedCase> {};

// The good record stands before the bad one, so a load that makes actors as it goes has one to
// take back. Starting from one standing actor, a leftover "good" would give a count of 2, and a
// full load 3; the test demands 1 in both the map and the pool.
TEST_P(DamagedRecordTest, FailsNamingTheActorAndLeavesTheSceneAsItWas) {
    // A template that exists but builds no actor.
    engine::Resources::RegisterTemplate("Prefab/IDE/Hollow",
                                        [] { return engine::GameObject::Create("hollow"); });
    KScene* scene = NewScene("scene");
    stage_testing::FakeGameController controller(scene->GetKActorPool());
    Add(*scene, controller, "Box", "standing", {0, 0, 0});
    // An empty event list is serialized rather than leaving the text empty, so the record is valid
    // in itself and the damage is the only reason for a refusal.
    ActorInfo good{.name = "good",
                   .resName = "Bird",
                   .scale = glm::vec3(1.0f),
                   .blockEvents = XmlHelper<std::vector<KEvent>>::Serialize({})};
    ActorInfo bad = good;
    bad.name = "bad";
    GetParam().damage(bad);
    try {
        scene->LoadActors({good, bad});
        // ADD_FAILURE records the failure without leaving the test, so the counts after the catch
        // are still checked. An exception of another type is not caught here and fails the test
        // through gtest.
        ADD_FAILURE() << "the damaged record was loaded";
    } catch (const SceneLoadError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().actor));
        EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().message));
    }
    EXPECT_EQ(scene->GetAllKActor().size(), 1u);
    EXPECT_EQ(scene->GetKActorPool()->transform().childCount(), 1);
}

// The last argument makes each test's name from its case, so a case name must be unique and hold
// only letters and digits. "Hollow" is the template registered in the test body, and "IdTaken"
// reuses the id of the actor already standing there, hence its own actor text.
INSTANTIATE_TEST_SUITE_P(
    Stage, DamagedRecordTest,
    ::testing::Values(
        DamagedCase{"TemplateClimbsOut", [](ActorInfo& a) { a.resName = "../Box"; },
                    "not a plain name"},
        DamagedCase{"TemplateIsAPath", [](ActorInfo& a) { a.resName = "/etc/passwd"; },
                    "not a plain name"},
        DamagedCase{"TemplateMissing", [](ActorInfo& a) { a.resName = "Dragon"; },
                    "no actor template"},
        DamagedCase{"TemplateBuildsNoActor", [](ActorInfo& a) { a.resName = "Hollow"; },
                    "built no actor"},
        DamagedCase{"DressIsAPath", [](ActorInfo& a) { a.dressName = "a\\b"; }, "dress"},
        DamagedCase{"ProgramsDamaged",
                    [](ActorInfo& a) { a.blockEvents = "<ArrayOfKEvent><KEvent>"; },
                    "programs are damaged"},
        DamagedCase{"IdTaken", [](ActorInfo& a) { a.name = "standing"; }, "same id",
                    "\"standing\""}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty carrier means the actor stands free. The error is expected to name the member of the
// ring that comes first in the list. For c, a, b, where c is on a, a on b and b on c, that is "c"
// with carrier "a", even though "good" is listed ahead of it. The harmless "good" must not be made
// either, so the counts stay at 1.
TEST_F(KSceneTest, RecordsWhoseCarriersComeBackToThemAreRefusedBeforeAnyActorIsMade) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> carriers;  // actor, its carrier
        const char* message;
    };
    const Case cases[] = {
        {"carries itself",
         {{"good", ""}, {"a", "a"}},
         "actor \"a\" cannot be restored: it is "
         "carried by itself"},
        {"two carry each other",
         {{"a", "b"}, {"b", "a"}},
         "\"a\" cannot be restored: its carrier "
         "\"b\" is carried by it"},
        {"a ring of three",
         {{"good", ""}, {"c", "a"}, {"a", "b"}, {"b", "c"}},
         "\"c\" cannot be restored: its carrier \"a\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KScene* scene = NewScene("scene");
        stage_testing::FakeGameController controller(scene->GetKActorPool());
        Add(*scene, controller, "Box", "standing", {0, 0, 0});
        std::vector<ActorInfo> records;
        for (const auto& [name, carrier] : c.carriers)
            records.push_back({.name = name,
                               .resName = "Box",
                               .scale = glm::vec3(1.0f),
                               .blockEvents = XmlHelper<std::vector<KEvent>>::Serialize({}),
                               .parent = carrier,
                               .parentPoint = "Point"});
        try {
            scene->LoadActors(records);
            ADD_FAILURE() << "the records were loaded";
        } catch (const SceneLoadError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
        }
        EXPECT_EQ(scene->GetAllKActor().size(), 1u);
        EXPECT_EQ(scene->GetKActorPool()->transform().childCount(), 1);
    }
}

// A lost carrier is no damaged record: the load goes through, the fault is logged as an error, and
// the actor is kept. The first case names an actor that does not exist, the second an existing one
// without such a point.
TEST_F(KSceneTest, ARecordWhoseCarrierOrPointIsNotThereIsRestoredStandingFree) {
    struct Case {
        const char* carrier;
        const char* point;
        const char* logged;
    };
    for (const Case& c : {Case{"nobody", "Point", "can not find kActors parent"},
                          Case{"kid", "nowhere", "kid has no carrying point \"nowhere\""}}) {
        SCOPED_TRACE(c.logged);
        // Without this, a message logged in the first round would still be there in the second.
        h.ClearLog();
        KScene* scene = NewScene("scene");
        stage_testing::FakeGameController controller(scene->GetKActorPool());
        ActorInfo kid{.name = "kid",
                      .resName = "KBody",
                      .scale = glm::vec3(1.0f),
                      .blockEvents = XmlHelper<std::vector<KEvent>>::Serialize({})};
        ActorInfo box = kid;
        box.name = "box";
        box.resName = "Box";
        box.parent = c.carrier;
        box.parentPoint = c.point;
        scene->LoadActors({kid, box});
        KActor* restored = scene->GetAllKActor().Find("box");
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(restored->GetParentInfo().kActor.get(), nullptr);
        // Standing free means being a direct child of the pool. The kid is checked too, since a
        // half-made link could leave it holding a child that does not know its carrier.
        EXPECT_EQ(restored->transform().parent(), &scene->GetKActorPool()->transform());
        EXPECT_EQ(
            scene->GetAllKActor().Find("kid")->kActorPointController->childActorInfo.kActor.get(),
            nullptr);
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, c.logged));
    }
}

TEST_F(KSceneTest, CopiedActorsAreNewAndPointIntoThemselves) {
    KScene* scene = NewScene("scene-1");
    stage_testing::FakeGameController controller(scene->GetKActorPool());
    KActor* kid = Add(*scene, controller, "KBody", "kid", {1, 0, 2});
    KActor* box = Add(*scene, controller, "Box", "box", {3, 0, -1});
    kid->eventsData = Programs("box");
    box->GetRaycasterHandler()->SetOriginScale(glm::vec3(1.0f));
    box->SetParent(kid->kActorPointController->parentActorInfo.point->transform(), false);
    // The box is selected before the copying, so that the test can see the selection carried over
    // to its copy.
    controller.SetCurrentKActor(box);

    KScene* copied = NewScene("scene-2");
    copied->CopyKActors(*scene->GetKActorPool());
    ASSERT_EQ(copied->GetAllKActor().size(), 2u);
    KActor* kidCopy = nullptr;
    // The copies have new ids, 36 characters long as 32 hex digits and 4 hyphens, so they cannot
    // be found as "kid" or "box". The kid's copy is recognised by its prefab name, which the box
    // does not share. Programs are not copied: the lists must be empty although the source kid has
    // two events.
    for (const auto& entry : copied->GetAllKActor()) {
        EXPECT_EQ(entry.id.size(), 36u) << "a new GUID id";
        EXPECT_TRUE(entry.actor->eventsData.empty());
        if (entry.actor->prefabName == kid->prefabName) kidCopy = entry.actor.get();
    }
    ASSERT_NE(kidCopy, nullptr);
    KActor* boxCopy = copied->GetCurrentKActor();
    ASSERT_NE(boxCopy, nullptr) << "the copy of the selected actor is selected";
    EXPECT_NE(boxCopy, box);
    // The stack is copied in place; linking it anew is the creation screen's
    // UpdateKActorsChildInfo, which the test double leaves out.
    EXPECT_TRUE(boxCopy->transform().IsChildOf(kidCopy->transform()));

    // Climbs from the part through its parents and succeeds on meeting the owner, which also
    // counts as a part of itself. A reference still pointing into the source actor climbs to
    // another root and gives false.
    auto inCopy = [&](const engine::GameObject* part, const KActor& owner) {
        for (const engine::Transform* t = &part->transform(); t; t = t->parent())
            if (t == &owner.transform()) return true;
        return false;
    };
    EXPECT_TRUE(inCopy(kidCopy->kActorPointController->gameObject(), *kidCopy));
    EXPECT_TRUE(inCopy(kidCopy->centerPoint.get(), *kidCopy));
    EXPECT_TRUE(inCopy(kidCopy->topPoint.get(), *kidCopy));
    EXPECT_TRUE(inCopy(kidCopy->animator->mainAnimator->gameObject(), *kidCopy));
    EXPECT_EQ(kidCopy->GetRaycasterHandler()->kActor.get(), kidCopy);
    for (const auto& mesh : kidCopy->skinnedMeshRenderers)
        EXPECT_TRUE(inCopy(mesh->gameObject(), *kidCopy));

    // The position is held by value before the copy's centre point is moved. If both actors shared
    // that object, the kid's centre would move with it.
    const glm::vec3 before = kid->GetCenterPoint();
    kidCopy->centerPoint->transform().SetLocalPosition({0, 5, 0});
    EXPECT_EQ(kid->GetCenterPoint(), before) << "changing the copy leaves the original";
    EXPECT_EQ(box->GetParentInfo().kActor.get(), kid);
    EXPECT_EQ(kid->eventsData.size(), 2u);
}

// The first call makes a valid choice, and the two after it, an unknown id and an empty one, must
// neither clear nor change it.
TEST_F(KSceneTest, SelectingAnIdTheSceneDoesNotHoldKeepsTheCurrentActor) {
    KScene* scene = NewScene("scene");
    stage_testing::FakeGameController controller(scene->GetKActorPool());
    KActor* box = Add(*scene, controller, "Box", "box", {0, 0, 0});
    scene->SetCurrentKActor(std::string("box"));
    scene->SetCurrentKActor(std::string("nobody"));
    scene->SetCurrentKActor(std::string(""));
    EXPECT_EQ(scene->GetCurrentKActor(), box);
}

// Two actors are used so that the lock and its release are seen to reach more than the first one
// in the scene.
TEST_F(KSceneTest, ActorsCannotBeDraggedDuringARunAndCanAfterTheReset) {
    KScene* scene = NewScene("scene");
    stage_testing::FakeGameController controller(scene->GetKActorPool());
    KActor* box = Add(*scene, controller, "Box", "box", {0, 0, 0});
    KActor* bird = Add(*scene, controller, "Bird", "bird", {2, 0, 0});
    scene->EnterRunning();
    EXPECT_FALSE(box->GetRaycasterHandler()->draggable);
    EXPECT_FALSE(bird->GetRaycasterHandler()->draggable);
    scene->Reset();
    EXPECT_TRUE(box->GetRaycasterHandler()->draggable);
    EXPECT_TRUE(bird->GetRaycasterHandler()->draggable);
}

// Both kinds of slash are refused wherever they stand, and so are the empty name and the names
// made of dots alone. A dot or a space inside a name is allowed, as "my sky.v2" shows.
TEST_F(KSceneTest, NamesThatAreNotPlainNamesAreRefused) {
    for (const char* name : {"", ".", "..", "a/b", "..\\x", "/abs"})
        EXPECT_FALSE(IsPlainResourceName(name)) << name;
    for (const char* name : {"Grass", "Day", "my sky.v2"})
        EXPECT_TRUE(IsPlainResourceName(name)) << name;
}

}  // namespace
