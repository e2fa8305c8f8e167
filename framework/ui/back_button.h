#pragma once
// The back arrow of the creation screen and the dress-up room: a UIButton
// whose arrow is drawn for a tablet or a phone.
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/files/resources.h"
#include "engine/ui/graphic.h"
#include "framework/ui/ui_button.h"

class BackButton : public engine::Component {
  public:
    std::shared_ptr<engine::Sprite> iconBackPad;
    std::shared_ptr<engine::Sprite> iconBackPhone;
    engine::Ref<engine::Image> imageElement;
    engine::Ref<UIButton> backBtn;

    void AddClickEvent(std::function<void()> onClick);
    void SetInteractable(bool enable);

  protected:
    void Awake() override;
    void OnEnable() override;
};
