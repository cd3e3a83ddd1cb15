// The left panel's frame: its exclusive pages, the page buttons, their highlights, the unit
// captions and the switch that shows or hides the whole panel.
#include <QGroupBox>
#include <QLabel>
#include <QListView>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/LeftManuell.h"
#include "preview/OpenGl.h"
#include "preview/PreviewPanel.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/LeftPanelFacts.h"
#include "ui/main/Quorvex.h"

namespace {
// Also raises the widget, so a page shown over another stacked page ends up on top. A null widget
// is ignored.
void Show(QWidget* w) {
  if (!w) return;
  w->show();
  w->raise();
}
void Hide(QWidget* w) {
  if (w) w->hide();
}
// Tests isHidden rather than isVisible, so it reports the widget's own shown state even while its
// window is hidden. A null widget counts as hidden.
bool Visible(const QWidget* w) { return w && !w->isHidden(); }
QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

// A page button pair shows its highlight while its page is open.
void Mark(TImage* normal, TImage* lit, bool open) {
  // Exactly one image of the pair stays shown: the lit one for an open page, the normal one for a
  // closed page.
  if (open) {
    Hide(normal);
    Show(lit);
  } else {
    Hide(lit);
    Show(normal);
  }
}
}  // namespace

// Page 0 is jog, 1 go-to, 2 handwheel, 3 edge finder, 4 softstick and 5 probe plate. Each case
// hides the other pages and sets the four open flags so that at most one is set. It shows only the
// buttons that the handwheel and probe hardware allow, then lets SyncPageButtons swap the
// highlights. The handwheel page has no flag; its open state is the visibility of HandradPanel.
void TQuorvex::ShowLeftPanelPage(int32_t page) {
  // Shows the jog panel, hides every other page and clears all four open flags.
  auto jogBase = [this] {
    Show(FahrPanel);
    for (QWidget* p : std::initializer_list<QWidget*>{GezFahrPanel, HandradPanel, KantenPanel, SoftstickPanel,
                                                      pAbtastPplatte})
      Hide(p);
    SoftstickPageOpen = GoToPageOpen = EdgeFinderPageOpen = ProbePlatePageOpen = 0;
    Show(SoftstickBtn);
  };
  // The handwheel button appears only when a handwheel is present.
  auto gotoAndHandwheel = [this] {
    Show(GezFahrBtn);
    if (HandwheelPresent()) Show(HandradBtn);
  };
  auto edgeButton = [this] {
    if (ProbeInputAssigned()) Show(KantenTasterBtn);
  };
  auto plateButton = [this] {
    if (ProbeInputAssigned() && ProbePlateOffered()) Show(bAbtastPlatte);
  };
  // Hides the softstick and plate pages and leaves only the chosen flag set. For example,
  // clearFor(true, false) leaves GoToPageOpen as the one set flag.
  auto clearFor = [this](bool gotoPage, bool edgePage) {
    Hide(SoftstickPanel);
    Hide(pAbtastPplatte);
    SoftstickPageOpen = 0, GoToPageOpen = gotoPage, EdgeFinderPageOpen = edgePage, ProbePlatePageOpen = 0;
    Show(bLeftManuell);
    Show(SoftstickBtn);
  };
  auto hideAll = [](std::initializer_list<QWidget*> pages) {
    for (QWidget* p : pages) Hide(p);
  };
  switch (page) {
    case 0:
      jogBase();
      gotoAndHandwheel();
      // The lit edge-finder image is hidden directly here, ahead of the highlight sync at the end.
      if (ProbeInputAssigned()) {
        Hide(KantenTasterBtnEnabled);
        Show(KantenTasterBtn);
      }
      plateButton();
      break;
    case 1:
      Hide(FahrPanel);
      Show(GezFahrPanel);
      hideAll({HandradPanel, KantenPanel});
      clearFor(true, false);
      if (HandwheelPresent()) Show(HandradBtn);
      edgeButton();
      plateButton();
      break;
    case 2:
      hideAll({FahrPanel, GezFahrPanel});
      Show(HandradPanel);
      hideAll({KantenPanel, SoftstickPanel, pAbtastPplatte});
      SoftstickPageOpen = GoToPageOpen = EdgeFinderPageOpen = ProbePlatePageOpen = 0;
      Show(bLeftManuell), Show(SoftstickBtn), Show(GezFahrBtn);
      edgeButton();
      plateButton();
      break;
    case 3:
      hideAll({FahrPanel, GezFahrPanel, HandradPanel});
      Show(KantenPanel);
      clearFor(false, true);
      gotoAndHandwheel();
      plateButton();
      break;
    case 4:
      hideAll({FahrPanel, GezFahrPanel, HandradPanel, KantenPanel});
      Show(SoftstickPanel);
      Hide(pAbtastPplatte);
      SoftstickPageOpen = 1, GoToPageOpen = EdgeFinderPageOpen = ProbePlatePageOpen = 0;
      Show(bLeftManuell);
      edgeButton();
      gotoAndHandwheel();
      plateButton();
      break;
    case 5:
      hideAll({FahrPanel, GezFahrPanel, HandradPanel, KantenPanel, SoftstickPanel});
      Show(pAbtastPplatte);
      ProbePlatePageOpen = 1, SoftstickPageOpen = GoToPageOpen = EdgeFinderPageOpen = 0;
      Show(bLeftManuell);
      edgeButton();
      gotoAndHandwheel();
      Show(SoftstickBtn);
      break;
    // Any other page number acts like page 0 but returns early. This skips the hide below, so an
    // open zero-point settings group stays open.
    default:
      jogBase();
      gotoAndHandwheel();
      edgeButton();
      plateButton();
      SyncPageButtons();
      return;
  }
  // Every numbered page closes the zero-point settings group.
  Hide(gbNullpunktEinstellung);
  SyncPageButtons();
}

// Highlights follow the visibility of each page, not the open flags. The handwheel and probe pairs
// are only touched when that hardware is present; otherwise their images stay as they are.
void TQuorvex::SyncPageButtons() {
  Mark(bLeftManuell, bLeftManuellEnabled, Visible(FahrPanel));
  Mark(SoftstickBtn, SoftstickBtnEnabled, Visible(SoftstickPanel));
  Mark(GezFahrBtn, GezFahrBtnEnabled, Visible(GezFahrPanel));
  if (HandwheelPresent()) Mark(HandradBtn, HandradBtnEnabled, Visible(HandradPanel));
  if (ProbeInputAssigned()) Mark(KantenTasterBtn, KantenTasterBtnEnabled, Visible(KantenPanel));
  if (ProbeInputAssigned() && ProbePlateOffered()) Mark(bAbtastPlatte, bAbtastPlatteEnabled, Visible(pAbtastPplatte));
}

// Page buttons never act while the axes move; those that open a moving page refuse during
// the emergency stop with controller error 14, which the error display shows.
namespace {
// A refusal while the axes move is silent. The emergency check runs only when asked for; the jog
// button passes false, so it still works during an emergency stop but not during motion.
bool Refused(bool emergencyChecked) {
  if (AxesMoving) return true;
  if (emergencyChecked && EmergencyStopActive()) {
    ControllerErrorNo = 14;
    return true;
  }
  return false;
}

// An open page's button closes it and returns to the jog page.
bool ClosedPage(TQuorvex& w, uint8_t& flag, QWidget* page) {
  // Returns false when the page is not open, so the caller goes on to open it. Otherwise it clears
  // the flag, hides the page and falls back to the jog page.
  if (!flag) return false;
  flag = 0;
  Hide(page);
  w.ShowLeftPanelPage(0);
  w.SyncPageButtons();
  return true;
}
}  // namespace

// Each open page is closed through its own click handler so that handler's cleanup runs, for
// example the softstick speed reset, before the jog page is shown.
void TQuorvex::bLeftManuellClick() {
  if (Refused(false)) return;
  if (SoftstickPageOpen) SoftstickBtnClick();
  if (GoToPageOpen) GezFahrBtnClick();
  if (EdgeFinderPageOpen) KantenTasterBtnClick();
  Hide(gbNullpunktEinstellung);
  ShowLeftPanelPage(0);
}

// On the touch interface no page is switched. The first click sets the flag, state 1 and zero
// speed. Later clicks only send the (0, 1, 0) speed call, and the flag stays set.
void TQuorvex::SoftstickBtnClick() {
  if (Refused(true)) return;
  TLeftManuellClass* side = LeftManuellClass;
  if (TouchUiActive) {
    if (!SoftstickPageOpen) {
      SoftstickPageOpen = 1;
      if (side) side->SetState(1), side->SetSoftstickSpeed(0, 0, 0);
    } else if (side) {
      side->SetSoftstickSpeed(0, 1, 0);
    }
    return;
  }
  // The go-to and edge pages are closed first, and the handwheel page is closed through its
  // handler so its protocol lines are written.
  if (GoToPageOpen) GezFahrBtnClick();
  if (EdgeFinderPageOpen) KantenTasterBtnClick();
  Hide(gbNullpunktEinstellung);
  if (Visible(HandradPanel)) HandradBtnClick();
  // On closing, the speed call goes out before the page is hidden. On opening, state 1 is set
  // before page 4 is shown and the zero speed is sent after it.
  if (SoftstickPageOpen) {
    if (side) side->SetSoftstickSpeed(0, 1, 0);
    ClosedPage(*this, SoftstickPageOpen, SoftstickPanel);
  } else {
    SoftstickPageOpen = 1;
    if (side) side->SetState(1);
    ShowLeftPanelPage(4);
    if (side) side->SetSoftstickSpeed(0, 0, 0);
  }
}

// On the touch interface the go-to fields are only refilled. Otherwise a second click closes the
// page through ClosedPage. A first click opens page 1, fills the fields from the current position
// and focuses the X field.
void TQuorvex::GezFahrBtnClick() {
  if (Refused(true)) return;
  if (TouchUiActive) {
    FillGoToFields();
    return;
  }
  if (SoftstickPageOpen) SoftstickBtnClick();
  if (EdgeFinderPageOpen) KantenTasterBtnClick();
  Hide(HandradPanel);
  Hide(gbNullpunktEinstellung);
  if (ClosedPage(*this, GoToPageOpen, GezFahrPanel)) return;
  GoToPageOpen = 1;
  ShowLeftPanelPage(1);
  FillGoToFields();
  if (vGezPosX) vGezPosX->setFocus();
}

void TQuorvex::HandradBtnClick() {
  if (Refused(true)) return;
  if (SoftstickPageOpen) SoftstickBtnClick();
  if (GoToPageOpen) GezFahrBtnClick();
  if (EdgeFinderPageOpen) KantenTasterBtnClick();
  Hide(gbNullpunktEinstellung);
  // Pending handwheel events are discarded whether the page opens, closes or the handwheel is
  // missing.
  ClearHandwheelEvents(int32_t{0});
  if (!HandwheelPresent()) {
    Hide(HandradPanel);
    return;
  }
  // An open handwheel page is recognised by its panel visibility, since it has no open flag.
  if (Visible(HandradPanel)) {
    Hide(HandradPanel);
    ShowLeftPanelPage(0);
    ProtocolLine("HandradBtnClick");
    ProtocolLine("Handrad Dialog aus");
    return;
  }
  // Pending wheel input tells the side panel to switch to handwheel operation.
  HandwheelInput.WheelCount = 1;
  ShowLeftPanelPage(2);
  ProtocolLine("Handrad Dialog ein");
}

// The go-to page is not closed explicitly; ShowLeftPanelPage(3) hides it and clears GoToPageOpen.
// The fields are filled before the page appears, so the focused diameter field already shows its
// value.
void TQuorvex::KantenTasterBtnClick() {
  if (Refused(true)) return;
  if (SoftstickPageOpen) SoftstickBtnClick();
  Hide(HandradPanel);
  Hide(gbNullpunktEinstellung);
  if (ClosedPage(*this, EdgeFinderPageOpen, KantenPanel)) return;
  FillEdgeFinderFields();
  EdgeFinderPageOpen = 1;
  ShowLeftPanelPage(3);
  if (VETastDia) VETastDia->setFocus();
}

// The zero-point group is not hidden here; ShowLeftPanelPage(5) hides it.
void TQuorvex::bAbtastPlatteClick() {
  if (Refused(true)) return;
  if (SoftstickPageOpen) SoftstickBtnClick();
  Hide(HandradPanel);
  if (ClosedPage(*this, ProbePlatePageOpen, pAbtastPplatte)) return;
  FillProbePlateField();
  ProbePlatePageOpen = 1;
  ShowLeftPanelPage(5);
  // Focus goes to the angle field when the angle check box has enabled it, otherwise to the plate
  // diameter.
  QWidget* focus = vWinkel && vWinkel->isEnabled() ? static_cast<QWidget*>(vWinkel) : vAbtastPlatteDia;
  if (focus) focus->setFocus();
}

void ShowProbeButtons(TQuorvex& w) {
  // Without a probe input the buttons keep their state. With the tool probe on, the block button
  // follows the CBMTaster page check box and the plate button follows ProbePlateOffered.
  if (!ProbeInputAssigned()) return;
  if (ToolProbeOn()) {
    w.bFahrenBlk->setVisible(PagesBoxChecked(&TPagesDlg::CBMTaster));
    w.bAbtastPlatte->setEnabled(ProbePlateOffered());
  } else {
    w.bFahrenBlk->hide();
    w.bAbtastPlatte->setEnabled(false);
  }
}

// Restores the normal images of the go-to-zero strip; bFahrenXYZ is not touched. The fourth-axis
// pair is reset only while the fourth axis is on.
void TQuorvex::ResetGoToZeroButtons() {
  for (TImage* lit : {bFahrenXYEnabled, bFahrenXEnabled, bFahrenYEnabled, bFahrenZEnabled, bFahrenPEnabled,
                      bFahrenBlkEnabled})
    Hide(lit);
  for (TImage* normal : {bFahrenX, bFahrenXY, bFahrenY, bFahrenZ, bFahrenP}) Show(normal);
  if (ProbeInputAssigned()) {
    KantenTasterBtn->setEnabled(true);
    ShowProbeButtons(*this);
  } else {
    Hide(bFahrenBlk);
    KantenTasterBtn->setEnabled(false);
    bAbtastPlatte->setEnabled(false);
  }
  if (FourthAxisOn) {
    Show(bFahren4);
    Hide(bFahren4Enabled);
  }
}

void TQuorvex::ApplyPanelUnitLabels() {
  // The Z+ and Z- captions are swapped only when ZTINVERT is set. Otherwise they keep whatever
  // they show.
  if (ParamTable[P::ZTINVERT].value) {
    Label5->setText("Z+");
    Label6->setText("Z-");
  }
  const int32_t unit = ParamTable[P::EINH].value;
  // Units outside 0 to 2 leave the captions unchanged. Unit 0 uses speed text 82 and length text
  // 81, unit 1 uses 83 and 81, and unit 2 uses 85 and 84.
  if (unit >= 0 && unit <= 2) {
    const int speedId = unit == 0 ? 82 : unit == 1 ? 83 : 85;
    const int lengthId = unit == 2 ? 84 : 81;
    for (QLabel* l : {Label20, Label37}) l->setText(Text(4, speedId));
    for (QLabel* l : {Label14, Label9, Label10, Label27, Label35}) l->setText(Text(4, lengthId));
  }
  if (!FourthAxisOn) return;
  static const char* const letters[] = {"U", "V", "W", "A", "B", "C", "E"};
  // X4PROG indexes the letter table; a value outside 0 to 6 falls back to "U". For example, kind 4
  // gives "B".
  const int32_t kind = ParamTable[P::X4PROG].value;
  const bool known = kind >= 0 && kind <= 6;
  const QString letter = QString::fromLatin1(known ? letters[kind] : "U");
  // Kinds 3 to 5 overwrite Label27's length caption with a degree sign. Kind 6 skips the manual
  // axis label here, but it is set below because the kind is known.
  if (!known || kind <= 2) {
    for (QLabel* l : {Label26, lManuellAchsbezeichnungAchse4, LeftJobPanelAchse4Text}) l->setText(letter);
  } else if (kind <= 5) {
    for (QLabel* l : {lManuellAchsbezeichnungAchse4, Label26, LeftJobPanelAchse4Text}) l->setText(letter);
    Label27->setText(QString::fromUtf8("° "));
  } else {
    for (QLabel* l : {Label26, LeftJobPanelAchse4Text}) l->setText(letter);
  }
  // An unknown kind leaves the plus and minus axis labels unchanged.
  if (!known) return;
  lManuellAchsbezeichnungAchse4->setText(letter);
  lManuellAchsbezeichnungPlusAchse4->setText(letter + "+");
  lManuellAchsbezeichnungMinusAchse4->setText(letter + "-");
}

// The heartbeat shows or hides the panel from LEFTP (and rebuilds the preview once); toggling
// the panel itself here would be undone by the next beat and reload the job twice.
void TQuorvex::bLeftPanelBtnClick() {
  // Any non-zero LEFTP becomes 0, and 0 becomes 1. editValue follows, so both fields hold the new
  // state.
  ParamEntry& left = ParamTable[P::LEFTP];
  left.value = left.value ? 0 : 1;
  left.editValue = left.value;
}

// PreviewBusy is raised, and zoom, pan, orbit, rotation and every view mode return to their
// defaults. Panel2 is shown and resized only when a job is loaded; the GL resize is skipped on the
// touch interface.
void TQuorvex::ResetPreviewView() {
  PreviewBusy = 1;
  DrawnExtents[kExtentsDown].MaxZ = DrawnExtents[kExtentsDown].MinZ = 10.0;
  ZoomFactor = 1.0;
  ZoomStepAllowed = 0;
  PanX = PanY = 0;
  OrbitAngleY = OrbitAngleX = 0;
  JobRotation = 0;
  PresetView = 0;
  OrbitMode = ZoomMode = SetPositionMode = ObliqueView = FrontView = SideView = ZoomUsed = 0;
  if (JobLoaded) {
    Show(Panel2);
    AlignPanels();
    if (!TouchUiActive && Preview && PanelOpenGl) Preview->Resize(PanelOpenGl->width(), PanelOpenGl->height());
  }
}

void TQuorvex::PanelMouseEnter(QWidget* panel) {
  // FahrPanel matches both this test and the next one, so entering it runs both sets of resets.
  if (panel == pLeftManuell || panel == FahrPanel) {
    Hide(pZuletztGeoeffnet);
    ResetGraphicToolbarHover();
  }
  if (panel == FahrPanel || panel == Panel5 || panel == pPositionen) {
    SyncPageButtons();
    ResetGoToZeroButtons();
  }
  if (panel == p0Fahren) SyncPageButtons();
  // Entering pLeftJob marks the job page as under the mouse; entering any of the four panels below
  // clears the mark.
  if (panel == pLeftJob) MouseOverJobPage = 1;
  if (panel == pLeftJobAnzeige || panel == pVorschubSpindel || panel == Panel16 || panel == LBNCFile)
    MouseOverJobPage = 0;
}

void TQuorvex::PanelMouseLeave(QWidget* panel) {
  // Leaving the go-to-zero strip restores its normal images after a hover.
  if (panel == pPositionen) ResetMainToolbarHover();
  if (panel == p0Fahren) ResetGoToZeroButtons();
}
