#pragma once
// What the left panel asks of the machine and the parameters dialog before it offers a page
// or a button.
#include <QCheckBox>

#include "manual/HandwheelInput.h"
#include "operations/ConnectionFacts.h"
#include "ui/params/PagesDlg.h"

inline bool HandwheelPresent() { return HandwheelInput.Present != 0; }
inline bool ProbeInputAssigned() { return ProbeInputAvailable != 0; }
inline bool PagesBoxChecked(QCheckBox* TPagesDlg::*box) {
  return PagesDlg && PagesDlg->*box && (PagesDlg->*box)->isChecked();
}
// The parameters dialog offers the probe plate; it measures tool lengths with the probe.
inline bool ProbePlateOffered() { return PagesBoxChecked(&TPagesDlg::cbAbtastPlatte); }
inline bool ToolProbeOn() { return ProbeInputAssigned() && PagesBoxChecked(&TPagesDlg::CBMTaster); }

class TQuorvex;
// The probe-block picture and the probe-plate page button follow the probe settings.
void ShowProbeButtons(TQuorvex& w);
