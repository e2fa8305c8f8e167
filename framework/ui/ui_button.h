#pragma once
// The app's button: a click sound after every click, and click, long-click,
// down, up, enter and exit events. Only the left pointer button clicks,
// presses and releases it. A long click comes once the pointer has been held
// on it for onLongWaitTime seconds of game time, and again every as many
// seconds while it stays down when onLongContinue is set.
#include <optional>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

class UIButton : public engine::Selectable, public engine::IPointerClickHandler {
  public:
    using ButtonClickedEvent = engine::UIEvent<>;

    float onLongWaitTime = 1.0f;
    bool onLongContinue = false;
    int audioId = 4001;  // the sound after a click; 0 plays nothing

    ButtonClickedEvent& onClick() { return m_OnClick; }
    ButtonClickedEvent& onLongClick() { return m_OnLongClick; }
    ButtonClickedEvent& onDown() { return m_OnDown; }
    ButtonClickedEvent& onUp() { return m_OnUp; }
    ButtonClickedEvent& onEnter() { return m_OnEnter; }
    ButtonClickedEvent& onExit() { return m_OnExit; }
    void SetOnClick(ButtonClickedEvent e) { m_OnClick = std::move(e); }
    void SetOnLongClick(ButtonClickedEvent e) { m_OnLongClick = std::move(e); }
    void SetOnDown(ButtonClickedEvent e) { m_OnDown = std::move(e); }
    void SetOnUp(ButtonClickedEvent e) { m_OnUp = std::move(e); }
    void SetOnEnter(ButtonClickedEvent e) { m_OnEnter = std::move(e); }
    void SetOnExit(ButtonClickedEvent e) { m_OnExit = std::move(e); }

    bool isDown() const { return isPointerDown; }
    bool isEnter() const { return isPointerInside; }

    // The label: the text of the child "Text", else of the first child;
    // null when there is none.
    engine::Text* GetText() const;
    // The label's text; nothing without a label.
    std::optional<std::string> text() const;
    void SetText(const std::string& value);

    void Press();
    void Down();
    void Up();
    void Enter();
    void Exit();
    void LongClick();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    // A keyboard or controller confirm: a click, with the pressed colour
    // shown for one fade.
    void OnSubmit(engine::BaseEventData& e);

  protected:
    void OnDisable() override;
    void Update() override;

  private:
    bool Usable() const { return isActiveAndEnabled() && IsInteractable(); }
    void WaitForLongClick();
    void EndSubmitFade();

    ButtonClickedEvent m_OnClick, m_OnLongClick, m_OnDown, m_OnUp, m_OnEnter, m_OnExit;
    bool isPointerDown = false;
    bool isPointerInside = false;
    double downTime = 0.0;  // game time at which the current long-press wait started
    bool waitingForLongClick_ = false;
    std::optional<double> submitFadeEnds_;  // unscaled time
};
