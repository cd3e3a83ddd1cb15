#pragma once
#include <vector>

// The touch window's controls as data: each one's name, kind, parent and design place
// (at the form's design size). Picture stacks list their base picture once with the
// pictures that lie on it; every picture of a stack is its own control at the same place.
namespace touchinv {

enum Kind { Panel, Picture, Label, ColorButton, SpeedButton, PanelButton, Button, CheckBox, Radio, Edit, Combo, List, Group, Split };

struct Control {
  const char* name;
  Kind kind;
  const char* parent;  // nullptr: the form itself
  int x, y, w, h;
  const char* text;  // design caption; nullptr: none
};

// Pictures lying on the base picture, by suffix letter: E "Enabled" (highlight), D
// "Disabled" (grey), M "DisabledMenue" (grey, menu view), R "Rot" (paused; pause button).
struct Stack {
  const char* base;
  const char* parent;
  int x, y, w, h;
  const char* overlays;
  const char* glyph;  // which drawing the pictures get
};

const std::vector<Control>& Controls();
const std::vector<Stack>& Stacks();

// The language text tags (section × 10000 + id) of the menu pages' buttons; a button
// without one keeps its design caption.
struct TextTag {
  const char* name;
  int tag;
};
const std::vector<TextTag>& TextTags();

}  // namespace touchinv
