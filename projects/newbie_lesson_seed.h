#pragma once
// The beginner-lesson projects, seeded from the app's packaged assets on first
// use: the lesson list "newbieLessonProject_list.json" and the lesson folders of
// "Lessons.zip", both from "NewbieLessonProjects/" of the streaming assets, into
// the data folder's lesson folder. The list is written first and the folders
// unpacked last, so a lesson folder on disk means the seed is complete.
#include <functional>

// Calls onLoadFinish at once when the lesson folder already holds a folder;
// otherwise seeds it over the next frames and then calls it. A package that
// cannot be read or unpacked is logged and onLoadFinish is not called.
void InitQUPData(std::function<void()> onLoadFinish);
