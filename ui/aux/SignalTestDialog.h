#pragma once
#include <QColor>
#include <cstdint>

#include "ui/aux/TestWindow.h"

class QLabel;
class QPushButton;
class QScrollBar;
class THemisphereButton;

// The signal test window: the machine's signals as lamps in three columns, the spindle speed
// slider and the end button. It also serves the input/output test, where each lamp stands
// for one entry of the definition file. The special functions colour the lamps and act on
// the window's requests; the window sets no colour itself.
class TSignaltestformNeu : public TTestWindow {
  Q_OBJECT
 public:
  explicit TSignaltestformNeu(QWidget* owner);

  // AutoLed1 … AutoLed30 and Label1 … Label33 by their number (index 0 unused).
  static constexpr int kLamps = 30;
  THemisphereButton* AutoLed[kLamps + 1] = {};
  QLabel* Label[34] = {};
  QScrollBar* ScrollBar1 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  // Set while a slider change made by the window itself is still to come.
  uint8_t SliderGuard = 0;

  // The lamp (its AutoLed number) of input/output entry 1 … 30 and its caption (Label
  // number); 0 outside.
  static int LampOfEntry(int entry);
  static int CaptionOfEntry(int entry);
  void SetLamp(int lamp, const QColor& colour);
  QColor LampColour(int lamp) const;
  // A lamp and its caption shown or hidden together.
  void ShowLamp(int lamp, bool shown);

  void FormCreate();
  void FormShow() override;
  void AutoLedClick(QObject* sender);
  void ScrollBar1Change();
  void BitBtn1Click();
  void EscapeKey() override;
  void BitBtnClick(QObject* sender) override;

 private:
  void BuildControls();
};

// The window the sequencer made, or null.
TSignaltestformNeu* SignalTestWindow();

// The lamp colours of the tests.
inline const QColor kLampSilver(0xC0, 0xC0, 0xC0);
inline const QColor kLampRed(0xFF, 0, 0);
inline const QColor kLampBlack(0, 0, 0);
inline const QColor kLampLime(0, 0xFF, 0);
inline const QColor kLampBlue(0, 0, 0xFF);
