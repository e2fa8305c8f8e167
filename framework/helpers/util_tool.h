#pragma once
// General-purpose helpers.

class UtilTool {
  public:
    // An independent copy of obj: value types copy deeply.
    template <class T>
    static T DeepCopy(const T& obj) {
        return obj;
    }
};
