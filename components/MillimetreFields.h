#pragma once
#include <QString>

class QWidget;
class TVarEdit;

// A signed millimetre field with three decimals, named, on its window.
TVarEdit* NewMillimetreField(QWidget* owner, const QString& name);

// The six work offsets G54..G59 of a window, vNull1X..vNull64 (X, Y, Z, fourth axis each,
// millimetres). The windows that show them carry these fields.
struct WorkOffsetFields {
  TVarEdit *vNull1X = nullptr, *vNull1Y = nullptr, *vNull1Z = nullptr, *vNull14 = nullptr;
  TVarEdit *vNull2X = nullptr, *vNull2Y = nullptr, *vNull2Z = nullptr, *vNull24 = nullptr;
  TVarEdit *vNull3X = nullptr, *vNull3Y = nullptr, *vNull3Z = nullptr, *vNull34 = nullptr;
  TVarEdit *vNull4X = nullptr, *vNull4Y = nullptr, *vNull4Z = nullptr, *vNull44 = nullptr;
  TVarEdit *vNull5X = nullptr, *vNull5Y = nullptr, *vNull5Z = nullptr, *vNull54 = nullptr;
  TVarEdit *vNull6X = nullptr, *vNull6Y = nullptr, *vNull6Z = nullptr, *vNull64 = nullptr;
};

// Makes the 24 fields of a window by their names; the window's layout places them.
void CreateWorkOffsetFields(QWidget* owner, WorkOffsetFields& fields);
