#pragma once
#include <QDialog>
#include <cstdint>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TBoxImage;
class TImage;
class TKeyGrabber;

// The tool selection window: select the tool in use, take a tool from the changer or change
// it by its tool macro, put the tool back, measure a tool and switch the collet.
class Twerkwaehlenform : public QDialog {
  Q_OBJECT
 public:
  explicit Twerkwaehlenform(QWidget* owner = nullptr);
  ~Twerkwaehlenform() override;

  void SetHints();
  void ShowToolPage();
  // Every measure, grab, select, put-back and collet control.
  void SpeedBtn1Click(QObject* sender);
  void StopBtnClick();
  void OkBtnClick();
  void rb1bis10Click();
  void rb11bis20Click();
  void rb21bis30Click();
  // Esc and F1 (virtual-key numbers), from the form and from the key catcher.
  void FormKeyDown(uint16_t key);
  // Every close (OK, Esc, the tool machine's modal result) ends the window's session once.
  void done(int r) override;

  QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox4 = nullptr;
  QPushButton* MeasureButtons[10] = {};  // BitBtn11 .. BitBtn20
  QPushButton* GrabButtons[10] = {};     // BitBtn31 .. BitBtn40
  QLabel* NameLabels[10] = {};           // Label1 .. Label10
  TImage* NumberLabels[10] = {};         // Label11 .. Label20
  QRadioButton *rb1bis10 = nullptr, *rb11bis20 = nullptr, *rb21bis30 = nullptr;
  TKeyGrabber* KeyGrabber1 = nullptr;
  QFrame* pLaserMenue = nullptr;
  QPushButton *OkBtn = nullptr, *StopBtn = nullptr, *BitBtn1 = nullptr;
  QPushButton *SpeedBtn1 = nullptr, *SpeedBtn1Enabled = nullptr;
  TBoxImage *ImageSpannZange = nullptr, *ImageSpannZangeEnabled = nullptr, *ImageSpannZangeDisabled = nullptr;
  TBoxImage *ImageStopRot = nullptr, *ImageStopRotFocus = nullptr, *ImageStopDisabled = nullptr;
  TBoxImage *ImageOK = nullptr, *ImageOKEnabled = nullptr, *ImageOKDisabled = nullptr;

  // The first tool of the page minus one: 0, 10 or 20.
  int32_t PageOffset = 0;
  // The touch window's graphic panel as it was when the window opened.
  int32_t SavedPanelHeight = 0, SavedPanelWidth = 0, SavedPanelLeft = 0, SavedPanelTop = 0;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void FormCreate();
  void FormShow();
  void FormClose();
  void TouchLayout();
  void ColletClick();
  bool closed_ = false;
};

// The one tool selection window while it exists, else null.
extern Twerkwaehlenform* werkwaehlenform;
// Set while the tool selection window exists.
extern int32_t ToolDialogOpen;
