#pragma once
// The layouts of the course pages (the beginner course, the interactive course
// list and its lesson page) and of the menu, template and start pages.
void RegisterCoursePageTemplates();
