/*
 * Shows a pin test window for one LPT connector and the EA25 and EA15 connectors of the extension
 * board. The constructor lays out five rows of pin lamps through the TPinTestWindow helpers and
 * gives UseRow each row's first index. Outputs get indexes 0–3 on the LPT and 4–11 on EA15, and
 * inputs get 0–4, 5–12 and 13–20. Clicks on output lamps go to OutputLampClick. When the checked
 * extension is not Xq904517, FormCreate greys the three board rows and Acts treats outputs 4 and
 * above as inactive.
 */
#include "ui/aux/SigTestRK.h"

#include <QLabel>

#include "ui/aux/LptMappingLists.h"
#include "ui/aux/ServiceFunctions.h"

namespace {
constexpr int kMinHeight = 293, kMinWidth = 442;

bool BoardChosen() { return CheckedLptExtension() == PinExtension::Xq904517; }
}  // namespace

TSigTestRK::TSigTestRK(QWidget* owner) : TPinTestWindow(owner, "SigTestRK", 10204) {
  Connector("Label231", "LPT");
  // Each number is the pin shown by the lamp at the same position in the name list.
  lptInputs_ = AddRow("Label2", "Eingänge", {10, 11, 12, 13, 15},
                      {"AutoLed1", "AutoLed2", "AutoLed3", "AutoLed4", "AutoLed5"}, false);
  lptOutputs_ = AddRow("Label1", "Ausgänge", {1, 14, 16, 17}, {"AutoLed6", "AutoLed7", "AutoLed8", "AutoLed9"}, true);
  Connector("LabelEA25", "EA25");
  boardInputs1_ = AddRow("Label57", "Eingänge", {14, 15, 16, 17, 18, 19, 20, 21},
                         {"AutoLed10", "AutoLed11", "AutoLed12", "AutoLed13", "AutoLed14", "AutoLed15", "AutoLed16",
                          "AutoLed17"},
                         false);
  boardInputs2_ = AddRow("Label63", "Eingänge", {22, 23, 24, 25, 13, 1, 2, 3},
                         {"AutoLed18", "AutoLed19", "AutoLed20", "AutoLed21", "AutoLed22", "AutoLed23", "AutoLed24",
                          "AutoLed25"},
                         false);
  Connector("LabelEA15", "EA15");
  boardOutputs_ = AddRow("Label58", "Ausgänge", {9, 10, 11, 12, 13, 14, 15, 8},
                         {"AutoLed26", "AutoLed27", "AutoLed28", "AutoLed29", "AutoLed30", "AutoLed31", "AutoLed32",
                          "AutoLed33"},
                         true);
  UseRow(lptOutputs_, true, 0);
  UseRow(boardOutputs_, true, 4);
  UseRow(lptInputs_, false, 0);
  UseRow(boardInputs1_, false, 5);
  UseRow(boardInputs2_, false, 13);
  WireOutputs({&lptOutputs_, &boardOutputs_}, [this](QObject* sender) { AutoLed6Click(sender); });
  FinishLayout("Label21", kMinHeight, kMinWidth);
  FormCreate();
}

// The cast yields null when SigTestRK is null or holds another window type, and nothing is
// refreshed then.
void TSigTestRK::RefreshLamps() {
  if (auto* w = qobject_cast<TSigTestRK*>(SigTestRK)) w->Refresh();
}

void TSigTestRK::AutoLed6Click(QObject* sender) { OutputLampClick(sender); }

void TSigTestRK::FormCreate() {
  // The board rows stay in place but greyed and with disabled labels, so the layout is the same
  // with or without the board.
  if (!BoardChosen()) {
    for (const Row* row : {&boardInputs1_, &boardInputs2_, &boardOutputs_}) {
      Grey(*row);
      DisableLabels(*row);
    }
  }
  SizeAndScale(kMinHeight, kMinWidth, true);
}

// The LPT's outputs 0–3 always act; output 4 and above act only with the Xq904517 board chosen.
bool TSigTestRK::Acts(int32_t output) const { return output < 4 || BoardChosen(); }
