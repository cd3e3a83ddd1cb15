#pragma once
#include <QString>
#include <cstdint>

// The ties between the parameters dialog's controls and the parameter table: which control
// shows which entry (or program global), how the fill shows the stored value and how the
// control's state goes back into the edit value. The fill, the store and the commit all
// read this one table, so a control is shown and stored by the same entry everywhere.

namespace ParamBinding {

// What the entry column names.
enum class Target : uint8_t {
  Entry,           // one parameter by its key
  ToolFamily,      // control k of ten works on key + (k + ToolGroupOffset)
  MessageFamily,   // control k of ten works on key + k (the input messages, no offset)
  ToolNameFamily,  // control k of ten shows tool name k + ToolGroupOffset of ToolNameTable
  Global,          // a program global by its name
};

// How the fill turns the stored value into what the control shows.
enum class Show : uint8_t {
  Length, Speed, Rate, Thousandths, Hundredths, Integer, Check, Radio,
  ItemIndex, ItemIndexPer90, HexText, Text, Colour, TrackPosition, Picture, NotFilled,
};

// How the control's state goes back into the edit value: one of the field converters, or
// a plain form.
enum class Store : uint8_t {
  StoreLengthField, StoreWorkAreaField, StoreTableLimitField, StoreMaxSpeedField, StoreSpeedFieldX,
  StoreSpeedFieldY, StoreSpeedFieldZ, StoreSpeedFieldXY, Store4thAxisSpeedField, StoreHundredthsField,
  StoreIntegerField, StoreSpindleLimitField, StoreSpindleSpeedField, HexToInt,
  Check, Radio, ItemIndex, Integer, Text, Colour, NotStored,
};

// The kind of control a row needs.
enum class ControlKind : uint8_t {
  VarEdit, CheckBox, RadioButton, ComboBox, ColorBut, TrackBar, Edit, MaskEdit, Image,
};

struct Row {
  const char* sheet;    // the tab sheet that holds the control
  const char* control;  // its name, or the name prefix of a family of `count` controls
  uint8_t count;        // 0 for one control, 10 for a family control1 .. control10
  const char* entry;    // parameter key, key prefix of a family, or global name
  Target target;
  Show show;
  Store store;
  bool onOk;            // stored when the dialog is accepted, not when the control is left
  int8_t radioValue;    // the number after "=", -1 for none
};

extern const Row kRows[];
extern const int kRowCount;

// The kind of control that shows a row (the same control always has the same kind).
ControlKind KindOf(const Row& row);
// The name of control k (1..10) of a family, or the control of a single row.
QString ControlName(const Row& row, int k = 0);
// The parameter table index a row works on for control k (1..10) with the tool group offset;
// -1 for a global or a tool name.
int EntryIndex(const Row& row, int k = 0, int toolGroupOffset = 0);
// The address of a program global a row names, null when the name is none of them.
void* GlobalAddress(const char* name);
// The rotary and tangential controls, which the fill leaves unfilled and disabled while the
// machine lacks the axis: while disabled they store nothing, so their entries keep their values.
bool KeptWhileDisabled(const QString& control);

}  // namespace ParamBinding
