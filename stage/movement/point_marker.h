#pragma once
// An attachment point on an actor's template: a carried actor becomes a child
// of the marker's transform.
#include "engine/core/object.h"
#include "engine/core/ref.h"

enum class PointType { grab = 0, sit = 1, stand = 2 };

class PointMarker : public engine::Component {
  public:
    PointType pointType = PointType::grab;
    engine::Ref<engine::GameObject> highLight;  // none on resting points

    // Gives a carrying point its highlight, a hidden child "highlight" made from
    // the creation screen's template; nothing when it has one, or there is no
    // creation screen or template.
    void InitHighlightPrefab();
    // Shows or hides the highlight, when there is one.
    void SetHighlightActive(bool active);

  protected:
    void OnInstantiated(const engine::InstantiateMap& map) override;
};
