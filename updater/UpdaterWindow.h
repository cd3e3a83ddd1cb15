#pragma once
#include <functional>
#include <string>
#include <vector>

// What the main window shows, kept apart from the window itself so that the file work runs
// and is tested without one. The form copies this into its controls after every step and
// whenever the file work asks for an immediate redraw.
struct LabelState {
  std::string text;
  bool enabled = true;
  bool operator==(const LabelState&) const = default;
};

struct ChoiceState {
  std::string text;
  bool enabled = true;
  bool checked = false;
  bool operator==(const ChoiceState&) const = default;
};

struct UpdaterWindowState {
  std::string caption = "DKUpdate";
  std::vector<std::string> ListBox1;             // the message list
  LabelState Label1{"Quorvex"};                  // product label
  LabelState Label2{"Aktuelle Version", false};  // installed version: caption, value
  LabelState Label5{"n/a", false};
  LabelState Label3{"Neue Version", false};      // new version
  LabelState Label6{"n/a", false};
  LabelState Label4{"Gesicherte Version", false};  // saved version
  LabelState Label7{"n/a", false};
  LabelState Label8;  // status label
  LabelState Label9;  // hint label
  ChoiceState RadioButton1{"Update auf neue Version", false};
  ChoiceState RadioButton2{"Wiederherstellen der gesicherten Version", false};
  ChoiceState RadioButton3{"Gesicherte Version löschen", false};
  ChoiceState RadioButton4{"Beenden", true, true};
  std::string BitBtn1 = "Ausführen";
  bool operator==(const UpdaterWindowState&) const = default;
};

extern UpdaterWindowState UpdaterWindow;

// Set by the form: shows the window state at once (a new list line, the status label while copying).
extern std::function<void()> RedrawWindow;
void RedrawNow();

// Checks choice 1..4 and clears the others, as a group of radio buttons does.
void SelectChoice(int choice);
// The checked choice 1..4, 0 when none is.
int SelectedChoice();
