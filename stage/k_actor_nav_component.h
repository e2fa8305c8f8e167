#pragma once
// Walking on the navigation mesh. The actor reaches it through these calls;
// the agent, the obstacle and the paths live here.
#include "engine/core/object.h"

class KActorNavComponent : public engine::Component {
  public:
    void SetNavAgentEnabled(bool enabled) { navAgentEnabled = enabled; }
    bool IsNavAgentEnabled() const { return navAgentEnabled; }
    // Ends any walk silently.
    void ResetNavigateConfig() {}

  private:
    bool navAgentEnabled = false;
};
