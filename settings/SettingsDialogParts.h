#pragma once
#include <QRect>
#include <QStyle>

class QWidget;
class TBoxImage;

// What the profile and machine-type dialogs share.

// A hidden picture button of the touch design at the place.
TBoxImage* NewDialogImage(QWidget* owner, const char* name, QRect place, QStyle::StandardPixmap picture);
// The main window's dialog guard, set when a dialog button was pressed.
void SetDialogGuard();
