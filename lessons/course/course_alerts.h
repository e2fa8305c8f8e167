#pragma once
// The alerts the courses show, on the canvas of the lobby's interface root.
#include <functional>
#include <string>

#include "framework/ui/k_alert.h"

namespace lessons {

// "提示" with the text, "确定" running confirm and "取消" running cancel (also the
// close action); both buttons close it and a tap outside does not. Without a
// cancel action only "确定" shows. Null when there is no interface root.
KButtonAlert* ShowCourseAlert(const std::string& text, std::function<void()> confirm,
                              std::function<void()> cancel = {});
// The looping "下载进度" alert; closing it runs onClose.
KProgressAlert* ShowProgressAlert(std::function<void()> onClose);

}  // namespace lessons
