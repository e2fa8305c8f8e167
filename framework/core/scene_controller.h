#pragma once
// What the app carries from one scene to the next: whether the creation
// screen opens on its material library rather than on the block editor. The
// character shelf sets it on the way into the dress-up room; the creation
// screen's right panel reads and clears it when the child comes back.
#include "framework/core/singleton.h"

class SceneController : public SingletonDontDestroy<SceneController> {
  public:
    bool showMaterialPanel = false;
};
