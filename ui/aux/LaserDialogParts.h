#pragma once
#include <functional>
#include <initializer_list>

#include "settings/RegistryValues.h"

class QLabel;
class QPushButton;
class QWidget;
class TImage;
class TVarEdit;

// What the two laser test windows share: their fields and rows, the slots of their bar,
// the classic bar of text buttons, the hover pairs, the unit labels and their places.

constexpr int kLaserRowHeight = 26;

// A typed field: integer when afterPoint is 0; signed fields take a minus.
TVarEdit* LaserField(QWidget* parent, const char* name, int x, int y, int beforePoint, int afterPoint,
                     bool sign = false);
// A row caption with its language text's Tag.
QLabel* LaserRowLabel(QWidget* parent, const char* name, const char* text, int tag, int x, int y, int width);

// The bar's slots: a picture stack or a text button at slot i of count across the bar.
void PlaceInBarSlot(QWidget* control, int slot, int count);
// Entering the plain picture lights its twin while allowed; leaving the twin puts the plain
// one back while allowed.
void HoverPair(TImage* plain, TImage* lit, std::function<bool()> enterAllowed,
               std::function<bool()> leaveAllowed = nullptr);
// Speed labels by EINH (4/82, 4/83, 4/85), length labels (4/81, 4/81, 4/84).
void ShowLaserUnitLabels(std::initializer_list<QLabel*> speeds, std::initializer_list<QLabel*> lengths);
// The window's place from the stored values, when they exist; and back into them.
void ReadLaserWindowPlace(QWidget* window, RegValueId left, RegValueId top);
void StoreLaserWindowPlace(const QWidget* window, RegValueId left, RegValueId top);
// The touch window's graphic: its top at a screen row, and back into the menu window.
void MoveTouchGraphicTop(int globalY);
void GiveTouchGraphicBack();
// A field's value as a whole number (empty reads 0).
int LaserFieldInteger(const TVarEdit* field);
// A typed meander or cut number (above 0; more than 11 is cut to 11) shows its speed, from
// the edited lowest speed up in ten steps to the highest, in the speed field; false when none.
bool ShowNumberedTestSpeed(TVarEdit* number, TVarEdit* speed);
