#pragma once
// What both lesson runners do: build the lesson's steps from its guide file,
// play them scene by scene on the creation screen, one step at a time, and
// let the child quit with the back button at any time. The beginner runner
// and the interactive one differ only in how a lesson ends (LessonEnded).
//
// Building (Build) loads the mask under the workspace canvas, hidden, reads
// the guide file and makes every step; any fault of the file is a
// GuideFileError and leaves nothing behind (the mask goes too). Start shows
// the mask and plays. Steps and scenes that give nothing to play (an unknown
// step kind, an empty step list, a scene the project lacks) are skipped with
// a line in the log, so a lesson always reaches its end.
//
// The runner lives on its mask's object (the mask goes with the creation
// scene, and the runner with it); steps and the back button's catcher hold
// it weakly.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "lessons/guide/guide_base.h"
#include "lessons/runners/guide_file.h"

namespace lessons {

class GuideMask;

class LessonRunner : public std::enable_shared_from_this<LessonRunner> {
  public:
    virtual ~LessonRunner() = default;

    void Start();

    const std::string& lessonId() const { return lessonId_; }
    bool started() const { return start; }
    GuideMask* GetMask() const { return mask.get(); }
    // The step that is running; null between steps.
    GuideBase* CurrentGuide() const { return currentGuide.get(); }
    const std::string& CurrentScene() const { return currentKScene; }

  protected:
    LessonRunner(std::string lessonId, GuideScreen screen);

    // The constructor's work, once the runner is owned by a shared pointer.
    void Build();
    void Build(const std::vector<GuideScene>& scenes);
    // The end of the lesson: the runner's own.
    virtual void LessonEnded() = 0;
    // start = false and no steps left.
    void CleanData();

    engine::Ref<GuideMask> mask;
    GuideScreen screen;

  private:
    using SceneSteps = std::pair<std::string, std::vector<std::shared_ptr<GuideBase>>>;

    void InitLesson(const std::vector<GuideScene>& scenes);
    void AddForceFinishEvt();
    void Quit();
    void StartNextKScene();
    void StartGuide(std::shared_ptr<GuideBase> step);
    void OnFinish(const std::shared_ptr<GuideBase>& step);
    void NextStepOrScene();
    void EndLesson();

    std::string currentKScene;
    std::string lessonId_;
    bool start = false;
    std::shared_ptr<GuideBase> currentGuide;
    std::shared_ptr<GuideBase> lastGuide_;  // the step that finished last
    std::vector<SceneSteps> kSceneDic;      // in file order
};

}  // namespace lessons
