// Routines of the touch window in the least form its own window, job and side-panel code
// needs until their full rules are built.
#include <QCursor>
#include <QLabel>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/ClockTimer.h"
#include "components/ColorBut.h"
#include "components/SpeedButton.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchColours.h"
#include "ui/touch/TouchImage.h"


// Nothing switches the side-panel watch on; its timer exists for the side panel's own work.
void TFNewQuorvex::SidePanelTimerTimer() {}
