#pragma once
// What the app does when it goes to the background (the window loses its
// focus or is minimised): the project being edited is saved. Only a creation
// screen that exists and is editing is saved; the check makes no controller.
namespace app {

void SaveOnPause();

}  // namespace app
