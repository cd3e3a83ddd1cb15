#pragma once
#include <QDialog>
#include <cstdint>
#include <initializer_list>

class QKeyEvent;
class QPushButton;
class TImage;

// What the motor test and spindle warm-up windows share: the button bar with its picture
// sets and hidden text twins, the placement inside the touch window, the click guard and the
// help key. The special functions switch the picture sets; the windows only react to clicks.
class TTestWindow : public QDialog {
  Q_OBJECT
 public:
  QWidget* pLaserMenue = nullptr;
  TImage *ImageStart = nullptr, *ImageStartEnabled = nullptr, *ImageStartDisabled = nullptr;
  TImage *ImagePause = nullptr, *ImagePauseEnabled = nullptr, *ImagePauseRot = nullptr;
  TImage *ImageStop = nullptr, *ImageStopRot = nullptr;
  TImage *ImageEnde = nullptr, *ImageEndeEnabled = nullptr, *ImageEndeDisabled = nullptr;
  QPushButton *FahrBtn = nullptr, *HaltBtn = nullptr, *StopBtn = nullptr, *EndeBtn = nullptr;

  // Shows the one set and hides the other; the touch window's hover handlers stand aside
  // meanwhile.
  void SwitchImages(std::initializer_list<TImage*> shown, std::initializer_list<TImage*> hidden);
  // The pictures that the window's idle look shows over the hidden rest of the bar.
  void ShowIdleLook(bool withPause);

  // The window's key handler: Esc as the window decides, F1 its help, Enter stops (both
  // consumed, key 0 afterwards).
  void FormKeyDown(uint16_t& key);
  virtual void EscapeKey() = 0;
  // The action of a bar picture or text twin, by sender.
  virtual void BitBtnClick(QObject* sender) = 0;
  virtual void FormShow() = 0;

  // Hover: the lit picture in front of its resting one and back, except while the special
  // functions switch the sets and, for start, while a run shows the start as not available.
  void ImageStartMouseEnter();
  void ImageStartEnabledMouseLeave();
  void ImageEndeMouseEnter();
  void ImageEndeEnabledMouseLeave();

 protected:
  TTestWindow(QWidget* owner, const char* name, int helpTag);
  // The bar across the window's width at the given top, everything in it hidden.
  void BuildButtonBar(int top);
  // The same bar with only the end picture and its lit twin, centred, both hidden.
  void BuildEndBar(int top);
  // One more picture of the bar, hidden: look 0 resting, 1 highlighted, 2 greyed, -1 framed
  // red (requested, or available to stop).
  TImage* AddBarPicture(const char* name, const char* command, int x, int look);
  // The given pictures and the four text twins run BitBtnClick; the hover pairs are wired.
  void WireButtonBar(std::initializer_list<TImage*> clickable);
  // With the scaled layout: the hints, then the place in the touch window or the size rule,
  // then the resting pictures shown and the text twins hidden.
  void ScaleAndShowPictures(bool withPause);
  // Borderless in the touch window's menu area, cut below the bar and scaled to the area's
  // height; beside the graphic while a job is loaded, else centred over the menu window.
  void PlaceInTouchWindow();
  // The touch window's graphic back in the menu window and its view refreshed.
  void GiveGraphicBack();
  void SetClickGuard();
  void OpenHelp();
  void keyPressEvent(QKeyEvent* event) override;
  // Keys reach the form's handler whatever control has the focus.
  void PreviewKeys();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The window's close icon acts as its end picture.
  void reject() override;

 private:
  int helpTag_;
  bool previewKeys_ = false;
};

// The windows' edit fields read as numbers: empty or not a number counts as 0.
class TVarEdit;
double FieldNumber(const TVarEdit* field);
