/*
 * Sets a stage for throws and records which blocks start and stop on it, so that tests can ask
 * when something happened and to whom. The runtime's event bus calls the log, which stamps each
 * event with the step counter of the fixture and appends it; the lookups then search those entries
 * from the oldest on. SetUp attaches the log before any program is started, so a run is recorded
 * from its first block.
 */
#include "tests/blocks/throw_fixture.h"

#include "runtime/event_bus.h"
#include "stage/actor/k_actor_animator.h"
#include "stage/actor/k_actor_state_extends.h"

namespace blocks_test {

// shared_from_this needs a shared_ptr to own the log already and throws otherwise, so this cannot
// be called from the constructor.
void BlockLog::ListenTo(HeartMember::EventBus& bus) {
    auto self = shared_from_this();
    bus.stepStart.AddListener({self, &BlockLog::OnStart});
    bus.stepStop.AddListener({self, &BlockLog::OnStop});
}

void BlockLog::OnStart(HeartMember::Event<HeartStruct::StepStartArgs>&,
                       const HeartStruct::StepStartArgs& args) {
    entries_.push_back({step_, true, args.currBlock.type, args.entityId, args.expectedLifeTime,
                        args.currBlock.blockParams});
}

void BlockLog::OnStop(HeartMember::Event<HeartStruct::StepStopArgs>&,
                      const HeartStruct::StepStopArgs& args) {
    entries_.push_back({step_, false, args.currBlock.type, args.entityId, 0.0f, {}});
}

// The pointer leads into the vector of entries. A later event may make the vector grow and leave
// it dangling, so read it before stepping on, or look it up again.
const BlockEntry* BlockLog::Find(bool start, const std::string& type,
                                 const std::string& entityId) const {
    for (const BlockEntry& e : entries_)
        if (e.start == start && e.type == type && e.entityId == entityId) return &e;
    return nullptr;
}

int BlockLog::StartStep(const std::string& type, const std::string& entityId) const {
    const BlockEntry* e = Find(true, type, entityId);
    return e ? e->step : -1;
}

int BlockLog::StopStep(const std::string& type, const std::string& entityId) const {
    const BlockEntry* e = Find(false, type, entityId);
    return e ? e->step : -1;
}

std::vector<std::string> BlockLog::StartedTypes() const {
    std::vector<std::string> types;
    for (const BlockEntry& e : entries_)
        if (e.start) types.push_back(e.type + "@" + e.entityId);
    return types;
}

void ThrowFixture::SetUp() {
    BlocksFixture::SetUp();
    kid = Create("KBody", "kid", {-3, 0, 0});
    pal = Create("KBody", "pal", {3, 0, 0});
    bird = Create("Bird", "bird", {0, 0, 6});
    crate = Create("Box", "crate", {0, 0, 5});
    Carry(kid, bird);
    // The log keeps a reference to the step counter, not its value, and so must not receive events
    // once the fixture is gone.
    log = std::make_shared<BlockLog>(step);
    log->ListenTo(context.eventBus);
    Step();
}

void ThrowFixture::RunOnKid(const BlockData& block) {
    std::vector<HeartStruct::CompiledEntity> actors;
    // All four actors are listed, so only the kid acts by itself and whatever the others do was
    // sent to them.
    for (KActor* a : {kid, pal, bird, crate})
        actors.push_back({a->GetId(), {a == kid ? Program({block}) : Program({})}});
    StartRun(std::move(actors));
}

bool ThrowFixture::HandsUp(KActor* actor) {
    // Exact equality counts only a fully weighted layer; one still blending, at 0.9 say, is not
    // hands up.
    return actor->animator->GetMainAnimator()->GetLayerWeight(1) == 1.0f;
}

bool ThrowFixture::NoState(KActor* actor) { return KActorStateExtends::isEmptyState(actor); }

std::string ThrowFixture::Trigger(KActor* actor) { return actor->animator->GetCurrentTrigger(); }

}  // namespace blocks_test
