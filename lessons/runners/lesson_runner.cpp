/*
 * Plays a lesson's steps in file order, getting from one to the next through the callback each
 * step is started with. Build makes the mask, the steps and the back button's catcher; Start then
 * waits a frame and enters StartNextKScene, which selects a scene and starts its first step.
 * OnFinish drops the finished step and goes on to the next step, the next scene or EndLesson. The
 * front of kSceneDic is the scene being played, and the start flag decides whether late callbacks
 * still count.
 */
#include "lessons/runners/lesson_runner.h"

#include "creation/controller/game_controller.h"
#include "creation/screen/k_components.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "framework/core/assets_loader.h"
#include "framework/core/timer_helper.h"
#include "lessons/guide/guide_click.h"
#include "lessons/guide/guide_mask.h"
#include "lessons/guide/guide_templates.h"
#include "lessons/runners/guide_factory.h"

namespace lessons {

namespace {

// Keeps the runner for as long as its mask is on the screen.
class LessonHolder : public engine::Component {
  public:
    std::shared_ptr<LessonRunner> runner;
};

engine::GameObject* BackButtonOf(KComponents& comps) {
    engine::GameObject* editing = comps.GetEditingPanel();
    engine::Transform* back = editing ? editing->transform().Find("BackButton") : nullptr;
    return back ? back->gameObject() : nullptr;
}

}  // namespace

LessonRunner::LessonRunner(std::string lessonId, GuideScreen screen)
    : screen(screen), lessonId_(std::move(lessonId)) {}

void LessonRunner::Build() { Build(ReadGuideFile(lessonId_)); }

// Needs a runner already held by a shared_ptr, because shared_from_this and weak_from_this are
// used below.
void LessonRunner::Build(const std::vector<GuideScene>& scenes) {
    KComponents* comps = screen.comps.get();
    engine::Canvas* canvas = comps ? comps->GetWSCanvas() : nullptr;
    if (!canvas || !screen.controller)
        throw GuideFileError("lesson " + lessonId_ + " has no creation screen to play on");
    RegisterGuideTemplates();
    engine::GameObject* maskObject = AssetsLoader::Load(GUIDE_MASK_TEMPLATE, &canvas->transform());
    mask = maskObject ? maskObject->GetComponent<GuideMask>() : nullptr;
    if (!mask) throw GuideFileError("the lesson's mask cannot be made");
    // start is still false before Start, so the mask is made hidden.
    maskObject->SetActive(start);
    engine::GameObject* back = BackButtonOf(*comps);
    engine::RectTransform* stageRect = comps->GetStageRect();
    mask->Setup(*canvas, back ? engine::RectTransform::Of(*back) : nullptr,
                stageRect ? stageRect->gameObject()->GetComponent<engine::Graphic>() : nullptr);
    try {
        InitLesson(scenes);
    } catch (...) {
        // The holder is not attached yet, so the mask of a failed build has to be removed here.
        engine::DestroyImmediate(maskObject);
        throw;
    }
    // The holder and the back button come after the steps, so a bad file leaves the button as it
    // was.
    maskObject->AddComponent<LessonHolder>()->runner = shared_from_this();
    AddForceFinishEvt();
}

void LessonRunner::InitLesson(const std::vector<GuideScene>& scenes) {
    kSceneDic.clear();
    for (const GuideScene& scene : scenes) {
        std::vector<std::shared_ptr<GuideBase>> steps;
        for (const GuideEntry& entry : scene.guides) {
            auto step = MakeGuide(entry, *mask, screen, lessonId_, scene.sceneId);
            if (step)
                steps.push_back(std::move(step));
            else
                engine::Log::Warning(
                    "Lesson {}: {} has the unknown GuideType \"{}\"; it is skipped", lessonId_,
                    entry.place(), entry.Kind());
        }
        if (scene.guides.empty())
            engine::Log::Warning("Lesson {}: scene {} has no steps; it is skipped", lessonId_,
                                 scene.sceneId);
        kSceneDic.emplace_back(scene.sceneId, std::move(steps));
    }
}

void LessonRunner::AddForceFinishEvt() {
    KComponents* comps = screen.comps.get();
    engine::GameObject* back = comps ? BackButtonOf(*comps) : nullptr;
    if (!back) {
        engine::Log::Warning("Lesson {}: the creation screen has no back button", lessonId_);
        return;
    }
    // The mask's own "BackBtn" is what the child sees; the real button below it
    // still takes the tap.
    for (engine::Graphic* graphic : back->GetComponentsInChildren<engine::Graphic>(true))
        graphic->color = glm::vec4(0.0f);
    auto* catcher = back->AddComponent<GuideClick>();
    std::weak_ptr<LessonRunner> self = weak_from_this();
    engine::Ref<GuideClick> keep(catcher);
    catcher->onClick.AddListener([self, keep] {
        if (GuideClick* click = keep.get()) engine::Destroy(click);
        if (auto runner = self.lock()) runner->Quit();
    });
}

void LessonRunner::Quit() {
    engine::Log::Info("Lesson {} is left by the back button", lessonId_);
    // Cleared before Finish, so that a finish reported from inside it stops at OnFinish's first
    // test and starts no further step. LessonEnded is not called on this path.
    start = false;
    if (auto step = std::move(currentGuide)) step->Finish(false);
    CleanData();
}

void LessonRunner::Start() {
    start = true;
    if (mask) mask->gameObject()->SetActive(true);
    // A screen opened this frame finishes its own start first: it enters
    // editing, which would stop a run the first step began.
    std::weak_ptr<LessonRunner> self = weak_from_this();
    // Quit may come during this frame; the start test then keeps the first scene from opening.
    TimerHelper::GetInstance()->WaitFrame(1, [self] {
        if (auto runner = self.lock(); runner && runner->start) runner->StartNextKScene();
    });
}

// Scenes are erased from the front until one can be played, and that one stays there until
// OnFinish has emptied it. Given an unknown scene, an empty one and one with two steps, the third
// is selected.
void LessonRunner::StartNextKScene() {
    while (!kSceneDic.empty()) {
        SceneSteps& scene = kSceneDic.front();
        currentKScene = scene.first;
        GameController* controller = screen.controller.get();
        const bool known = controller && controller->allKScenes.count(currentKScene) > 0;
        if (!known)
            engine::Log::Error("Lesson {}: the project has no scene {}; its steps are skipped",
                               lessonId_, currentKScene);
        if (known && !scene.second.empty()) {
            controller->SelectScene(currentKScene);
            // Starting the step may finish it at once and change kSceneDic, so scene must not be
            // used after this call.
            StartGuide(scene.second.front());
            return;
        }
        kSceneDic.erase(kSceneDic.begin());
    }
    EndLesson();
}

void LessonRunner::StartGuide(std::shared_ptr<GuideBase> step) {
    // Set before Start, because a step that finishes inside Start is compared with it in OnFinish.
    // The by-value parameter keeps the step alive meanwhile.
    currentGuide = step;
    std::weak_ptr<LessonRunner> self = weak_from_this();
    std::weak_ptr<GuideBase> started = step;
    step->Start([self, started] {
        auto runner = self.lock();
        auto finished = started.lock();
        if (runner && finished) runner->OnFinish(finished);
    });
}

void LessonRunner::OnFinish(const std::shared_ptr<GuideBase>& step) {
    if (!start) return;
    if (currentGuide != step) return;  // a late report of a step that is over
    currentGuide = nullptr;
    lastGuide_ = step;
    if (!kSceneDic.empty()) {
        auto& steps = kSceneDic.front().second;
        // With steps A and B, A's finish leaves B to start; B's finish empties the list, and the
        // scene goes.
        std::erase(steps, step);
        if (!steps.empty()) return StartGuide(steps.front());
        kSceneDic.erase(kSceneDic.begin());
    }
    StartNextKScene();
}

// A lesson that played nothing has no last step, so a plain GuideBase stands in to hide the
// controls.
void LessonRunner::EndLesson() {
    if (!start) return;
    // The controls stay hidden under whatever the end shows.
    if (!lastGuide_) lastGuide_ = std::make_shared<GuideBase>(*mask, screen);
    lastGuide_->SetUIActive(false);
    engine::Log::Info("Lesson {} is over", lessonId_);
    start = false;
    CleanData();
    LessonEnded();
}

// Leaves start and lastGuide_ alone; both callers clear start first.
void LessonRunner::CleanData() {
    kSceneDic.clear();
    currentGuide = nullptr;
}

}  // namespace lessons
