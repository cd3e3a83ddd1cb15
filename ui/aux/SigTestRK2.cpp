/*
 * Shows a pin test window for two parallel ports, LPT and LPT2. LPT2's data pins 2–9 appear both
 * as an input row and as an output row. layoutA_ comes from LptAllUsbConnectors for the current
 * setup and decides how LPT2's outputs are numbered. FormCreate greys the data row that does not
 * apply and sets the extra "Pin14 = 5V" caption. Acts limits which output indexes drive anything
 * when neither layoutA_ nor the LPT2 extension applies.
 */
#include "ui/aux/SigTestRK2.h"

#include <QCheckBox>
#include <QLabel>

#include "components/HemisphereButton.h"
#include "ui/aux/LptMappingLists.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/SignalTestDialog.h"
#include "ui/manual/DialogControls.h"

namespace {
constexpr int kMinHeight = 331, kMinWidth = 442;

bool Lpt2Chosen() { return CheckedLptExtension() == PinExtension::Lpt2; }
}  // namespace

TSigTestRK2::TSigTestRK2(QWidget* owner) : TPinTestWindow(owner, "SigTestRK2", 10203) {
  layoutA_ = LptAllUsbConnectors(CurrentLptTestSetup());
  Connector("Label231", "LPT");
  lpt1Inputs_ = AddRow("Label2", "Eingänge", {10, 11, 12, 13, 15},
                       {"AutoLed1", "AutoLed2", "AutoLed3", "AutoLed4", "AutoLed5"}, false);
  lpt1Outputs_ = AddRow("Label1", "Ausgänge", {1, 14, 16, 17}, {"AutoLed6", "AutoLed7", "AutoLed8", "AutoLed9"}, true);
  Connector("Label233", "LPT2");
  lpt2Inputs_ = AddRow("Label57", "Eingänge", {10, 11, 12, 13, 15},
                       {"AutoLed10", "AutoLed11", "AutoLed12", "AutoLed13", "AutoLed14"}, false);
  dataInputs_ = AddRow("Label63", "Eingänge", {2, 3, 4, 5, 6, 7, 8, 9},
                       {"AutoLed18", "AutoLed19", "AutoLed20", "AutoLed21", "AutoLed22", "AutoLed23", "AutoLed24",
                        "AutoLed25"},
                       false);
  lpt2Outputs_ =
      AddRow("Label58", "Ausgänge", {1, 14, 16, 17}, {"AutoLed26", "AutoLed27", "AutoLed28", "AutoLed29"}, true);
  dataOutputs_ = AddRow("Label40", "Ausgänge", {2, 3, 4, 5, 6, 7, 8, 9},
                        {"AutoLed15", "AutoLed16", "AutoLed17", "AutoLed30", "AutoLed31", "AutoLed32", "AutoLed33",
                         "AutoLed34"},
                        true);
  const QLabel* lastOutput = lpt2Outputs_.pins.back();
  // The caption sits 8 pixels right of the last LPT2 output lamp, at the height of that row's
  // title.
  Label41 = ::Caption(Panel1, "Label41", "Pin14 = 5V", lastOutput->x() + lastOutput->width() + 8,
                    lpt2Outputs_.title->y(), 110);
  UseRow(lpt1Outputs_, true, 0);
  // With layoutA_, LPT2's outputs take indexes 4–7 and the data outputs 8–15. Otherwise the pin-14
  // lamp gets no index, pins 1, 16 and 17 take 4–6, and the data outputs take 7–14.
  if (layoutA_) {
    UseRow(lpt2Outputs_, true, 4);
    UseRow(dataOutputs_, true, 8);
  } else {
    // Pin 14 carries the 5 V supply: its lamp stands for no output.
    Use(lpt2Outputs_.lamps[0], true, 4);
    Use(lpt2Outputs_.lamps[2], true, 5);
    Use(lpt2Outputs_.lamps[3], true, 6);
    UseRow(dataOutputs_, true, 7);
  }
  // Inputs are numbered 0–4 on LPT, 5–9 on LPT2's status pins and 10–17 on its data pins.
  UseRow(lpt1Inputs_, false, 0);
  UseRow(lpt2Inputs_, false, 5);
  UseRow(dataInputs_, false, 10);
  WireOutputs({&lpt1Outputs_, &lpt2Outputs_, &dataOutputs_}, [this](QObject* sender) { AutoLed6Click(sender); });
  FinishLayout("Label21", kMinHeight, kMinWidth);
  FormCreate();
}

void TSigTestRK2::RefreshLamps() {
  if (auto* w = qobject_cast<TSigTestRK2*>(SigTestRK2)) w->Refresh();
}

void TSigTestRK2::AutoLed6Click(QObject* sender) { OutputLampClick(sender); }

void TSigTestRK2::FormCreate() {
  if (Lpt2Chosen() || layoutA_) {
    // LPT2's data pins are outputs.
    Grey(dataInputs_);
    DisableLabels(dataInputs_);
    Label41->hide();
  } else {
    // Outside layoutA_ and the LPT2 extension, the unindexed pin-14 lamp is shown in lime and the
    // data pins are treated as inputs.
    lpt2Outputs_.lamps[1]->SetFaceColor(kLampLime);
    Grey(dataOutputs_);
    DisableLabels(dataOutputs_);
  }
  SizeAndScale(kMinHeight, kMinWidth, false);
}

// Outside layoutA_, outputs 0–6 (the LPT and LPT2 pins 1, 16 and 17) always act; data outputs 7–14
// act only with the LPT2 extension, so output 7 alone gives false.
bool TSigTestRK2::Acts(int32_t output) const { return layoutA_ || output <= 6 || Lpt2Chosen(); }
