#include <QApplication>
#include <QLabel>
#include <string>

#include "app/ErrorDisplay.h"
#include "app/LanguageTexts.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/WorkOffsets.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/PosMove.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/main/WorkOffsetButtons.h"

uint8_t JobLoadActive = 0;
int32_t AngleScaleStep = 0;
uint8_t PointOneFromDevice = 0, PointTwoFromDevice = 0;
uint8_t SidePanelErrorPending = 0;
int32_t MonitorWidth = 0, MonitorLeft = 0, MonitorHeight = 0;
int32_t GuardTick = 0;
uint8_t ParamsModified = 0;
uint8_t ImageDesignOn = 0;
uint8_t GraphicsAccelerationOff = 0;

// The commands below are what the dispatcher, the boxes and the remote command call of the
// window. Where the preview, the job views or the toolbar they act on are still to come,
// they do what exists of them.

void TQuorvex::ShowNotPermitted() { AskOwnQuestion(this, 37); }
