#pragma once
// The sounds of a recording: a tick for each number of the countdown, the cue
// before the capture (whose length the flow waits), the save's and the
// cancel's. The app plays them through the framework's players; tests hand
// in a recorder.
class RecordingCues {
  public:
    static constexpr int COUNTDOWN_SOUND = 4005;
    static constexpr int CUE_SOUND = 4010;
    static constexpr int SAVE_SOUND = 4011;
    static constexpr int CANCEL_SOUND = 4004;

    virtual ~RecordingCues() = default;
    // On the single effect source: a new effect cuts the one playing.
    virtual void PlayEffect(int id) = 0;
    // Beside whatever plays.
    virtual void PlaySound(int id) = 0;
    // Seconds of the sound's clip; 0 when it is missing.
    virtual float Length(int id) const = 0;
};

// AudioEffectController and SoundController.
class FrameworkRecordingCues : public RecordingCues {
  public:
    void PlayEffect(int id) override;
    void PlaySound(int id) override;
    float Length(int id) const override;
};
