#pragma once
// What block inputs ask of the stage: a pick of an actor or a position, and
// a voice recording. Both run inside EDITING with the screen's parts off
// until they answer.
#include "stage/controller/game_controller_contract.h"

class VisitContext;

class StageRequests {
  public:
    explicit StageRequests(VisitContext& visit) : visit_(visit) {}

    // Refused (logged, cb never called) while another pick is open or outside EDITING.
    void StartPicking(PickingParams params);
    // Refused (logged, cb never called) outside EDITING.
    void StartRecording(KActor& target, PickCallback cb);
    // The scale panel for target; refused (logged, cb never called) outside
    // EDITING or without a target.
    void StartScaling(KActor* target, PickCallback cb);

  private:
    void Picked(const PickingParams& params, const std::optional<std::string>& value);

    VisitContext& visit_;
};
