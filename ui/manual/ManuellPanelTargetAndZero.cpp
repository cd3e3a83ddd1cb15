// The manual dialog's targeted move and its set-zero buttons.
#include <QLabel>
#include <QPushButton>

#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "components/MillimetreFields.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/ManualMove.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"

void TManuellPanel::BuildTargetFields() {
  TVarEdit** const fields[] = {&VarEdit1, &VarEdit2, &VarEdit3, &VarEdit4, &VarEdit5, &VarEdit6};
  for (int i = 0; i < 6; ++i) {
    *fields[i] = NewMillimetreField(GezFahrPanel, QStringLiteral("VarEdit%1").arg(i + 1));
    (*fields[i])->setGeometry(60, 10 + 30 * i, 90, 24);
  }
  Panel7 = new QWidget(GezFahrPanel);
  Panel7->setObjectName("Panel7");
  Panel7->setFocusPolicy(Qt::StrongFocus);
  Panel7->setGeometry(0, 0, 1, 1);
}

void TManuellPanel::StartBtnClick() {
  ProtocolLine("Gezielt Fahren Start");
  // A field still being edited hands its value over when it loses the focus.
  if (!TouchUiActive) Panel7->setFocus();
  MoveToZeropoint(30);
}

void TManuellPanel::b0SetzenXClick(QObject* sender) {
  if (UserLevelsOn && CurrentUserLevel == 0) {
    if (Quorvex) Quorvex->ShowNotPermitted();
    return;
  }
  if (MachineNotReady()) {
    ControllerErrorNo = 14;
    return;
  }
  struct Target {
    QObject *image, *lit;
    const char* line;
    int32_t kind;
  };
  const Target targets[] = {{b0SetzenXYZ, b0SetzenXYZEnabled, "Button Setze XYZ0", 0},
                            {b0SetzenXY, b0SetzenXYEnabled, "Button Setze XY0", 1},
                            {b0SetzenX, b0SetzenXEnabled, "Button Setze X0", 2},
                            {b0SetzenY, b0SetzenYEnabled, "Button Setze Y0", 3},
                            {b0SetzenZ, b0SetzenZEnabled, "Button Setze Z0", 4},
                            {b0SetzenP, nullptr, "Button Setze Parkposition", 5},
                            {b0Setzen4, b0Setzen4Enabled, "Button Setze Achse 4 0", 10}};
  for (const Target& t : targets) {
    if (!sender || (sender != t.image && sender != t.lit)) continue;
    ProtocolLine(t.line);
    SetZeropoint(t.kind);
    return;
  }
}
