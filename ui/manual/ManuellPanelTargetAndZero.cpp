// The manual dialog's targeted move, edge finder, set-zero and move-to-zero controls, the
// touch menu panels' buttons and the work offsets G54 .. G59.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "app/WorkOffsets.h"
#include "components/HemisphereButton.h"
#include "components/Image.h"
#include "components/MillimetreFields.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "manual/ManualMove.h"
#include "operations/ConnectionFacts.h"
#include "preview/DrawJob.h"
#include "settings/ParamFieldConverters.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"
#include "ui/main/WorkOffsetButtons.h"
#include "ui/manual/DialogControls.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

// True only when user levels are switched on and the current level is 0. b0SetzenXClick refuses in
// that case.
bool OperatorRefused() { return UserLevelsOn && CurrentUserLevel == 0; }

// Edge kinds of KantenBtnRight, KantenBtnLeft, KantenBtnUp, KantenBtnDown by orientation:
// the buttons keep their screen directions when the view is turned.
constexpr int32_t kEdgeKinds[4][4] = {{40, 41, 42, 43}, {43, 42, 40, 41}, {41, 40, 43, 42}, {42, 43, 41, 40}};

}  // namespace

// Stacks the six fields 30 px apart from y=10, so VarEdit4 sits at y=100. ReadTargetFields reads
// the first four as axes, VarEdit5 as feed and VarEdit6 as spindle.
void TManuellPanel::BuildTargetFields() {
  TVarEdit** const fields[] = {&VarEdit1, &VarEdit2, &VarEdit3, &VarEdit4, &VarEdit5, &VarEdit6};
  for (int i = 0; i < 6; ++i) {
    *fields[i] = NewMillimetreField(GezFahrPanel, QStringLiteral("VarEdit%1").arg(i + 1));
    (*fields[i])->setGeometry(60, 10 + 30 * i, 90, 24);
  }
  // A 1x1 widget that can take the focus. StartBtnClick moves the focus here so an open field
  // gives up its value.
  Panel7 = new QWidget(GezFahrPanel);
  Panel7->setObjectName("Panel7");
  Panel7->setFocusPolicy(Qt::StrongFocus);
  Panel7->setGeometry(0, 0, 1, 1);
}

void TManuellPanel::BuildTargetControls() {
  cbKeineKuehlung = Make<QCheckBox>(GezFahrPanel, "cbKeineKuehlung", 200, 190, 140, 22);
  cbKeineKuehlung->setText(QString::fromUtf8("Keine Kühlung"));
  cbKeineSpindel = Make<QCheckBox>(GezFahrPanel, "cbKeineSpindel", 200, 160, 140, 22);
  cbKeineSpindel->setText(QString::fromUtf8("Keine Spind"));
  // StartBtn is hidden. The start goes through the ImageStartGezieltFahren pictures, which call
  // the same handler.
  StartBtn = Button(GezFahrPanel, "StartBtn", "Start", 0, 0, 1, 1);
  StartBtn->hide();
  VclEvents::OnClick(StartBtn, [this](QObject*) { StartBtnClick(); });
  ImageStartGezieltFahren->OnClick = [this](QObject*) { StartBtnClick(); };
  ImageStartGezieltFahrenEnabled->OnClick = [this](QObject*) { StartBtnClick(); };
  VclEvents::OnClick(RadioButton4, [this](QObject*) { RadioButton4Click(); });
  VclEvents::OnClick(RadioButton5, [this](QObject*) { RadioButton5Click(); });
  VclEvents::OnClick(RadioButton6, [this](QObject*) { RadioButton6Click(); });

  // The edge finder's probes: below, above, left and right edge, and a bore's centre.
  struct Probe {
    QPushButton** button;
    const char *name, *text;
    int x, y;
  };
  const Probe probes[] = {{&KantenBtnUp, "KantenBtnUp", "Untere Kante antasten", 118, 250},
                          {&KantenBtnDown, "KantenBtnDown", "Obere Kante antasten", 118, 110},
                          {&KantenBtnRight, "KantenBtnRight", "Linke Kante antasten", 4, 180},
                          {&KantenBtnLeft, "KantenBtnLeft", "Rechte Kante antasten", 232, 180},
                          {&KantenBtnCenter, "KantenBtnCenter", "Kreismittelpunkt antasten", 118, 180}};
  // KantenBtnDownClick tells the five buttons apart by their sender.
  for (const Probe& p : probes) {
    *p.button = Button(KantenPanel, p.name, p.text, p.x, p.y, 110, 50);
    // The captions are long: a smaller face keeps them whole on the button.
    QFont small = (*p.button)->font();
    // Reduces the point size to 80 percent: a 10 pt face becomes 8 pt.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    (*p.button)->setFont(small);
    (*p.button)->setToolTip(QString::fromUtf8(p.text));
    VclEvents::OnClick(*p.button, [this](QObject* s) { KantenBtnDownClick(s); });
  }
  // VETastGesExit stores the field matching its sender. vWinkel matches none of its branches, so
  // only ParamsModified is set for it.
  for (TVarEdit* field : {VETastDia, VETastGes, vAbtastPlatteDia, vWinkel})
    VclEvents::OnExit(field, [this](QObject* s) { VETastGesExit(s); });

  // The set-zero and move-to-zero columns.
  for (QObject* zero : std::initializer_list<QObject*>{b0SetzenXYZ, b0SetzenXY, b0SetzenX, b0SetzenY, b0SetzenZ,
                                                       b0Setzen4, b0SetzenXYZEnabled, b0SetzenXYEnabled,
                                                       b0SetzenXEnabled, b0SetzenYEnabled, b0SetzenZEnabled,
                                                       b0Setzen4Enabled})
    static_cast<TImage*>(zero)->OnClick = [this](QObject* s) { b0SetzenXClick(s); };
  // The park-position zero uses the same sender-matched handler as the image column.
  VclEvents::OnClick(b0SetzenP, [this](QObject* s) { b0SetzenXClick(s); });
  for (TImage* move : {bFahrenXYZ, bFahrenXY, bFahrenX, bFahrenY, bFahrenZ, bFahren4, bFahrenP, bFahrenBlk,
                       bFahrenXYEnabled, bFahrenXEnabled, bFahrenYEnabled, bFahrenZEnabled, bFahren4Enabled,
                       bFahrenPEnabled, bFahrenBlkEnabled})
    move->OnClick = [this](QObject* s) { bFahrenXClick(s); };
  // Hidden button whose only role is to be recognised as a sender; bFahrenXClick maps it to kind
  // 60.
  bStartAntastPlattenMessung = Button(pAbtastPplatte, "bStartAntastPlattenMessung", "Start", 0, 0, 1, 1);
  bStartAntastPlattenMessung->hide();
  VclEvents::OnClick(bStartAntastPlattenMessung, [this](QObject* s) { bFahrenXClick(s); });

  // The touch design's menu panels in place of the popup menus.
  pSpeichernMenue = Make<QWidget>(this, "pSpeichernMenue", 304, 230, 150, 100);
  // Both menu panels share one geometry and stay hidden until shown.
  pAnfahrenMenue = Make<QWidget>(this, "pAnfahrenMenue", 304, 230, 150, 100);
  struct MenuButton {
    QPushButton** button;
    QWidget* panel;
    const char *name, *text;
    void (TManuellPanel::*click)();
  };
  const MenuButton menuButtons[] = {
      {&bParkPosition, pSpeichernMenue, "bParkPosition", "Parkposition", &TManuellPanel::bParkPositionClick},
      {&bZTiefe, pSpeichernMenue, "bZTiefe", "Z-Tiefe", &TManuellPanel::bZTiefeClick},
      {&bMaxZTiefe, pSpeichernMenue, "bMaxZTiefe", "Max. Z-Tiefe", &TManuellPanel::bMaxZTiefeClick},
      {&bZasterNullZ, pAnfahrenMenue, "bZasterNullZ", "Taster - Nullpunkt Z", &TManuellPanel::bZasterNullZClick},
      {&bTasterZTiefe, pAnfahrenMenue, "bTasterZTiefe", "Taster - Z-Tiefe", &TManuellPanel::bTasterZTiefeClick},
      {&bTasterMaxZTiefe, pAnfahrenMenue, "bTasterMaxZTiefe", "Taster - Max. Z-Tiefe",
       &TManuellPanel::bTasterMaxZTiefeClick}};
  // Three buttons per panel: i % 3 gives rows at y 2, 34 and 66, so bZasterNullZ (i=3) sits at y=2
  // of pAnfahrenMenue.
  for (int i = 0; i < 6; ++i) {
    const MenuButton& b = menuButtons[i];
    *b.button = Button(b.panel, b.name, b.text, 2, 2 + (i % 3) * 32, 146, 30);
    // The member pointer is copied so the lambda captures it by value.
    auto click = b.click;
    VclEvents::OnClick(*b.button, [this, click](QObject*) { (this->*click)(); });
  }
  pSpeichernMenue->hide();
  pAnfahrenMenue->hide();
  VclEvents::OnClick(Panel5, [this](QObject*) { Panel5Click(); });

  // The work offsets: the table opener and the six choices below it.
  VclEvents::OnClick(bNullpunktData, [this](QObject*) { bNullpunktDataClick(); });
  // bMultipleZero and every G54..G59 picture, normal or lit, toggle the same work-offset table.
  VclEvents::OnClick(bMultipleZero, [this](QObject*) { bNullpunktDataClick(); });
  for (TImage* image : {bG54, bG55, bG56, bG57, bG58, bG59, bG54Enabled, bG55Enabled, bG56Enabled, bG57Enabled,
                        bG58Enabled, bG59Enabled})
    image->OnClick = [this](QObject*) { bNullpunktDataClick(); };
  QPushButton** const choices[6] = {&Button1, &Button2, &Button3, &Button4, &Button5, &Button6};
  // Button n is captioned G(54+n) at y=30+44n, so n=5 gives "G59" at y=250. The click passes n to
  // WorkOffsetButtonClick.
  for (int n = 0; n < 6; ++n) {
    const std::string name = "Button" + std::to_string(n + 1), caption = "G" + std::to_string(54 + n);
    *choices[n] = Button(gbNullpunktEinstellung, name.c_str(), caption.c_str(), 2, 30 + n * 44, 44, 24);
    VclEvents::OnClick(*choices[n], [this, n](QObject*) { WorkOffsetButtonClick(n); });
  }

  // The measuring device and the pilot laser, each with its lamp and label.
  VclEvents::OnClick(cbUseMessgeraet, [this](QObject*) { cbUseMessgeraetClick(); });
  // The lamp and the text label of each device share one handler.
  alUseMessgeraet->OnClick = [this](QObject*) { alUseMessgeraetClick(); };
  VclEvents::OnClick(lMessGeraetText, [this](QObject*) { alUseMessgeraetClick(); });
  VclEvents::OnClick(cbUsePilotLaser, [this](QObject*) { cbUsePilotLaserClick(); });
  alUsePilotLaser->OnClick = [this](QObject*) { alUsePilotLaserClick(); };
  VclEvents::OnClick(lUsePilotLaser, [this](QObject*) { alUsePilotLaserClick(); });
}

// coordinates is 0, 1 or 2 by the checked radio button and -1 when none is checked. The spindle
// value is truncated, so 1200.7 becomes 1200.
ManualWindow::TargetFields TManuellPanel::ReadTargetFields() {
  TargetFields f;
  TVarEdit* const axes[4] = {VarEdit1, VarEdit2, VarEdit3, VarEdit4};
  for (int i = 0; i < 4; ++i) f.axis[i] = axes[i]->GetErgebnis().toDouble();
  f.coordinates = RadioButton4->isChecked() ? 0 : RadioButton5->isChecked() ? 1 : RadioButton6->isChecked() ? 2 : -1;
  f.feed = VarEdit5->GetErgebnis().toDouble();
  f.spindle = static_cast<int32_t>(VarEdit6->GetErgebnis().toDouble());
  return f;
}

// Machine coordinates show the axis position divided by 1000. Workpiece coordinates first subtract
// the axis's zero parameter: a position of 125000 with UX at 25000 gives 100.0 before the unit
// conversion. RadioButton6 leaves every field at 0.
void TManuellPanel::FillTargetFields() {
  TVarEdit* const fields[4] = {VarEdit1, VarEdit2, VarEdit3, VarEdit4};
  static const int kZero[4] = {P::UX, P::UY, P::UZ, P::X4U};
  for (int a = 0; a < 4; ++a) {
    double shown = 0;
    if (RadioButton4->isChecked()) shown = LengthToDisplayUnit(GetAxisPosition(a) * 0.001);
    if (RadioButton5->isChecked())
      shown = LengthToDisplayUnit((static_cast<double>(GetAxisPosition(a)) - ParamTable[kZero[a]].value) * 0.001);
    fields[a]->SetInitialWert(shown);
  }
}

void TManuellPanel::RadioButton4Click() { FillTargetFields(); }
void TManuellPanel::RadioButton5Click() { FillTargetFields(); }
void TManuellPanel::RadioButton6Click() { FillTargetFields(); }

// Toggles the targeted-move page after the same moving and readiness guards as the other page
// openers. In the touch design with the dialog hidden, it only refreshes the fields. The
// softstick, edge finder and handwheel pages are closed first, so only one page is open.
void TManuellPanel::GezFahrBtnClick() {
  if (AxesMoving) return;
  if (MachineNotReady()) {
    ControllerErrorNo = 14;
    return;
  }
  if (TouchUiActive && !isVisible()) {
    FillTargetFields();
    return;
  }
  if (SoftstickShown) SoftstickBtnClick();
  if (EdgeFinderPageShown) KantenTasterBtnClick();
  if (HandradPanel->isVisible()) HandradPanel->hide();
  if (TargetedPageShown) {
    TargetedPageShown = 0;
    GezFahrPanel->hide();
    ShowPage(0);
  } else {
    TargetedPageShown = 1;
    ShowPage(1);
    GezFahrPanel->raise();
    FillTargetFields();
    VarEdit1->setFocus();
  }
  repaint();
  ShowPageButtons();
}

void TManuellPanel::StartBtnClick() {
  ProtocolLine("Gezielt Fahren Start");
  // A field still being edited hands its value over when it loses the focus.
  if (!TouchUiActive) Panel7->setFocus();
  // Passes kind 30 after the focus change, so the target fields hold their final values.
  MoveToZeropoint(30);
}

// Toggles the edge-finder page. Opening it loads the probe diameter and speed from thousandths
// into display units and puts the focus on the diameter.
void TManuellPanel::KantenTasterBtnClick() {
  if (AxesMoving) return;
  if (MachineNotReady()) {
    ControllerErrorNo = 14;
    return;
  }
  if (HandradPanel->isVisible()) HandradPanel->hide();
  if (SoftstickShown) SoftstickBtnClick();
  if (EdgeFinderPageShown) {
    EdgeFinderPageShown = 0;
    KantenPanel->hide();
    ShowPage(0);
  } else {
    VETastDia->SetInitialWert(LengthToDisplayUnit(ParamTable[P::TASTDIA].value * 0.001));
    VETastGes->SetInitialWert(SpeedToDisplayUnit(ParamTable[P::TASTGES].value * 0.001));
    ShowPage(3);
    EdgeFinderPageShown = 1;
    KantenPanel->raise();
    VETastDia->setFocus();
  }
  ShowPageButtons();
}

// An orientation outside 1..3 counts as 0. The row then gives the edge kind: with TO=1,
// KantenBtnRight gives 43, while the centre is always 44. KeepMoveOnRelease is set even when the
// sender matches no button.
void TManuellPanel::KantenBtnDownClick(QObject* sender) {
  const int32_t o = ParamTable[P::TO].value;
  const int32_t to = o >= 1 && o <= 3 ? o : 0;
  QObject* const edges[4] = {KantenBtnRight, KantenBtnLeft, KantenBtnUp, KantenBtnDown};
  for (int i = 0; i < 4; ++i)
    if (sender == edges[i]) MoveToZeropoint(kEdgeKinds[to][i]);
  if (sender == KantenBtnCenter) MoveToZeropoint(44);
  KeepMoveOnRelease = 1;
}

// Each branch writes the field into editValue through its converter and then copies editValue into
// value. The speed field uses the speed converter instead of the length one.
void TManuellPanel::VETastGesExit(QObject* sender) {
  if (sender == VETastDia) {
    StoreWorkAreaField(VETastDia, P::TASTDIA);
    ParamTable[P::TASTDIA].value = ParamTable[P::TASTDIA].editValue;
  } else if (sender == vAbtastPlatteDia) {
    StoreWorkAreaField(vAbtastPlatteDia, P::TASTABDIA);
    ParamTable[P::TASTABDIA].value = ParamTable[P::TASTABDIA].editValue;
  } else if (sender == VETastGes) {
    StoreSpeedFieldXY(VETastGes, P::TASTGES);
    ParamTable[P::TASTGES].value = ParamTable[P::TASTGES].editValue;
  }
  ParamsModified = 1;
}

// Matches the sender against each normal picture or its lit twin, logs the line and sets that kind
// of zero point. A null or unknown sender sets no zero, but the refreshes after the loop still
// run.
void TManuellPanel::b0SetzenXClick(QObject* sender) {
  if (OperatorRefused()) {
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
    // With TLIFT non-zero, only XYZ (kind 0) and Z (kind 4) keep the move going on release.
    if ((t.kind == 0 || t.kind == 4) && ParamTable[P::TLIFT].value != 0) KeepMoveOnRelease = 1;
    break;
  }
  // The target fields show the position in the new workpiece coordinates.
  if (TargetedPageShown && RadioButton5->isChecked()) RadioButton5Click();
  // While the G-code offset panel is visible, the new zero is also stored into the active work
  // offset.
  if (pGXX->isVisibleTo(this)) StoreSetZeroIntoWorkOffset(true);
}

// Uses the same sender matching as b0SetzenXClick. XYZ and the plate start have no lit twin. The
// first match starts the move and returns, so an unknown sender does nothing.
void TManuellPanel::bFahrenXClick(QObject* sender) {
  struct Target {
    QObject *image, *lit;
    const char* line;
    int32_t kind;
  };
  const Target targets[] = {{bFahrenXYZ, nullptr, "Button Fahre XYZ0", 0},
                            {bFahrenXY, bFahrenXYEnabled, "Button Fahre XY0", 1},
                            {bFahrenX, bFahrenXEnabled, "Button Fahre X0", 2},
                            {bFahrenY, bFahrenYEnabled, "Button Fahre Y0", 3},
                            {bFahrenZ, bFahrenZEnabled, "Button Fahre Z0", 4},
                            {bFahrenP, bFahrenPEnabled, "Button Fahre Parkposition", 5},
                            {bFahrenBlk, bFahrenBlkEnabled, "Button Fahre TasterBlk", 20},
                            {bFahren4, bFahren4Enabled, "Button Fahre 4.Achse 0", 10},
                            {bStartAntastPlattenMessung, nullptr, "Button Start AntastPlattenMessung", 60}};
  for (const Target& t : targets) {
    if (!sender || (sender != t.image && sender != t.lit)) continue;
    ProtocolLine(t.line);
    MoveToZeropoint(t.kind);
    KeepMoveOnRelease = 1;
    return;
  }
}

// The store menu closes itself before setting zero kinds 5, 6 and 7.
void TManuellPanel::bParkPositionClick() {
  pSpeichernMenue->hide();
  SetZeropoint(5);
}
void TManuellPanel::bZTiefeClick() {
  pSpeichernMenue->hide();
  SetZeropoint(6);
}
void TManuellPanel::bMaxZTiefeClick() {
  pSpeichernMenue->hide();
  SetZeropoint(7);
}

namespace {
// Hides the move menu, starts the move and keeps it going on release. The three menu entries pass
// kinds 20, 22 and 21.
void ProbeBlockMove(TManuellPanel& d, int32_t kind) {
  d.pAnfahrenMenue->hide();
  MoveToZeropoint(kind);
  d.KeepMoveOnRelease = 1;
}
}  // namespace

void TManuellPanel::bZasterNullZClick() { ProbeBlockMove(*this, 20); }
void TManuellPanel::bTasterZTiefeClick() { ProbeBlockMove(*this, 22); }
void TManuellPanel::bTasterMaxZTiefeClick() { ProbeBlockMove(*this, 21); }

std::vector<QWidget*> TManuellPanel::PageOpeners() const {
  return {HandradBtn, KantenTasterBtn, SoftstickBtn, GezFahrBtn, ManuellBtn, bAbtastPlatte};
}

// Nothing happens while the axes move. Each opener is enabled when the table was shown before the
// click: opening the table disables all six openers, and closing it enables them again.
void TManuellPanel::bNullpunktDataClick() {
  if (AxesMoving) return;
  const bool shown = gbNullpunktEinstellung->isVisible();
  gbNullpunktEinstellung->setVisible(!shown);
  if (!shown) gbNullpunktEinstellung->raise();
  for (QWidget* opener : PageOpeners()) opener->setEnabled(shown);
}

// Makes offset n active and shows its picture: n=2 raises bG56. It then closes the table and
// re-enables the openers by what the machine offers instead of blindly.
void TManuellPanel::WorkOffsetButtonClick(int32_t n) {
  ActiveWorkOffset = n;
  PositionRefreshRequest = 1;
  bMultipleZeroClick();
  if (QWidget* image = findChild<QWidget*>(QStringLiteral("bG%1").arg(54 + n))) {
    image->show();
    image->raise();
  }
  gbNullpunktEinstellung->hide();
  // The page buttons come back by what the machine offers.
  HandradBtn->setEnabled(HandwheelInput.Present != 0);
  if (ProbeInputAvailable) {
    KantenTasterBtn->setEnabled(true);
    const bool block = ProbeOptionOn != 0;
    for (QAction* item : {SBNullpunktZ, SBTiefeZ, SBMaxZ}) item->setEnabled(block);
    bFahrenBlk->setVisible(block && OptionTicked(&TPagesDlg::CBMTaster));
    bAbtastPlatte->setEnabled(block && OptionTicked(&TPagesDlg::cbAbtastPlatte));
    // Without the probe option, the edge finder and the plate page stay disabled even when a probe
    // input is present.
    if (!block) {
      KantenTasterBtn->setEnabled(false);
      bAbtastPlatte->setEnabled(false);
    }
  }
  for (QWidget* opener : {SoftstickBtn, GezFahrBtn, ManuellBtn}) opener->setEnabled(true);
}

// Nothing happens while ShowInProgress is set. Activates offset n, marks UX, UY and UZ dirty and
// redraws the preview. The caption is set only for n in 0..5. The new zeros are copied into
// ActiveZeroX/Y/Z, and the position cache is invalidated before the four axis displays refresh.
void TManuellPanel::bMultipleZeroClick() {
  if (ShowInProgress) return;
  const int32_t n = ActiveWorkOffset;
  MakeWorkOffsetActive(n);
  for (int e : {P::UX, P::UY, P::UZ}) ParamTable[e].dirty = 1;
  if (Quorvex) {
    if (Quorvex->Preview) DrawJob();
    Quorvex->UpdatePreviewExtents();
  }
  if (n >= 0 && n < 6) bMultipleZero->setText(WorkOffsetCaption(n));
  ShowWorkOffsetButtons(n, true);
  if (FNewQuorvex) FNewQuorvex->SelectWorkOffset(static_cast<uint32_t>(n));
  LogWorkOffsetButton(n);
  ActiveZeroX = ParamTable[P::UX].value;
  ActiveZeroY = ParamTable[P::UY].value;
  ActiveZeroZ = ParamTable[P::UZ].value;
  InvalidatePositionCache();
  for (int a = 0; a < 4; ++a) ShowManualPosition(a);
}
