#pragma once
// Three actors for throws: "kid" (a humanoid at x -3) holds "bird" in its hand,
// "pal" (a humanoid at x 3) stands to catch it, and "crate" (a prop) stands
// aside. A log of every block started and stopped, by type, keeps the internal
// blocks the three send each other apart.
#include <memory>
#include <string>
#include <vector>

#include "tests/blocks/actor_views.h"
#include "tests/blocks/blocks_fixture.h"

namespace blocks_test {

struct BlockEntry {
    int step = 0;
    bool start = false;
    std::string type;
    std::string entityId;
    float expected = 0.0f;
    ParamMap params;
};

class BlockLog : public std::enable_shared_from_this<BlockLog> {
  public:
    explicit BlockLog(const int& step) : step_(step) {}
    void ListenTo(HeartMember::EventBus& bus);
    // The first start (or stop) of a block of type on entityId; null when none.
    const BlockEntry* Find(bool start, const std::string& type, const std::string& entityId) const;
    int StartStep(const std::string& type, const std::string& entityId) const;
    int StopStep(const std::string& type, const std::string& entityId) const;
    // The types started by anyone, in order.
    std::vector<std::string> StartedTypes() const;

  private:
    void OnStart(HeartMember::Event<HeartStruct::StepStartArgs>&,
                 const HeartStruct::StepStartArgs& args);
    void OnStop(HeartMember::Event<HeartStruct::StepStopArgs>&,
                const HeartStruct::StepStopArgs& args);
    const int& step_;
    std::vector<BlockEntry> entries_;
};

class ThrowFixture : public BlocksFixture {
  protected:
    void SetUp() override;
    // kid's program is the one block; the others get empty programs.
    void RunOnKid(const BlockData& block);
    void ThrowAt(const std::string& target) { RunOnKid(Block("t", "throw", {{"TARGET", target}})); }
    // Steps until pred holds, at most maxSteps; the step reached, or -1.
    template <class Pred>
    int StepUntil(Pred pred, int maxSteps = 600) {
        for (int i = 0; i < maxSteps; ++i) {
            Step();
            if (pred()) return step;
        }
        return -1;
    }
    static bool HandsUp(KActor* actor);
    static bool NoState(KActor* actor);
    static std::string Trigger(KActor* actor);

    KActor* kid = nullptr;
    KActor* pal = nullptr;
    KActor* bird = nullptr;
    KActor* crate = nullptr;
    std::shared_ptr<BlockLog> log;
};

}  // namespace blocks_test
