// The road from the dialog to the controller: a jog speed accepted in the dialog goes out with
// the manual engine's next set-up.
#include "tests/manual/ScriptedManual.h"

#include <algorithm>

#include "components/VarEdit.h"
#include "settings/ParamReloadFlagNames.h"
#include "ui/params/PagesDlg.h"

namespace {

using DialogToManual = ScriptedManual;

TEST_P(DialogToManual, AnAcceptedSlowJogSpeedIsSentAtTheNextSetUp) {
  ParamReloadFlags[ManualParamsChanged] = 1;
  Enter();
  ZustandOp(POP, 0);
  TPagesDlg dialog;
  dialog.FormShow();
  dialog.man2x->setText(QStringLiteral("7"));
  dialog.CheckParam(dialog.man2x);
  dialog.ParamFormOK();
  EXPECT_EQ(ParamTable[P::GM2X].value, 7000);
  // The parameter synchronisation the acceptance asked for ends first.
  RunUntil([&] { return CurrentZustand != ZsCommand; });
  sent.clear();
  ZustandOp(PUSH, ZsManual);
  if (GetParam() != Instance::Engine) m().Reset(0);
  RunUntil([&] { return m().ManuellZustand == 6; });
  const Lines lines = Sent();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "#G84,7000\r"), lines.end());
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("#G8", 0) == 0; }), 1);
}

INSTANTIATE_TEST_SUITE_P(BothInstances, DialogToManual, kAllInstances);

}  // namespace
