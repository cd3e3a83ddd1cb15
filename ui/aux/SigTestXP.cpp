/*
 * Builds a pin test window for two parallel connectors, each with a row of five input lamps and a
 * row of four output lamps, and answers its base class which entries take part. LPT2's rows follow
 * LPT1's. Refreshed, Acts and FormCreate drop LPT2 when the hardware number has no second
 * connector, and Acts and FormCreate also drop it while ActiveLpt2Port is 0.
 */
#include "ui/aux/SigTestXP.h"

#include <QLabel>

#include "components/AutoLed.h"
#include "components/HemisphereButton.h"
#include "operations/CommandSequencer.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/params/PinTables.h"

namespace {
constexpr int kMinHeight = 293, kMinWidth = 442;

// Hardware numbers from 50000 up count as having no LPT2.
bool Lpt2Present() { return ControllerHardwareNumber < 50000; }
}  // namespace

TSigTestXP::TSigTestXP(QWidget* owner) : TPinTestWindow(owner, "SigTestXP", 10205) {
  Connector("Label231", "LPT");
  lpt1Inputs_ = AddRow("Label2", "Eingänge", {10, 11, 12, 13, 15},
                       {"HAutoLed1", "HAutoLed2", "HAutoLed3", "HAutoLed4", "HAutoLed5"}, false);
  lpt1Outputs_ =
      AddRow("Label1", "Ausgänge", {1, 14, 16, 17}, {"HAutoLed11", "HAutoLed12", "HAutoLed13", "HAutoLed14"}, true);
  Connector("Label233", "LPT2");
  lpt2Inputs_ = AddRow("Label3", "Eingänge", {10, 11, 12, 13, 15},
                       {"HAutoLed6", "HAutoLed7", "HAutoLed8", "HAutoLed9", "HAutoLed10"}, false);
  lpt2Outputs_ =
      AddRow("Label14", "Ausgänge", {1, 14, 16, 17}, {"HAutoLed15", "HAutoLed16", "HAutoLed17", "HAutoLed18"}, true);
  // A hidden TAutoLed takes the geometry of each of HAutoLed1 … HAutoLed18, so both lamp sets sit
  // at the same places.
  for (int n = 1; n <= 18; ++n) {
    const THemisphereButton* shown = Lamp(QStringLiteral("HAutoLed%1").arg(n).toLatin1().constData());
    AutoLed[n] = new TAutoLed(Panel1);
    AutoLed[n]->setObjectName(QStringLiteral("AutoLed%1").arg(n));
    AutoLed[n]->setGeometry(shown->geometry());
    AutoLed[n]->hide();
  }
  // The offsets 4 and 5 are the bounds Refreshed and Acts use to tell LPT2's outputs and inputs
  // from LPT1's.
  UseRow(lpt1Outputs_, true, 0);
  UseRow(lpt2Outputs_, true, 4);
  UseRow(lpt1Inputs_, false, 0);
  UseRow(lpt2Inputs_, false, 5);
  WireOutputs({&lpt1Outputs_, &lpt2Outputs_}, [this](QObject* sender) { AutoLed11Click(sender); });
  FinishLayout("Label17", kMinHeight, kMinWidth);
  FormCreate();
}

void TSigTestXP::RefreshLamps() {
  if (auto* w = qobject_cast<TSigTestXP*>(SigTestXP)) w->Refresh();
}

void TSigTestXP::AutoLed11Click(QObject* sender) { OutputLampClick(sender); }

void TSigTestXP::FormCreate() {
  // The LPT2 lamps keep their design colours.
  if (ActiveLpt2Port == 0 || !Lpt2Present()) {
    DisableLabels(lpt2Inputs_);
    DisableLabels(lpt2Outputs_);
  }
  SizeAndScale(kMinHeight, kMinWidth, true);
}

// E.g. output index 3 is LPT1 and always refreshes, while index 4 is LPT2 and refreshes only when
// the connector is present.
bool TSigTestXP::Refreshed(bool output, int32_t index) const { return index < (output ? 4 : 5) || Lpt2Present(); }

bool TSigTestXP::Acts(int32_t output) const {
  if (output < 4) return ActiveLpt1Port != 0;
  return Lpt2Present() && ActiveLpt2Port != 0;
}

QWidget* TSigTestXP::CentreOn() const { return parentWidget(); }
