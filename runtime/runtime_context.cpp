#include "runtime/runtime_context.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"

namespace HeartMember {
namespace {

// The running engine's live contexts, oldest first.
struct LiveContexts {
    std::shared_ptr<std::vector<RuntimeContext*>> list =
        std::make_shared<std::vector<RuntimeContext*>>();
};

// The context the engine makes for itself when GetInstance() finds none alive.
struct ProcessContext {
    RuntimeContext context;
};

engine::ObjectStore& Objects() {
    if (!engine::Engine::HasCurrent())
        throw std::logic_error("a block runtime lives in an engine, and no engine is running");
    return engine::Services::Current().objects();
}

}  // namespace

RuntimeContext::RuntimeContext() : runtimeManager(*this) {
    std::shared_ptr<std::vector<RuntimeContext*>> live = Objects().Get<LiveContexts>().list;
    live->push_back(this);
    live_ = live;
}

RuntimeContext::~RuntimeContext() {
    // Contexts may go in any order, and after their engine (then its list has gone).
    if (auto live = live_.lock()) std::erase(*live, this);
}

RuntimeContext& RuntimeContext::Current() {
    engine::ObjectStore& objects = Objects();
    if (auto* live = objects.Find<LiveContexts>(); live && !live->list->empty())
        return *live->list->back();
    return objects.Get<ProcessContext>().context;
}

}  // namespace HeartMember
