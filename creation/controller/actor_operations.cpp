/*
 * Keeps three things in step: the scene's actor table, the actor objects on the stage and the
 * programs held by the block editor. The scene is asked of visit_ on each call, so nothing here
 * caches it. New actors, whether from a template or a copy, pass through Enter, which registers
 * them under their object's name. On a change of current actor the editor's programs are saved to
 * the old one first, then the new one's are loaded. Stacks are handled by recursion, one carried
 * actor at a time.
 */
#include "creation/controller/actor_operations.h"

#include <glm/geometric.hpp>

#include "creation/controller/story_compiler.h"
#include "creation/controller/visit_context.h"
#include "engine/core/guid.h"
#include "engine/core/log.h"
#include "engine/files/resources.h"
#include "engine/physics/collider.h"
#include "stage/actor/k_actor.h"
#include "stage/actor/k_actor_raycaster_handler.h"
#include "stage/helpers/engine_helper.h"
#include "stage/movement/k_actor_controller.h"
#include "stage/scene/k_scene.h"
#include "stage/scene/stage_markers.h"

namespace {

// The actor standing in kActor's own carrying point: the nearest actor below it.
KActor* CarriedBy(KActor& kActor) {
    // The search returns actors at every depth, kActor included. Starting from the parent object,
    // the nearest actor above must be kActor itself: in a stack A, B, C, asking for A skips C,
    // because C's holder leads to B.
    for (KActor* below : kActor.gameObject()->GetComponentsInChildren<KActor>(true)) {
        if (below == &kActor) continue;
        engine::GameObject* holder = below->transform().parentObject();
        if (holder && holder->GetComponentInParent<KActor>(true) == &kActor) return below;
    }
    return nullptr;
}

// The width a copy keeps free beside the stack it copies.
float StackWidth(const KActor& base) {
    // A capsule is preferred to a box, and its width is the diameter: radius 0.5 gives 1.0.
    // Without either collider the copy is set off by COPY_OFFSET alone.
    if (auto* capsule = base.GetComponent<engine::CapsuleCollider>()) return 2.0f * capsule->radius;
    if (auto* box = base.GetComponent<engine::BoxCollider>()) return box->size.x;
    return 0.0f;
}

}  // namespace

const KActorTable& ActorOperations::All() const {
    KScene* scene = visit_.scene();
    // noActors_ is a member so that a reference can be returned even without a scene.
    return scene ? scene->GetAllKActor() : noActors_;
}

KActor* ActorOperations::Current() const {
    KScene* scene = visit_.scene();
    return scene ? scene->GetCurrentKActor() : nullptr;
}

void ActorOperations::SetCurrent(KActor* actor) {
    KScene* scene = visit_.scene();
    // The object found under the id must be this very actor, so a new actor has to be in the table
    // before it can be made current. Null passes and clears the selection.
    if (actor && (!scene || scene->GetAllKActor().Find(actor->GetId()) != actor)) {
        engine::Log::Warning("can not find sprite");
        return;
    }
    // Has to precede the change of current actor: it writes to Current(), and later it would give
    // the old actor's programs to the new one.
    SaveCurrentKActorsBlockData();
    if (scene) scene->SetCurrentKActor(actor);
    visit_.editor().SelectFirstEvent();
    UpdateEventPanel(false);
}

void ActorOperations::SaveCurrentKActorsBlockData() {
    if (visit_.projectStatus() != ProjectStatus::EDITING) return;
    KActor* current = Current();
    // An actor already taken out of the table gets nothing written back.
    if (!current || !All().Contains(current->GetId())) return;
    current->eventsData = visit_.editor().ExportEvents();
}

void ActorOperations::UpdateEventPanel(bool recordPosition) {
    IBlockEditor& editor = visit_.editor();
    KActor* current = Current();
    if (!current || All().empty()) {
        editor.ClearEvents();
        editor.SetActorIcon(nullptr);
        visit_.status.SetWorkspaceBlocking(true);
        return;
    }
    std::vector<KEvent> events = current->ExportEventsData(false);
    // Zero or one program counts as having none to show, so the editor falls back to its two
    // starting tabs; from two on they are loaded.
    if (events.size() < 2)
        editor.ResetEvents();
    else
        editor.LoadEvents(events, recordPosition);
    editor.SetActorIcon(current);
    visit_.status.SetWorkspaceBlocking(false);
}

// Needs a scene, which both callers check beforehand. The name doubles as the table key, and
// SetCurrent later finds the actor by its id, so the two must agree.
KActor* ActorOperations::Enter(KActor& actor, const std::string& name, const glm::vec3& position,
                               const glm::vec3& scale, const glm::quat& rotation) {
    engine::Transform& place = actor.transform();
    actor.gameObject()->name = name;
    place.SetLocalScale(scale);
    place.SetLocalPosition(position);
    place.SetLocalRotation(rotation);
    // Copy reads this value back as the scale of a duplicate.
    if (KActorRaycasterHandler* touch = actor.GetRaycasterHandler()) touch->originScale = scale;
    actor.InitFaceAndMouthType(FaceType::Face::IDLE, FaceType::Mouth::IDLE);
    actor.RecordEditingData();
    visit_.scene()->allKActor.Set(name, &actor);
    return &actor;
}

KActor* ActorOperations::Create(const std::string& resName, const std::string& name,
                                const std::string& dressName, const glm::vec3& position,
                                const glm::vec3& scale, const glm::quat& rotation) {
    KScene* scene = visit_.scene();
    if (!scene || !scene->GetKActorPool()) {
        engine::Log::Error("No scene to place the actor {} in", name);
        return nullptr;
    }
    engine::GameObject* object = engine::Resources::InstantiateTemplate(
        "Prefab/IDE/" + resName, &scene->GetKActorPool()->transform());
    KActor* actor = object ? object->GetComponent<KActor>() : nullptr;
    if (!actor) {
        engine::Log::Error("No actor template {}", resName);
        // An instantiated object without a KActor would otherwise stay behind in the pool.
        if (object) engine::DestroyImmediate(object);
        return nullptr;
    }
    Enter(*actor, name, position, scale, rotation);
    actor->dressName = dressName;
    actor->prefabName = resName;
    return actor;
}

KActor* ActorOperations::Add(const std::string& resName, const std::string& name,
                             const std::string& dressName, const glm::vec3& position,
                             const glm::vec3& scale, const glm::quat& rotation) {
    KActor* actor = Create(resName, name, dressName, position, scale, rotation);
    // An empty dressName is a valid request for an undressed actor, so it is returned without a
    // warning.
    if (!actor || dressName.empty()) return actor;
    actor->SetSelectActorIcon(dressName);
    if (visit_.parts.dress)
        visit_.parts.dress(*actor, dressName);
    else
        engine::Log::Warning("Nothing dresses the actor {} as {}", name, dressName);
    return actor;
}

KActor* ActorOperations::CreateCopy(const KActor& original, const glm::vec3& position,
                                    const glm::vec3& scale, const glm::quat& rotation) {
    KScene* scene = visit_.scene();
    if (!scene || !scene->GetKActorPool()) return nullptr;
    // The clone brings along whatever original carries, and those actors still bear their
    // originals' ids until UpdateKActorsChildInfo renames them.
    engine::GameObject* object =
        engine::Instantiate(*original.gameObject(), &scene->GetKActorPool()->transform());
    KActor* copy = object->GetComponent<KActor>();
    Enter(*copy, engine::NewGuid(), position, scale, rotation);
    // While the source is still current, this also saves its programs from the editor, which Copy
    // relies on when it exports them afterwards.
    SetCurrent(copy);
    return copy;
}

void ActorOperations::Copy() {
    KActor* source = Current();
    if (All().empty() || !source) return;
    const int carried = Util::EngineHelper::GetChildCount(source);
    // The source itself is not in carried, hence >= and not >. With 28 actors and one carried, 29
    // passes and the scene ends at 30; with two carried, 30 is refused with a sound.
    if (static_cast<int>(All().size()) + carried >= KACTOR_LIMIT) {
        visit_.sounds().PlayEffect(3013);
        return;
    }
    // Measured from the bottom of the stack, so copying a carried actor also places the copy
    // beside the whole stack.
    KActor* base = Util::EngineHelper::GetRootKActor(source);
    const glm::vec3 position = base->transform().position() +
                               glm::vec3(StackWidth(*base) + KActor::COPY_OFFSET, 0.0f, 0.0f);
    // Upright: only the turn about the vertical is kept, as a unit quaternion.
    glm::quat rotation = source->transform().rotation();
    rotation.x = 0.0f;
    rotation.z = 0.0f;
    // For w = x = y = z = 0.5, w and y remain with length 0.707 and become 0.707 each, a quarter
    // turn about the vertical. If both are zero there is nothing to normalize, and no turn is
    // used.
    rotation = glm::length(rotation) > 0.0f ? glm::normalize(rotation) : glm::quat(1, 0, 0, 0);
    KActorRaycasterHandler* touch = source->GetRaycasterHandler();
    const glm::vec3 scale = touch ? touch->originScale : source->transform().localScale();

    KActor* copy = CreateCopy(*source, position, scale, rotation);
    if (!copy) return;
    // The copy stands on the ground whoever carried its source; what it
    // carries is linked to it anew.
    if (copy->kActorPointController) copy->kActorPointController->ClearAllActorInfo();
    // Enter recorded the copy before its carrying links were cleared, so it is recorded again.
    copy->RecordEditingData();
    if (CarriedBy(*copy)) UpdateKActorsChildInfo(*copy, false);
    copy->eventsData = source->ExportEventsData(true);
    visit_.controller.ShowInteractionPanel();
    // CreateCopy already filled the panel, but before the copy had received its source's programs.
    UpdateEventPanel(false);
    KActorController::Instance().SetPerformScale(copy);
    visit_.sounds().PlayEffect(3004);
}

// Works down the stack one carried actor per call and ends at the one that carries nothing. With
// onlyUpdate the links are renewed while ids, programs and table stay as they are.
void ActorOperations::UpdateKActorsChildInfo(KActor& kActor, bool onlyUpdate) {
    KActor* carried = CarriedBy(kActor);
    engine::Transform* point = carried ? carried->transform().parent() : nullptr;
    if (!point) return;
    if (carried->kActorPointController) carried->kActorPointController->ClearAllActorInfo();
    carried->SetParent(*point, true);
    if (!onlyUpdate) {
        // Still under its original's id: its programs are the original's.
        const KActor* original = All().Find(carried->GetId());
        carried->eventsData = original ? original->ExportEventsData(true) : std::vector<KEvent>{};
        // Renamed only after the lookup above, which needs the old id, and before the table entry
        // below, which under the old id would replace the original's.
        carried->gameObject()->name = engine::NewGuid();
        carried->RecordEditingData();
        visit_.scene()->allKActor.Set(carried->GetId(), carried);
    }
    UpdateKActorsChildInfo(*carried, onlyUpdate);
}

void ActorOperations::Remove(KActor& kActor) {
    KScene* scene = visit_.scene();
    if (!scene || All().empty()) return;
    const std::string id = kActor.GetId();
    // For the current actor the editor is emptied. Otherwise the editor holds the live programs of
    // the current actor, and its then-sections must go there too, or the next save would bring
    // them back.
    if (&kActor == Current())
        SetCurrent(nullptr);
    else
        visit_.editor().RemoveThenSections(id);
    // Hand-overs to it go from every program of the scene, not only the shown one.
    for (const auto& entry : All())
        if (KActor* other = entry.actor.get(); other && other != &kActor)
            StoryCompiler::RemoveThenSections(other->eventsData, id);
    // Carried actors hang below this object and would be destroyed with it, leaving their table
    // entries and the hand-overs to them behind. Each is therefore removed in full first.
    if (KActor* carried = Util::detail::ChildOf(&kActor)) Remove(*carried);
    // Read while the object still exists; the effect appears here after it is gone.
    const glm::vec3 lastPosition = kActor.transform().position();
    scene->allKActor.Remove(id);
    engine::DestroyImmediate(kActor.gameObject());
    if (engine::GameObject* boom = engine::Resources::InstantiateTemplate(BOOM_TEMPLATE))
        boom->transform().SetPosition(lastPosition);
}
