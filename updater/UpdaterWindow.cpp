/*
 * Keeps the one shared window state and the redraw hook, and treats its four radio buttons as one
 * numbered group.
 */
#include "updater/UpdaterWindow.h"

UpdaterWindowState UpdaterWindow;
std::function<void()> RedrawWindow;

void RedrawNow() {
  if (RedrawWindow) RedrawWindow();
}

namespace {
ChoiceState* Choices[4] = {&UpdaterWindow.RadioButton1, &UpdaterWindow.RadioButton2, &UpdaterWindow.RadioButton3,
                           &UpdaterWindow.RadioButton4};
}

void SelectChoice(int choice) {
  // A choice of 0 or above 4 leaves all four unchecked.
  for (int i = 0; i < 4; ++i) Choices[i]->checked = (i + 1 == choice);
}

int SelectedChoice() {
  for (int i = 0; i < 4; ++i)
    if (Choices[i]->checked) return i + 1;
  return 0;
}
