#pragma once
#include "ui/aux/TestWindow.h"

class QLabel;
class TVarEdit;

// The spindle warm-up window: five steps of speed and time and the pause between them, all
// parameters saved with the parameter files, and the status line the warm-up writes.
class TSpindelWarmlaufForm : public TTestWindow {
  Q_OBJECT
 public:
  explicit TSpindelWarmlaufForm(QWidget* owner);

  QWidget* Panel1 = nullptr;
  QLabel *lSpindelDrehzahl = nullptr, *lSpindelWarmlaufZeit = nullptr, *Label2 = nullptr;
  QLabel* StepLabels[5] = {};
  TVarEdit *vSpindelWarmlaufDrehzahl1 = nullptr, *vSpindelWarmlaufDrehzahl2 = nullptr,
           *vSpindelWarmlaufDrehzahl3 = nullptr, *vSpindelWarmlaufDrehzahl4 = nullptr,
           *vSpindelWarmlaufDrehzahl5 = nullptr;
  TVarEdit *vSpindelWarmlaufZeit1 = nullptr, *vSpindelWarmlaufZeit2 = nullptr, *vSpindelWarmlaufZeit3 = nullptr,
           *vSpindelWarmlaufZeit4 = nullptr, *vSpindelWarmlaufZeit5 = nullptr;
  TVarEdit* vSpindelWarmlaufPause = nullptr;
  QLabel* lSpindelWarmlaufStatus = nullptr;

  // The set a running warm-up shows over the idle one: start stays usable (it skips on).
  void ShowRunningLook();
  // A speed above DREH becomes DREH, one below MINDREH becomes MINDREH.
  void ClampSpeedField(TVarEdit* field);

  void FormCreate();
  void FormShow() override;
  void EscapeKey() override;
  void BitBtnClick(QObject* sender) override;
  void vSpindelWarmlaufDrehzahl1Exit(QObject* sender);

 private:
  void BuildControls();
  // The eleven fields in parameter order: speeds 1-5, times 1-5, pause.
  TVarEdit* Fields(int i) const;
  void StoreValues();
  void StartOrSkip();
  void End();
};
