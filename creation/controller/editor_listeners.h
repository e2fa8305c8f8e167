#pragma once
// The controller's listeners on the block editor's bus: sounds and log lines
// for drags and taps, the removal of a dropped record block's voice clip, and
// the debug run of a tapped workspace block.
#include <memory>

#include "editor/bus/editor_event_bus.h"

class VisitContext;

class EditorListeners : public std::enable_shared_from_this<EditorListeners> {
  public:
    explicit EditorListeners(VisitContext& visit) : visit_(visit) {}

    void Listen();
    void Unlisten();

  private:
    void OnDragStart(Zodur::Event<Zodur::DragStartArgs>&, const Zodur::DragStartArgs& args);
    void OnDragEnd(Zodur::Event<Zodur::DragEndArgs>&, const Zodur::DragEndArgs& args);
    void OnBlockClick(Zodur::Event<Zodur::BlockClickArgs>&, const Zodur::BlockClickArgs& args);
    void OnInputClick(Zodur::Event<Zodur::BlockEventArgs>&, const Zodur::BlockEventArgs& args);
    void OnItemClick(Zodur::Event<Zodur::BlockEventArgs>&, const Zodur::BlockEventArgs& args);
    // The voice clip of a deleted block goes only when no other block names it.
    void DeleteVoiceClipOf(const BlockData& block);

    VisitContext& visit_;
    bool listening_ = false;
};
