/*
 * Hands whatever creation screen is open at the moment of the call, even none, to the Create
 * functions of the two lesson classes.
 */
#include "lessons/runners/start_lesson.h"

#include "creation/controller/game_controller.h"
#include "creation/screen/k_components.h"

namespace lessons {

GuideScreen OpenCreationScreen() {
    GuideScreen screen;
    // A current controller of another class fails the cast and counts as no open screen, so the
    // registry is not fetched either.
    screen.controller = dynamic_cast<GameController*>(IGameController::Current());
    if (screen.controller) screen.comps = KComponents::GetInstance();
    return screen;
}

std::shared_ptr<NewbieLesson> BuildNewbieLesson(const std::string& lessonId,
                                                INewbieCourse& course) {
    return NewbieLesson::Create(lessonId, course, OpenCreationScreen());
}

std::shared_ptr<InteractiveLesson> BuildInteractiveLesson(const std::string& lessonId,
                                                          IInteractiveCourse& course) {
    return InteractiveLesson::Create(lessonId, course, OpenCreationScreen());
}

}  // namespace lessons
