/*
 * Runs the laser cutting test window on TLaserTestWindow: fields for the speed range, the path,
 * the free travel, the cut spacing and the passes per cut, plus start, pause, stop, accept, manual
 * and end controls. FormShow loads the fields from ParamTable's stored values; the accept step
 * writes them back and, for passes per cut, into ten QVW entries. Every click goes through
 * BitBtnClick, which routes it by sender. FollowPictures enables each button to match which
 * pictures are shown. The end button stops the test, saves the window's place and closes with
 * Accepted.
 */
#include "ui/aux/FormLaserSchneidTest.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/UnitArithmetic.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "platform/VirtualKeys.h"
#include "settings/ParamFieldConverters.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/LaserDialogParts.h"
#include "ui/aux/LaserTests.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/DialogControls.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ToolParamsChanged.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchDialogPlace.h"

TFormLaserSchneidTest* FormLaserSchneidTest = nullptr;

namespace {

// The window is kBarTop + 76 high: the panel above and the button bar from kBarTop down.
constexpr int kDesignWidth = 470, kBarTop = 330;

// Stored reads and writes a parameter's value and Edit its editValue; FormShow copies the first
// into the second.
int32_t& Stored(int key) { return ParamTable[key].value; }
int32_t& Edit(int key) { return ParamTable[key].editValue; }

}  // namespace

TFormLaserSchneidTest::TFormLaserSchneidTest(QWidget* owner)
    : TLaserTestWindow(owner, "FormLaserSchneidTest", 30062) {
  setWindowTitle(QStringLiteral("Laser Schneiden Test"));
  FormLaserSchneidTest = this;
  Construct(kDesignWidth, kBarTop + 76, 21);
}

TFormLaserSchneidTest::~TFormLaserSchneidTest() {
  if (FormLaserSchneidTest == this) FormLaserSchneidTest = nullptr;
}

void TFormLaserSchneidTest::BuildControls() {
  PanelTest1 = Make<QWidget>(this, "PanelTest1", 0, 0, kDesignWidth, kBarTop);
  PanelTest1->setProperty("VclClass", QStringLiteral("TPanel"));
  lGeschwindigkeitsTest = TitleLabel(PanelTest1, "lGeschwindigkeitsTest", "Laser Schneidtest", 30062, 350);
  BuildFieldRows(PanelTest1,
                 {{&vAbstandschnitte, "vAbstandschnitte", "lAbstand", "Abstand Schnitte", 30060, 4, 3, false,
                   &lAbstandSchnitte, "lAbstandSchnitte"}},
                 {{&vAnzahlFahrtProSchnitt, "vAnzahlFahrtProSchnitt", "lAnzahl", "Anzahl Fahrt pro Schnitt", 30064, 2,
                   0, false, nullptr, nullptr}},
                 {"lBesterSchnitt", "Bester Schnitt", 30061}, {"lGeschwindigkeit", "Geschwindigkeit", 30058});
  // The picture and its Enabled twin share one place; the twin starts hidden.
  bMainNullenZ = Picture(PanelTest1, "bMainNullenZ", 380, 40, 56, 56);
  bMainNullenZEnabled = Picture(PanelTest1, "bMainNullenZEnabled", 380, 40, 56, 56);
  bMainNullenZEnabled->hide();
  BuildBar();
}

void TFormLaserSchneidTest::BuildBar() {
  BuildButtonBar(kBarTop);
  AddLaserBarPictures();
  PlaceStacks({{ImageStart, ImageStartEnabled, ImageStartDisabled, FahrBtn},
               {ImagePause, ImagePauseEnabled, ImagePauseRot, HaltBtn},
               {ImageStop, ImageStopRot, StopBtn},
               {ImageUebernehmen, ImageUebernehmenEnabled, ImageUebernehmenDisabled, bbUebernehmen},
               {ManuellBtn, ManuellBtnEnabled},
               {ImageEnde, ImageEndeEnabled, ImageEndeDisabled, EndeBtn}});
}

void TFormLaserSchneidTest::WireHandlers() {
  // Pictures and buttons both end in BitBtnClick, so a picture and its button act alike.
  for (TImage* image : {ImageStart, ImageStartEnabled, ImageStopRot, ImagePauseEnabled, ImageEnde, ImageEndeEnabled,
                        ImageUebernehmen, ImageUebernehmenEnabled, ManuellBtn, ManuellBtnEnabled, bMainNullenZ,
                        bMainNullenZEnabled})
    image->OnClick = [this](QObject* sender) { BitBtnClick(sender); };
  for (QPushButton* b : {FahrBtn, HaltBtn, StopBtn, EndeBtn, bbAbbrechen, bbUebernehmen, bZNull})
    connect(b, &QPushButton::clicked, this, [this, b] { BitBtnClick(b); });
  HoverPair(ImageStart, ImageStartEnabled, nullptr);
  HoverPair(ImageUebernehmen, ImageUebernehmenEnabled, nullptr);
  HoverPair(ImageEnde, ImageEndeEnabled, nullptr);
  HoverPair(bMainNullenZ, bMainNullenZEnabled, nullptr);
  HoverPair(ManuellBtn, ManuellBtnEnabled, nullptr);
  VclEvents::OnExit(vTestGMin, [this](QObject*) { vTestGMinExit(); });
  VclEvents::OnExit(vTestGMax, [this](QObject*) { vTestGMaxExit(); });
  VclEvents::OnChange(vGeschwindigkeitTest2, [this](QObject*) { vGeschwindigkeitTest2Change(); });
  VclEvents::OnChange(vAnzahlFahrtProSchnitt, [this](QObject*) { vAnzahlFahrtProSchnittChange(); });
}

void TFormLaserSchneidTest::FormCreate() {
  const auto placeInTouch = [this] {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    PlaceDialogInMenuArea(this, pLaserMenue->y() + pLaserMenue->height());
  };
  LayOut(RegValueId::LaserSchneidTestLeft, RegValueId::LaserSchneidTestTop, placeInTouch,
         {FahrBtn, HaltBtn, StopBtn, bbUebernehmen, EndeBtn});
  ApplyLook({ImageEnde, ImageUebernehmen, ImageStop, ImagePause, ImageStart}, {});
  // The Z zero picture shows only when KLHOEHENERM is nonzero, the same check bZNullClick makes.
  bMainNullenZ->setVisible(ParamTable[P::KLHOEHENERM].value != 0);
  ShowLaserUnitLabels({lMinGeschwindigkeitAchseXUnit, lMaxGeschwindigkeitAchseXUnit, lLaserGeschwindigkeitUnit},
                      {lWegstreckeUnit, lFreifahrStreckeUnit, lAbstandSchnitte});
}

void TFormLaserSchneidTest::FormShow() {
  const struct {
    TVarEdit* field;
    int key;
    bool speed;
  } shown[] = {{vTestGMin, P::LASERTGMIN, true},         {vTestGMax, P::LASERTGMAX, true},
               {vWeg, P::LASERTWEG, false},              {vFreiFahrWegX, P::LASERTFWEG, false},
               {vFreiFahrWegY, P::LASERTWEGY, false},    {vGeschwindigkeitTest2a, P::GESLASER, true},
               {vAbstandschnitte, P::LASERSTFAWEG, false}};
  for (const auto& s : shown) {
    Edit(s.key) = Stored(s.key);
    // Stored values are in thousandths. Example: 12000 becomes 12.0 before it is converted to the
    // display unit.
    const double v = Stored(s.key) / 1000.0;
    s.field->SetInitialWert(s.speed ? SpeedToDisplayUnit(v) : LengthToDisplayUnit(v));
  }
  Edit(P::NUMDRPCUT) = Stored(P::NUMDRPCUT);
  // The pass count is shown as it is stored, without scaling.
  vAnzahlFahrtProSchnitt->SetInitialWert(Stored(P::NUMDRPCUT));
  ApplyLook({ImageUebernehmenDisabled}, {ImageUebernehmen});
  if (TextIdHintsOn) ShowTextIdHints(this);
  // Clears LaserTestOpened; while it is set, vGeschwindigkeitTest2Change does nothing.
  if (Quorvex) Quorvex->LaserTestOpened = 0;
  FollowPictures();
}

// ---- the looks ---------------------------------------------------------------------------

void TFormLaserSchneidTest::FollowPictures() {
  // Start also needs StartAllowed; the other buttons follow which picture is shown.
  FahrBtn->setEnabled(ImageStartDisabled->isHidden() && StartAllowed());
  HaltBtn->setEnabled(Shown(ImagePauseEnabled));
  StopBtn->setEnabled(Shown(ImageStopRot));
  EndeBtn->setEnabled(ImageEndeDisabled->isHidden());
  bbUebernehmen->setEnabled(Shown(ImageUebernehmen) || Shown(ImageUebernehmenEnabled));
}

void TFormLaserSchneidTest::ShowCutReadyLook() {
  ApplyLook({ImagePause, ImageStop, ImageStart, ImageEnde},
            {ImagePauseEnabled, ImagePauseRot, ImageStopRot, ImageStartEnabled, ImageStartDisabled, ImageEndeEnabled,
             ImageEndeDisabled});
  // The accept picture changes only once a run has been started.
  if (RunStarted) ShowAcceptPicture(true);
}

void TFormLaserSchneidTest::ShowCutRunningLook() {
  ApplyLook({ImagePauseEnabled, ImageStopRot, ImageStartDisabled, ImageEndeDisabled},
            {ImagePause, ImagePauseRot, ImageStop, ImageStart, ImageStartEnabled, ImageEnde, ImageEndeEnabled});
  if (RunStarted) ShowAcceptPicture(false);
}

void TFormLaserSchneidTest::ShowCutFinalLook() {
  ShowCutReadyLook();
  // Unlike the ready look, the final look shows the accept picture whether or not a run was
  // started.
  ShowAcceptPicture(true);
}

// ---- the values --------------------------------------------------------------------------

bool TFormLaserSchneidTest::StartAllowed() const {
  // The minimum speed, the maximum speed and the path must all be nonzero.
  return FieldNumber(vTestGMin) != 0 && FieldNumber(vTestGMax) != 0 && FieldNumber(vWeg) != 0;
}

// Stores the field just left. If the minimum exceeds the maximum, that field takes the other's
// value. Example: leaving the minimum at 80 with a maximum of 50 sets the minimum to 50; leaving
// the maximum at 50 with a minimum of 80 sets it to 80.
void TFormLaserSchneidTest::SpeedLimitRule(bool minimumField) {
  StoreSpeedFieldXY(minimumField ? vTestGMin : vTestGMax, minimumField ? P::LASERTGMIN : P::LASERTGMAX);
  if (FieldNumber(vTestGMin) > FieldNumber(vTestGMax)) {
    if (minimumField) {
      vTestGMin->SetInitialWert(FieldNumber(vTestGMax));
      StoreSpeedFieldXY(vTestGMin, P::LASERTGMIN);
    } else {
      vTestGMax->SetInitialWert(FieldNumber(vTestGMin));
      StoreSpeedFieldXY(vTestGMax, P::LASERTGMAX);
    }
  }
  FollowPictures();
}

void TFormLaserSchneidTest::vTestGMinExit() { SpeedLimitRule(true); }
void TFormLaserSchneidTest::vTestGMaxExit() { SpeedLimitRule(false); }

void TFormLaserSchneidTest::vGeschwindigkeitTest2Change() {
  if (Quorvex && Quorvex->LaserTestOpened) return;
  ShowNumberedTestSpeed(vGeschwindigkeitTest2, vGeschwindigkeitTest2a);
}

void TFormLaserSchneidTest::vAnzahlFahrtProSchnittChange() {
  // Held to the range of NUMDRPCUT: the command list of one cut has room for no more.
  const int n = LaserFieldInteger(vAnzahlFahrtProSchnitt);
  const int held = std::clamp(n, 1, kLaserMostPasses);
  // Example: 0 or a negative number becomes 1. An empty field is filled with the held value too.
  if (held != n || vAnzahlFahrtProSchnitt->text().trimmed().isEmpty()) vAnzahlFahrtProSchnitt->SetInitialWert(held);
}

// ---- the buttons -------------------------------------------------------------------------

void TFormLaserSchneidTest::bbUebernehmenClick(QObject* sender) {
  // The fields are stored first; the test keys are then copied from editValue to value below.
  StoreSpeedFieldXY(vGeschwindigkeitTest2a, P::GESLASER);
  StoreSpeedFieldXY(vTestGMax, P::LASERTGMAX);
  StoreSpeedFieldXY(vTestGMin, P::LASERTGMIN);
  StoreLengthField(vWeg, P::LASERTWEG);
  StoreLengthField(vFreiFahrWegX, P::LASERTFWEG);
  StoreLengthField(vFreiFahrWegY, P::LASERTWEGY);
  // Passes per cut and the laser speed are committed only when an accept control is the sender;
  // start and end pass their own sender and skip this.
  if (sender == ImageUebernehmen || sender == ImageUebernehmenEnabled || sender == bbUebernehmen) {
    // 0 writes no QVW entry.
    const int n = std::clamp(LaserFieldInteger(vAnzahlFahrtProSchnitt), 0, kLaserMostPasses);
    if (n > 0) {
      for (int k = 0; k < 10; ++k) {
        // Each entry holds passes minus one. Example: 3 passes store 2 in QVW1 to QVW1 + 9, each
        // committed through PagesDlg when it exists.
        Edit(P::QVW1 + k) = n - 1;
        if (PagesDlg) PagesDlg->CommitParam(P::QVW1 + k, &ToolParamsChanged, true);
      }
      ParamsModified = 1;
    }
    Stored(P::GESLASER) = Edit(P::GESLASER);
    ProtocolLine("Lasergeschwindigkeit == " + std::to_string(Stored(P::GESLASER)));
  }
  // The five test keys are committed whatever the sender.
  for (int key : {P::LASERTGMIN, P::LASERTGMAX, P::LASERTWEG, P::LASERTFWEG, P::LASERTWEGY}) Stored(key) = Edit(key);
  ParamsModified = 1;
}

void TFormLaserSchneidTest::FahrBtnClick(QObject* sender) {
  // Both limit rules run first, so the minimum is at most the maximum before the start check. When
  // StartAllowed fails, stop and pause are blocked too.
  SpeedLimitRule(true);
  SpeedLimitRule(false);
  if (!StartAllowed()) return;
  if (sender == ImageStopRot || sender == StopBtn) {
    ProtocolLine("Stop Schneiden Geschwindigkeitstest");
    HaltLaserCutTest(1);
  } else if (sender == ImageStart || sender == ImageStartEnabled || sender == FahrBtn) {
    bbUebernehmenClick(sender);
    RunStarted = true;
    ProtocolLine("Fahren Schneiden Geschwindigkeitstest");
    // The Z zero button stays disabled once a run has started.
    bZNull->setEnabled(false);
    StartLaserCutTest();
  } else if (sender == ImagePauseEnabled || sender == HaltBtn) {
    ProtocolLine("Pause Schneiden Geschwindigkeitstest");
    // Pause shows the red pause picture before halting.
    ApplyLook({ImagePauseRot}, {ImagePauseEnabled});
    HaltLaserCutTest(2);
  }
}

void TFormLaserSchneidTest::ManuellBtnClick() {
  // Ignored while the axes move; otherwise the manual state is pushed before the test is prepared.
  if (AxesMoving) return;
  ZustandOp(PUSH, ZsManual);
  PrepareLaserCutTest();
}

void TFormLaserSchneidTest::bZNullClick() {
  if (ParamTable[P::KLHOEHENERM].value != 0) LaserZeroZ();
}

void TFormLaserSchneidTest::EndeBtnClick(QObject* sender) {
  ProtocolLine("Lasertest Ende");
  // The test ends and the place is saved before the values are accepted with the end sender, so
  // only the five test keys are committed; then the window closes.
  EndLaserCutTest();
  StoreLaserWindowPlace(this, RegValueId::LaserSchneidTestLeft, RegValueId::LaserSchneidTestTop);
  bbUebernehmenClick(sender);
  SetClickGuard();
  GiveTouchGraphicBack();
  done(QDialog::Accepted);
}

void TFormLaserSchneidTest::BitBtnClick(QObject* sender) {
  const auto is = [sender](std::initializer_list<const QObject*> all) { return SenderIn(sender, all); };
  // bbAbbrechen reaches FahrBtnClick but matches none of its branches, so it only applies the
  // speed limits.
  if (is({ImageStart, ImageStartEnabled, ImageStopRot, ImagePauseEnabled, FahrBtn, HaltBtn, StopBtn, bbAbbrechen})) {
    FahrBtnClick(sender);
  } else if (is({ImageUebernehmen, ImageUebernehmenEnabled, bbUebernehmen})) {
    bbUebernehmenClick(sender);
  } else if (is({ImageEnde, ImageEndeEnabled, EndeBtn})) {
    EndeBtnClick(sender);
    // EndeBtnClick has already set the click guard, so this return skips a second call.
    return;
  } else if (is({ManuellBtn, ManuellBtnEnabled})) {
    ManuellBtnClick();
  } else if (is({bMainNullenZ, bMainNullenZEnabled, bZNull})) {
    bZNullClick();
  }
  // Every other click sets the click guard here.
  SetClickGuard();
}
