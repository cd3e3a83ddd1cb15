#pragma once
#include <QColor>
#include <QDialog>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "components/ComponentEvents.h"

class QLabel;
class QPushButton;
class THemisphereButton;

// What the three parallel-port pin test windows share: a panel of connector rows, each with
// its title, the word "Pin", the pin numbers and a lamp under each; the hint, the red running
// label and the done button. The sequencer polls and toggles through LptTestState; a window
// only shows that state on its lamps and turns clicks on its output lamps into toggle
// requests. Its texts are set by its creator.
class TPinTestWindow : public QDialog {
  Q_OBJECT
 public:
  QWidget* Panel1 = nullptr;
  QLabel* Label22 = nullptr;
  QPushButton* fertigbtn = nullptr;

  // The named label or lamp (null when the window has none).
  QLabel* Caption(const char* name) const;
  THemisphereButton* Lamp(const char* name) const;

  // Every lamp of the window's table whose state differs from the state it shows takes the
  // state's colour; the others are left alone, so a grey lamp stays grey until its state
  // first changes.
  void Refresh();
  // A click on an output lamp: error 14 while the special input is active, else the lamp's
  // toggle request where the lamp acts.
  void OutputLampClick(QObject* sender);
  void FormShow();
  void FormKeyDown(uint16_t& key);
  void fertigbtnClick();
  // It closes only through its done button or the sequencer.
  void reject() override {}

 protected:
  // One connector row: its title, "Pin", the pin numbers and the lamps, in lamp order.
  struct Row {
    QLabel* connector = nullptr;  // the connector's title, on its first row only
    QLabel* title = nullptr;
    QLabel* pinWord = nullptr;
    std::vector<QLabel*> pins;
    std::vector<THemisphereButton*> lamps;
  };

  TPinTestWindow(QWidget* owner, const char* name, int helpTag);
  // The next rows belong to this connector.
  void Connector(const char* name, const char* text);
  Row AddRow(const char* titleName, const char* titleText, std::initializer_list<int> pins,
             std::initializer_list<const char*> lampNames, bool outputs);
  // The lamp stands for output or input index in the window's table (refresh and clicks).
  void Use(THemisphereButton* lamp, bool output, int32_t index);
  void UseRow(const Row& row, bool output, int32_t firstIndex);
  // The hint, the running label and the done button under the panel; the design size at
  // least the minimum client size.
  void FinishLayout(const char* runningName, int minHeight, int minWidth);
  // The minimum client size, then the scaling: in the touch window to the menu area's height
  // (for some windows only with the scaled layout), else the scaled layout's size rule.
  void SizeAndScale(int minHeight, int minWidth, bool touchOnlyWhenScaled);
  static void Grey(const Row& row);
  static void DisableLabels(const Row& row);
  // The output click handler on every output lamp of the rows given.
  void WireOutputs(std::initializer_list<const Row*> rows, const TNotifyEvent& handler);

  // Whether the lamp of this output or input takes part in the refresh now.
  virtual bool Refreshed(bool output, int32_t index) const;
  // Whether a click on this output's lamp asks for a toggle now.
  virtual bool Acts(int32_t output) const = 0;
  // The window it is centred on when shown (null: where it is).
  virtual QWidget* CentreOn() const;

  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
 private:
  struct LampUse {
    THemisphereButton* lamp;
    bool output;
    int32_t index;
  };
  std::vector<LampUse> uses_;
  QLabel* connector_ = nullptr;
  int nextTop_ = 0;
  int helpTag_;
};

// The lamp colour of a pin that cannot act.
inline const QColor kLampGrey(0x80, 0x80, 0x80);
