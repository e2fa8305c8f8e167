#pragma once
// The interactive course list: the catalogue's lessons as a snapping row of
// cards. The centred card of an unlocked lesson downloads the lesson when
// needed and plays it; at its end a reward panel appears, and its button
// brings the row back with the lesson completed and the next one unlocked.
// Without a lesson server the page says it is offline; a catalogue that cannot
// be read is said on the page too.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "framework/ui/ui_page.h"
#include "lessons/course/lesson_files.h"
#include "screens/lobby/interactive_lesson_list_parts.h"

class UIInteractiveLessonListPage : public UIPage, public InteractiveLessonListPage::ICellHost {
  public:
    static constexpr const char* OFFLINE = "现在离线：已下载的课程可以学，新课程要等连上网络";
    static constexpr const char* CATALOGUE_FAILED = "课程列表暂时打不开，请稍后再试";
    static constexpr const char* LESSON_FAILED = "这节课暂时打不开，请稍后再试";

    engine::Ref<InteractiveLessonListPage::ScrollView> scrollView;
    engine::Ref<engine::Text> status;

    UIInteractiveLessonListPage();
    void Awake() override;
    void InitScrollViewData(const std::vector<lessons::InteractiveLessonListConfig>& config);
    void UpdateScrollView(bool scrollAnimation);
    std::vector<InteractiveLessonListPage::ItemData> LocalDataSetup();

    // ICellHost
    InteractiveLessonListPage::Context& context() override;
    void EnterLesson(InteractiveLessonListPage::Cell& cell) override;

    // The playing lesson's ends.
    void LessonFinished();
    void LessonStepFinish(int progress);
    void LessonCancel();
    void LessonError(const std::string& error);
    const std::string& playingLesson() const { return playing_.lessonId; }

  private:
    struct Playing {
        std::string lessonId, packageId;
        int index = -1, progress = 0;
    };
    void Start(const InteractiveLessonListPage::Cell& cell);
    InteractiveLessonListPage::Cell* PlayingCell();

    std::vector<lessons::InteractiveLessonListConfig> config_;
    InteractiveLessonListPage::Context fallback_;
    Playing playing_;
    bool listening_ = false;  // one listener for the page, however often it is built
    engine::Ref<engine::GameObject> built_;
};
