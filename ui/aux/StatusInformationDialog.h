#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;
class QWidget;
class TImage;
class TVarEdit;

// The status information dialog: the connected controller (model, number, firmware), the
// program's version, the log file's size and the operating counters as totals and for the
// session. The status query fills its value labels; a double click on a total edits it, one
// on the controller number restarts the controller link.
class TSteuerung : public QDialog {
  Q_OBJECT
 public:
  explicit TSteuerung(QWidget* owner);

  // Information rows: caption, then value.
  QLabel *Label23 = nullptr, *lUSBHardwareString = nullptr;
  QLabel *Label3 = nullptr, *Label6 = nullptr;
  QLabel *Label4 = nullptr, *Label7 = nullptr;
  QLabel *Label5 = nullptr, *Label8 = nullptr;
  QLabel *Label15 = nullptr, *Label17 = nullptr;
  QLabel *Label16 = nullptr, *Label18 = nullptr;
  QLabel *Label21 = nullptr, *Label22 = nullptr;
  // Machine run time, spindle run time, buffer underruns, logic state.
  QLabel *Label2 = nullptr, *Label1 = nullptr;
  QLabel *Label9 = nullptr, *Label12 = nullptr;
  QLabel *Label10 = nullptr, *Label13 = nullptr;
  QLabel *Label19 = nullptr, *Label20 = nullptr;

  // The counter table: headings, row captions, totals and session values.
  QLabel *Label27 = nullptr, *Label28 = nullptr;
  QLabel *Label24 = nullptr, *Label25 = nullptr, *Label26 = nullptr, *Label29 = nullptr;
  QLabel *Label30 = nullptr, *Label31 = nullptr, *Label32 = nullptr, *Label33 = nullptr;
  QLabel *lbmzg = nullptr, *lbwzg = nullptr, *lbszg = nullptr, *lbkzg = nullptr;
  QLabel *lbdzg = nullptr, *lbssg = nullptr, *lbksg = nullptr, *lbdsg = nullptr;
  QLabel *lbmz = nullptr, *lbwz = nullptr, *lbsz = nullptr, *lbkz = nullptr;
  QLabel *lbdz = nullptr, *lbss = nullptr, *lbks = nullptr, *lbds = nullptr;

  // The bottom panel: the counter editor and the close controls.
  QWidget* pLaserMenue = nullptr;
  TVarEdit *editHour = nullptr, *editMin = nullptr, *editSec = nullptr;
  QPushButton *EditYes = nullptr, *EditNo = nullptr, *BitBtn1 = nullptr;
  TImage *ImageEnde = nullptr, *ImageEndeEnabled = nullptr;

  // The total being edited: counter 900 + index.
  int32_t CounterEditIndex = 0;

  static QString FormatCounterTime(uint32_t seconds);
  static QString FormatHardwareNumber(int32_t number);
  // The model name and number of the connected controller's hardware.
  static QString HardwareText(int32_t number, int32_t revision);

  void FormCreate();
  void FormKeyDown(uint16_t& key);
  void Label8Click();
  void lbwzgDblClick() { BeginCounterEdit(0); }
  void lbmzgDblClick() { BeginCounterEdit(1); }
  void lbszgDblClick() { BeginCounterEdit(2); }
  void lbkzgDblClick() { BeginCounterEdit(3); }
  void lbdzgDblClick() { BeginCounterEdit(4); }
  void lbssgDblClick() { BeginCounterEdit(5); }
  void lbksgDblClick() { BeginCounterEdit(6); }
  void lbdsgDblClick() { BeginCounterEdit(7); }
  void EditYesClick();
  void EditNoClick();
  void BitBtn1Click();
  void ImageEndeMouseEnter();
  void ImageEndeEnabledMouseLeave();

  // Inside the touch window: the graphic back in the menu window's place and the menu bar
  // enabled, as every way of closing leaves them.
  void GiveTouchWindowBack();

  void BeginCounterEdit(int32_t index);
  void ShowCounterEditor(bool show);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Esc and the window's close icon close as the close button does.
  void reject() override;

 private:
  void BuildControls();
  void WireHandlers();
  void PlaceInTouchWindow();
  void FillCounterLabels();
};
