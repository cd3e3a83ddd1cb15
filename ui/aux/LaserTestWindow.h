#pragma once
#include <functional>
#include <initializer_list>

#include "settings/RegistryValues.h"

#include "ui/aux/TestWindow.h"

class QLabel;

// What the two laser test windows add to the test windows' bar: accept, manual jogging and
// the Z zero, their text twins, the look of a run waiting for its axes, and F1 as their only
// key. Only End closes them.
class TLaserTestWindow : public TTestWindow {
  Q_OBJECT
 public:
  TImage *ImageUebernehmen = nullptr, *ImageUebernehmenEnabled = nullptr, *ImageUebernehmenDisabled = nullptr;
  TImage *ManuellBtn = nullptr, *ManuellBtnEnabled = nullptr, *bMainNullenZ = nullptr, *bMainNullenZEnabled = nullptr;
  QPushButton *bbAbbrechen = nullptr, *bbUebernehmen = nullptr, *bZNull = nullptr;
  // The input page's fields both windows have.
  QWidget* PanelTest1 = nullptr;
  QLabel* lGeschwindigkeitsTest = nullptr;
  TVarEdit *vTestGMin = nullptr, *vTestGMax = nullptr, *vWeg = nullptr, *vFreiFahrWegX = nullptr,
           *vFreiFahrWegY = nullptr, *vGeschwindigkeitTest2 = nullptr, *vGeschwindigkeitTest2a = nullptr;
  QLabel *lMinGeschwindigkeitAchseXUnit = nullptr, *lMaxGeschwindigkeitAchseXUnit = nullptr,
         *lLaserGeschwindigkeitUnit = nullptr, *lWegstreckeUnit = nullptr, *lFreifahrStreckeUnit = nullptr;

  // A window that was never shown leaves no filling mark behind.
  ~TLaserTestWindow() override;

  // A run polling its axes: pause and stop offered; a pause asked for keeps its red picture.
  void ShowPollLook();
  void EscapeKey() override {}

 protected:
  TLaserTestWindow(QWidget* owner, const char* name, int helpTag);
  // Built at its design size, wired and laid out; then the window's special function gets
  // program state 8.
  void Construct(int width, int height, int32_t selector);
  virtual void BuildControls() = 0;
  virtual void WireHandlers() = 0;
  virtual void FormCreate() = 0;

  // A field row of a page: caption, field and unit label.
  struct FieldRow {
    TVarEdit** field;
    const char *name, *label, *caption;
    int tag, beforePoint, afterPoint;
    bool sign;
    QLabel** unit;
    const char* unitName;
  };
  struct RowCaption {
    const char *label, *text;
    int tag;
  };
  // The rows both pages have (speeds, length, free move, line number and its speed), with the
  // window's own rows after the length and after the free move.
  void BuildFieldRows(QWidget* page, std::initializer_list<FieldRow> afterLength,
                      std::initializer_list<FieldRow> afterFreeMove, RowCaption line, RowCaption speed);
  QLabel* TitleLabel(QWidget* page, const char* name, const char* text, int tag, int width);
  // The texts, then with the scaled layout the place in the touch window (by placeInTouch) or
  // the size rule and the stored place, the text buttons hidden; without it the stored place
  // and the given text buttons over the bar's pictures, which go onto a hidden shelf.
  void LayOut(RegValueId left, RegValueId top, const std::function<void()>& placeInTouch,
              std::initializer_list<QPushButton*> textButtons);
  // The accept and manual pictures, and the text buttons the bar adds, all hidden.
  void AddLaserBarPictures();
  void AddBarButton(QPushButton*& button, const char* name, const char* text, int tag);
  // Each stack of pictures and its text twin on one slot of the bar.
  void PlaceStacks(std::initializer_list<std::initializer_list<QWidget*>> stacks);
  void ApplyLook(std::initializer_list<TImage*> shown, std::initializer_list<TImage*> hidden);
  void ShowAcceptPicture(bool lit);
  // The text buttons' enabled states by their pictures.
  virtual void FollowPictures() = 0;
  static bool SenderIn(const QObject* sender, std::initializer_list<const QObject*> all);
  static bool Shown(const TImage* picture);

  void keyPressEvent(QKeyEvent* event) override;
  void reject() override {}
};
