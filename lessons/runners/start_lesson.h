#pragma once
// Where a course starts a lesson: once the lesson project is open on the
// creation screen (QupManager::LoadNewbieProject), the course builds the
// runner on that screen and calls its Start:
//
//   try {
//       BuildNewbieLesson(id, *this)->Start();
//   } catch (const lessons::GuideFileError& error) {
//       // the lesson cannot be played: show error.what(); the project stays
//       // open without guides and the back button leads to the lobby
//   }
//
// Both raise GuideFileError when no creation screen is open or the lesson's
// guide file is broken; nothing of the lesson is left on the screen then.
#include <memory>
#include <string>

#include "lessons/runners/guide_file.h"
#include "lessons/runners/lesson_course.h"
#include "lessons/runners/newbie_lesson.h"

namespace lessons {

std::shared_ptr<NewbieLesson> BuildNewbieLesson(const std::string& lessonId, INewbieCourse& course);
std::shared_ptr<InteractiveLesson> BuildInteractiveLesson(const std::string& lessonId,
                                                          IInteractiveCourse& course);
// The open creation screen: its controller and registry (both null when none is open).
GuideScreen OpenCreationScreen();

}  // namespace lessons
