#pragma once
#include <QSize>
#include <cstdint>
#include <functional>

class QWidget;

// Forms are laid out at their design size and scaled at run time to the screen. A
// component takes part when it has an object name (Qt's own inner widgets, unnamed or
// named "qt_...", do not). Where a Qt class stands for more than one kind of the original
// controls, the widget's "VclClass" property names the kind: "TBitBtn" (a QPushButton),
// "TImage" (a QLabel holding a picture), "TPanel", "TBevel", "TSplitView", "TRadioGroup"
// (a QGroupBox), "TMaskEdit" (a QLineEdit), "TDirectoryListBox", "TFileListBox",
// "TColorListBox", "TColorGrid", "TDriveComboBox", "TValueListEditor". List boxes keep
// their item height and scroll width in the properties "ItemHeight" and "ScrollWidth".

// Set while a scaling runs (and during the classic main window's creation): ScaleForm
// then does nothing.
extern uint8_t ScaleFormBusy;
// Forms scale themselves by the form-size rule when they are created.
extern uint8_t FormScalingOn;
// The classic main window's size at its creation, and the target of the form-size rule.
extern int32_t DesignWidth, DesignHeight;
extern int32_t TargetWidth, TargetHeight;
// The parameters dialog has been scaled to the screen (its first showing, or the main
// window's scale toggle).
extern uint8_t ScreenScalingApplied;

// Scales the form and its components by newWidth / oldWidth and newHeight / oldHeight; each
// value is old × new / old cut toward zero. resizeForm: the form's own size too.
void ScaleForm(QWidget* form, bool resizeForm, int32_t newWidth, int32_t newHeight, int32_t oldWidth,
               int32_t oldHeight);
// The form's height scaled by newHeight / oldHeight fits the primary screen's height.
bool FitsScreenHeight(QWidget* form, int32_t newWidth, int32_t newHeight, int32_t oldWidth, int32_t oldHeight);
// Every typed edit field of the form gets the font name.
void SetVarEditFont(QWidget* form, const char* fontName);

// The form-size rule: the design size times the factor of SCREEN (0..4), or the primary
// screen's size for SCREEN 5 and above, into TargetWidth/TargetHeight; then ScaleForm from
// the design size to the target. resizeForm: the form's own size too.
void ScaleFormBySizeRule(QWidget* form, bool resizeForm = true);
// The target size of a window size class: the design size times its factor, the primary
// screen for 5 and above.
QSize ScreenClassTarget(int32_t screenClass);
// The boxes' scaling while FormScalingOn is set: with the touch interface to a quarter of
// the screen height (aspect kept), else by the form-size rule.
void ScaleBoxForm(QWidget* form);

// The primary screen's size in pixels; tests fix it with a provider (nullptr: the screen).
using ScreenSizeProvider = std::function<QSize()>;
void SetScreenSizeProvider(ScreenSizeProvider provider);
QSize PrimaryScreenSize();
