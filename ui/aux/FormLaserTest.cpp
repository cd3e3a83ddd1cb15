/*
 * Builds a two-page laser engraving test window (speed test on the left, grey-level test on the
 * right) above a bar of stacked pictures and buttons, and keeps its fields in step with the
 * parameter table. FormShow copies each parameter's stored value into its edit value and into the
 * fields. CheckParam writes field edits back and, only on accept, stores the grey levels and the
 * laser speed. Every click, whether on a picture or a button, goes through BitBtnClick to a start,
 * halt, end, manual or Z-zero handler. The look functions show and hide pictures, and
 * FollowPictures enables the real buttons from the pictures and the start rules; TrackSync and
 * changingGreySpeed_ stop the slider and field handlers from feeding back into each other.
 */
#include "ui/aux/FormLaserTest.h"

#include <QGroupBox>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <cstdlib>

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
#include "ui/aux/DialogControls.h"
#include "ui/aux/LaserDialogParts.h"
#include "ui/aux/LaserTests.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/DialogControls.h"
#include "ui/touch/FNewQuorvex.h"

// Set by the constructor. The destructor clears it only while it still points at that instance, so
// a newer window's pointer is left alone.
TFormLaserTest* FormLaserTest = nullptr;

namespace {

// Window width 650, speed page width 370; the grey page takes the remaining 280. The bar sits at y
// 300, and the constructor makes the window 300 + 76 = 376 high.
constexpr int kDesignWidth = 650, kPageWidth = 370, kBarTop = 300;

// Returns references, so assigning through Stored or Edit writes the table. Fields edit editValue,
// and value is the saved parameter.
int32_t& Stored(int key) { return ParamTable[key].value; }
int32_t& Edit(int key) { return ParamTable[key].editValue; }

// The stored speed is divided by 1000 before unit conversion, e.g. 25000 becomes 25.0 for
// SpeedToDisplayUnit.
void ShowSpeed(TVarEdit* field, int32_t micrometresPerSecond) {
  field->SetInitialWert(SpeedToDisplayUnit(micrometresPerSecond / 1000.0));
}
// Same scaling as ShowSpeed: 12500 stored becomes 12.5 before LengthToDisplayUnit.
void ShowLength(TVarEdit* field, int32_t micrometres) {
  field->SetInitialWert(LengthToDisplayUnit(micrometres / 1000.0));
}

}  // namespace

// The window is named FormLaserTest in the base class, with text id 30062 and tag 30063.
TFormLaserTest::TFormLaserTest(QWidget* owner) : TLaserTestWindow(owner, "FormLaserTest", 30062) {
  setProperty("Tag", 30063);
  setWindowTitle(QStringLiteral("FormLaserTest"));
  FormLaserTest = this;
  // With this flag set, the first speed start calls StartLaserSpeedTest directly. GreyTestPrepared
  // starts false, so the first grey start goes through PrepareLaserGreyTest.
  SpeedTestPrepared = true;
  Construct(kDesignWidth, kBarTop + 76, 20);
}

TFormLaserTest::~TFormLaserTest() {
  if (FormLaserTest == this) FormLaserTest = nullptr;
}

void TFormLaserTest::BuildControls() {
  BuildSpeedPage();
  BuildGreyPage();
  BuildBar();
}

void TFormLaserTest::BuildSpeedPage() {
  // The speed page spans x 0 to 370 and y 0 to 300, directly above the bar.
  PanelTest1 = Make<QWidget>(this, "PanelTest1", 0, 0, kPageWidth, kBarTop);
  PanelTest1->setProperty("VclClass", QStringLiteral("TPanel"));
  lGeschwindigkeitsTest =
      TitleLabel(PanelTest1, "lGeschwindigkeitsTest", "Laser Geschwindigkeitstest", 30059, kPageWidth - 20);
  BuildFieldRows(PanelTest1, {},
                 {{&vFokusDurchmesser, "vFokusDurchmesser", "lFokus", "Fokusdurchmesser", 30069, 4, 3, true,
                   &lFokusDurchmesser, "lFokusDurchmesser"}},
                 {"lGeschwindigkeitTest2", "Geschwindigkeit Graustufentest: Linie", 30057},
                 {"lGeschwindigkeitTest2a", "Geschwindigkeit Graustufentest", 30058});
}

void TFormLaserTest::BuildGreyPage() {
  // Starts where the speed page ends (x 370) and is 650 - 370 = 280 wide.
  PanelTest2 = Make<QWidget>(this, "PanelTest2", kPageWidth, 0, kDesignWidth - kPageWidth, kBarTop);
  PanelTest2->setProperty("VclClass", QStringLiteral("TPanel"));
  lGraustufenTest = TitleLabel(PanelTest2, "lGraustufenTest", "Laser Graustufentest", 30051, 250);
  gbGraustufen = Make<QGroupBox>(PanelTest2, "gbGraustufen", 10, 36, 260, 254);
  gbGraustufen->setTitle(QStringLiteral("Graustufenabgleich"));
  gbGraustufen->setProperty("Tag", 40414);
  const struct {
    QSlider** bar;
    TVarEdit** field;
    const char *barName, *fieldName, *label, *caption;
    int tag;
  } columns[] = {{&tbWeiss, &vWeiss, "tbWeiss", "vWeiss", "lWeiss", "Weiss", 40415},
                 {&tbGrau, &vGrau, "tbGrau", "vGrau", "lGrau", "Grau", 40416},
                 {&tbSchwarz, &vSchwarz, "tbSchwarz", "vSchwarz", "lSchwarz", "Schwarz", 40417}};
  // The three columns start at x 16, 98 and 180, 82 apart. Each slider is 20 to the right of its
  // label, and each field sits below its slider at y 216.
  int x = 16;
  for (const auto& c : columns) {
    LaserRowLabel(gbGraustufen, c.label, c.caption, c.tag, x, 22, 76);
    auto* bar = Make<QSlider>(gbGraustufen, c.barName, x + 20, 48, 30, 160);
    bar->setOrientation(Qt::Vertical);
    // Slider positions run against the field percentages: FormShow and the bar handlers set the
    // slider to 100 minus the field, so a field of 30 puts the slider at 70.
    bar->setRange(1, 100);
    bar->setInvertedAppearance(true);  // position 1 (full power) at the top, as the original draws it
    *c.bar = bar;
    *c.field = LaserField(gbGraustufen, c.fieldName, x, 216, 3, 0);
    (*c.field)->resize(70, 22);
    x += 82;
  }
}

void TFormLaserTest::BuildBar() {
  BuildButtonBar(kBarTop);
  AddLaserBarPictures();
  // The start, end and Z-zero sets use the same source picture with index 0, 1 or 2 to get their
  // variants.
  ImageStartGraustufen = AddBarPicture("ImageStartGraustufen", "ImageStartGraustufen", 0, 0);
  ImageStartGraustufenEnabled = AddBarPicture("ImageStartGraustufenEnabled", "ImageStartGraustufen", 0, 1);
  ImageStartGraustufenDisabled = AddBarPicture("ImageStartGraustufenDisabled", "ImageStartGraustufen", 0, 2);
  ImagePauseEnabledFocus = AddBarPicture("ImagePauseEnabledFocus", "ImagePause", 0, 1);
  ImageStopRotFocus = AddBarPicture("ImageStopRotFocus", "ImageStop", 0, 1);
  bMainNullenZ = AddBarPicture("bMainNullenZ", "bMainNullenZ", 0, 0);
  bMainNullenZEnabled = AddBarPicture("bMainNullenZEnabled", "bMainNullenZ", 0, 1);
  AddBarButton(FahrBtnGraustufen, "FahrBtnGraustufen", "Fahren", 30006);
  AddBarButton(bGraustufenTest, "bGraustufenTest", "GR-Test", 30048);
  // Each inner list shares one bar slot, pictures stacked with the button. The look functions then
  // pick which picture of each stack is visible.
  PlaceStacks({{ImageStart, ImageStartEnabled, ImageStartDisabled, FahrBtn},
               {ImageStartGraustufen, ImageStartGraustufenEnabled, ImageStartGraustufenDisabled, FahrBtnGraustufen},
               {ImagePause, ImagePauseEnabled, ImagePauseRot, ImagePauseEnabledFocus, HaltBtn},
               {ImageStop, ImageStopRot, ImageStopRotFocus, StopBtn},
               {ImageUebernehmen, ImageUebernehmenEnabled, ImageUebernehmenDisabled, bbUebernehmen},
               {ManuellBtn, ManuellBtnEnabled},
               {bMainNullenZ, bMainNullenZEnabled, bZNull},
               {ImageEnde, ImageEndeEnabled, ImageEndeDisabled, EndeBtn}});
}

void TFormLaserTest::WireHandlers() {
  // Routes every clickable picture to BitBtnClick with the picture as sender. The disabled
  // variants, ImageStop, ImagePause and ImagePauseRot get no handler, so clicks on them do
  // nothing.
  for (TImage* image : {ImageStart, ImageStartEnabled, ImageStartGraustufen, ImageStartGraustufenEnabled, ImageStopRot,
                        ImageStopRotFocus, ImagePauseEnabled, ImagePauseEnabledFocus, ImageEnde, ImageEndeEnabled,
                        ImageUebernehmen, ImageUebernehmenEnabled, ManuellBtn, ManuellBtnEnabled, bMainNullenZ,
                        bMainNullenZEnabled})
    image->OnClick = [this](QObject* sender) { BitBtnClick(sender); };
  // QPushButton::clicked carries no sender, so each lambda captures its button and passes it on;
  // BitBtnClick dispatches on that pointer.
  for (QPushButton* b : {FahrBtn, FahrBtnGraustufen, HaltBtn, StopBtn, EndeBtn, bbAbbrechen, bbUebernehmen, bZNull})
    connect(b, &QPushButton::clicked, this, [this, b] { BitBtnClick(b); });
  // Only the accept pair gets this test-started condition. The other plain pairs pass nullptr.
  const auto started = [this] { return SpeedTestStarted || GreyTestStarted; };
  HoverPair(ImageStart, ImageStartEnabled, nullptr);
  HoverPair(ImageStartGraustufen, ImageStartGraustufenEnabled, nullptr);
  HoverPair(ImageEnde, ImageEndeEnabled, nullptr);
  HoverPair(ManuellBtn, ManuellBtnEnabled, nullptr);
  HoverPair(bMainNullenZ, bMainNullenZEnabled, nullptr);
  HoverPair(ImageUebernehmen, ImageUebernehmenEnabled, started);
  // ImagePauseRot hidden means the test is not paused. The pause and stop pairs pass their
  // condition twice.
  const auto notPaused = [this] { return ImagePauseRot->isHidden(); };
  HoverPair(ImagePauseEnabled, ImagePauseEnabledFocus, notPaused, notPaused);
  const auto stopActive = [this] { return ImageStop->isHidden(); };
  HoverPair(ImageStopRot, ImageStopRotFocus, stopActive, stopActive);
  // Leaving any of these fields runs CheckParam with the field as sender. The sender only matters
  // for the three grey fields, which get clamped, and for accept. vGeschwindigkeitTest2 is watched
  // by OnChange instead.
  for (TVarEdit* f : {vTestGMin, vTestGMax, vWeg, vFreiFahrWegX, vFreiFahrWegY, vFokusDurchmesser,
                      vGeschwindigkeitTest2a, vWeiss, vGrau, vSchwarz})
    VclEvents::OnExit(f, [this](QObject* sender) { CheckParam(sender); });
  VclEvents::OnChange(vGeschwindigkeitTest2, [this](QObject*) { vGeschwindigkeitTest2Change(); });
  VclEvents::OnChange(vGeschwindigkeitTest2a, [this](QObject*) { vGeschwindigkeitTest2aChange(); });
  VclEvents::OnChange(tbWeiss, [this](QObject*) { tbWeissChange(); });
  VclEvents::OnChange(tbGrau, [this](QObject*) { tbGrauChange(); });
  VclEvents::OnChange(tbSchwarz, [this](QObject*) { tbSchwarzChange(); });
}

void TFormLaserTest::FormCreate() {
  // The window place is read from the LaserGravurTest registry keys; EndeBtnClick writes it back
  // under the same keys.
  LayOut(RegValueId::LaserGravurTestLeft, RegValueId::LaserGravurTestTop, [this] { PlaceInTouchWindowByWidth(); },
         {FahrBtn, FahrBtnGraustufen, HaltBtn, StopBtn, bbUebernehmen, EndeBtn});
  ApplyLook({ImageStart, ImageStartGraustufen, ImageStop, ImagePause, ImageEnde, ImageUebernehmenDisabled},
            {ImageStartEnabled, ImageStartDisabled, ImageStartGraustufenEnabled, ImageStartGraustufenDisabled,
             ImageStopRot, ImageStopRotFocus, ImagePauseEnabled, ImagePauseRot, ImagePauseEnabledFocus, ImageEndeEnabled,
             ImageEndeDisabled, ImageUebernehmen, ImageUebernehmenEnabled});
  // The Z-zero picture shows only when KLHOEHENERM is non-zero. bZNullClick checks the same
  // parameter again before it acts.
  bMainNullenZ->setVisible(ParamTable[P::KLHOEHENERM].value != 0);
  ShowUnitLabels();
}

void TFormLaserTest::PlaceInTouchWindowByWidth() {
  // Scales the form to the menu area's width and keeps its proportions. Multiplying before
  // dividing keeps precision: a 650 x 376 design in a 975 wide area gets 376 * 975 / 650 = 564
  // high. The width checks avoid dividing by zero.
  const QSize design = FitToBottomPanel(this, pLaserMenue);
  const QRect area = FNewQuorvex->MenuArea;
  if (area.width() > 0 && design.width() > 0)
    ScaleForm(this, true, area.width(), design.height() * area.width() / design.width(), design.width(),
              design.height());
  const QPoint origin = FNewQuorvex->mapToGlobal(area.topLeft());
  // With a job loaded, the window sits at the top of the menu area and the graphic panel gets the
  // height below it. Otherwise the window is centred vertically in the area.
  if (Quorvex && Quorvex->JobLoaded) {
    move(origin);
    MoveTouchGraphicTop(origin.y() + height());
    FNewQuorvex->PlaceGraphicPanel(true, area.left(), area.width(), area.height() - height());
  } else {
    move(origin.x(), origin.y() + area.height() / 2 - height() / 2);
  }
}

void TFormLaserTest::ShowUnitLabels() {
  ShowLaserUnitLabels({lMinGeschwindigkeitAchseXUnit, lMaxGeschwindigkeitAchseXUnit, lLaserGeschwindigkeitUnit},
                      {lWegstreckeUnit, lFreifahrStreckeUnit, lFokusDurchmesser});
}

// Every change handler returns early while the main window's LaserTestOpened is set, so fields
// filled during loading trigger no clamping. FormShow clears the flag at the end.
bool TFormLaserTest::Filling() const { return Quorvex && Quorvex->LaserTestOpened; }

void TFormLaserTest::FormShow() {
  ApplyLook({ImageUebernehmenDisabled}, {ImageUebernehmen});
  // Blocks the three bar handlers while fields and sliders are loaded, so setValue does not
  // re-clamp against half-loaded neighbours.
  TrackSync = true;
  const struct {
    TVarEdit* field;
    QSlider* bar;
    int key;
  } grey[] = {{vWeiss, tbWeiss, P::LASERB0}, {vGrau, tbGrau, P::LASERB50}, {vSchwarz, tbSchwarz, P::LASERB100}};
  for (const auto& g : grey) {
    g.field->SetInitialWert(Stored(g.key));
    // A stored value of 30 gives slider 70. The abs keeps the result non-negative even for a value
    // above 100.
    g.bar->setValue(std::abs(100 - Stored(g.key)));
  }
  TrackSync = false;
  // Limits the maximum test speed to the smaller of the X and Y axis maxima and writes it to the
  // stored value. For example, 500000 with GMX 300000 and GMY 400000 becomes 300000.
  Stored(P::LASERTGMAX) = std::min(Stored(P::LASERTGMAX), Stored(P::GMX));
  Stored(P::LASERTGMAX) = std::min(Stored(P::LASERTGMAX), Stored(P::GMY));
  // Each edit starts from the saved value. CheckParam copies the test values back from the edit
  // values on every call.
  for (int key : {P::LASERTGMAX, P::LASERTGMIN, P::GESLASER, P::LASERTWEG, P::LASERFOCUS, P::LASERTFWEG, P::LASERTWEGY})
    Edit(key) = Stored(key);
  ShowSpeed(vTestGMax, Stored(P::LASERTGMAX));
  ShowSpeed(vTestGMin, Stored(P::LASERTGMIN));
  ShowSpeed(vGeschwindigkeitTest2a, Stored(P::GESLASER));
  ShowLength(vWeg, Stored(P::LASERTWEG));
  ShowLength(vFokusDurchmesser, Stored(P::LASERFOCUS));
  ShowLength(vFreiFahrWegX, Stored(P::LASERTFWEG));
  ShowLength(vFreiFahrWegY, Stored(P::LASERTWEGY));
  if (TextIdHintsOn) ShowTextIdHints(this);
  // Cleared only after every field is loaded, so the change handlers ignore the loading.
  if (Quorvex) Quorvex->LaserTestOpened = 0;
  StartButtonRule();
}

// ---- the looks ---------------------------------------------------------------------------

void TFormLaserTest::FollowPictures() {
  // A button is enabled only while its stack shows a usable picture. The two start buttons also
  // need their start rule.
  FahrBtn->setEnabled(ImageStartDisabled->isHidden() && SpeedStartAllowed());
  FahrBtnGraustufen->setEnabled(ImageStartGraustufenDisabled->isHidden() && GreyStartAllowed());
  HaltBtn->setEnabled(Shown(ImagePauseEnabled) || Shown(ImagePauseEnabledFocus));
  StopBtn->setEnabled(Shown(ImageStopRot) || Shown(ImageStopRotFocus));
  EndeBtn->setEnabled(ImageEndeDisabled->isHidden());
  bbUebernehmen->setEnabled(Shown(ImageUebernehmen) || Shown(ImageUebernehmenEnabled));
}

void TFormLaserTest::ShowReadyLook(bool grey) {
  ApplyLook({ImagePause, ImageStop, ImageStart, ImageStartGraustufen, ImageEnde},
            {ImagePauseEnabled, ImagePauseRot, ImageStopRot, ImageStopRotFocus, ImageStartEnabled, ImageStartDisabled,
             ImageStartGraustufenEnabled, ImageStartGraustufenDisabled, ImageEndeEnabled, ImageEndeDisabled,
             ImagePauseEnabledFocus});
  // The accept picture becomes active only for the grey ready look or once either test has
  // started; otherwise it keeps its current state.
  if (grey || SpeedTestStarted || GreyTestStarted) ApplyLook({ImageUebernehmen}, {ImageUebernehmenDisabled});
  if (grey) {
    gbGraustufen->setEnabled(true);
    bMainNullenZ->setVisible(ParamTable[P::KLHOEHENERM].value != 0);
  }
  PanelTest1->setEnabled(true);
  PanelTest2->setEnabled(true);
}

// Both pages are disabled so the values cannot change during the speed run, and only the pause and
// stop pictures are active.
void TFormLaserTest::ShowSpeedRunningLook() {
  ApplyLook({ImagePauseEnabled, ImageStopRot, ImageStartDisabled, ImageStartGraustufenDisabled, ImageEndeDisabled,
             ImageUebernehmenDisabled},
            {ImagePause, ImagePauseRot, ImageStop, ImageStopRotFocus, ImageStart, ImageStartEnabled,
             ImageStartGraustufen, ImageStartGraustufenEnabled, ImageEnde, ImageEndeEnabled, ImageUebernehmen,
             ImageUebernehmenEnabled});
  PanelTest1->setEnabled(false);
  PanelTest2->setEnabled(false);
}

// Unlike the speed run, the pages stay enabled; only the grey-level group box is locked.
void TFormLaserTest::ShowGreyRunningLook() {
  ApplyLook({ImagePauseEnabled, ImageStopRot, ImageStart, ImageStartGraustufen, ImageEnde, ImageUebernehmenDisabled},
            {ImagePause, ImagePauseRot, ImageStop, ImageStartEnabled, ImageStartDisabled, ImageStartGraustufenEnabled,
             ImageStartGraustufenDisabled, ImageEndeEnabled, ImageEndeDisabled, ImageUebernehmen,
             ImageUebernehmenEnabled});
  gbGraustufen->setEnabled(false);
  if (ParamTable[P::KLHOEHENERM].value != 0) bMainNullenZ->show();
  PanelTest1->setEnabled(true);
  PanelTest2->setEnabled(true);
}

// After a run the accept picture is active, and every page and the grey group are enabled again.
void TFormLaserTest::ShowFinalLook() {
  ApplyLook({ImageStop, ImagePause, ImageStart, ImageStartGraustufen, ImageEnde, ImageUebernehmen},
            {ImageStopRot, ImageStopRotFocus, ImagePauseEnabled, ImagePauseRot, ImageStartEnabled, ImageStartDisabled,
             ImageStartGraustufenEnabled, ImageStartGraustufenDisabled, ImageEndeEnabled, ImageEndeDisabled,
             ImageUebernehmenDisabled, ImagePauseEnabledFocus});
  gbGraustufen->setEnabled(true);
  PanelTest1->setEnabled(true);
  PanelTest2->setEnabled(true);
}

// Changes only the pause stack. The stop pictures keep their state, so stop stays available while
// paused.
void TFormLaserTest::ShowPausedLook() {
  ApplyLook({ImagePauseRot}, {ImagePauseEnabled, ImagePauseEnabledFocus});
}

// ---- the values --------------------------------------------------------------------------

bool TFormLaserTest::SpeedStartAllowed() const {
  // Any of minimum speed, maximum speed or line length at zero blocks the speed test.
  return FieldNumber(vTestGMin) != 0 && FieldNumber(vTestGMax) != 0 && FieldNumber(vWeg) != 0;
}

bool TFormLaserTest::GreyStartAllowed() const {
  // Needs the line length plus either a positive line number in vGeschwindigkeitTest2 or a
  // positive speed of its own.
  return FieldNumber(vWeg) != 0 && (LaserFieldInteger(vGeschwindigkeitTest2) > 0 || FieldNumber(vGeschwindigkeitTest2a) > 0);
}

void TFormLaserTest::StartButtonRule() { FollowPictures(); }

// Stores the field into the edit value and then clamps it to LASERMINPWM and/or LASERMAXPWM. For
// example, with minimum 5 a typed 2 becomes 5, is written to both stored and edit value without an
// accept, and the slider goes to 95.
void TFormLaserTest::ClampGreyField(TVarEdit* field, int key, bool raiseToMin, bool lowerToMax, QSlider* bar) {
  StoreIntegerField(field, key);
  int32_t v = Edit(key);
  if (raiseToMin && v < Edit(P::LASERMINPWM)) v = Edit(P::LASERMINPWM);
  if (lowerToMax && v > Edit(P::LASERMAXPWM)) v = Edit(P::LASERMAXPWM);
  if (v != Edit(key)) {
    Stored(key) = Edit(key) = v;
    field->SetInitialWert(v);
  }
  bar->setValue(100 - LaserFieldInteger(field));
}

// Clamps the minimum speed down to the maximum before storing it: min 80 with max 50 becomes min
// 50. The second check raises the maximum if it is still below the minimum after storing.
void TFormLaserTest::CheckParam(QObject* sender) {
  if (FieldNumber(vTestGMin) > FieldNumber(vTestGMax)) vTestGMin->SetInitialWert(FieldNumber(vTestGMax));
  StoreSpeedFieldXY(vTestGMin, P::LASERTGMIN);
  StartButtonRule();
  // Refreshes the grey test's line speed after each speed store, so the line number's speed
  // follows the new minimum and maximum.
  vGeschwindigkeitTest2Change();
  StoreSpeedFieldXY(vTestGMax, P::LASERTGMAX);
  if (FieldNumber(vTestGMax) < FieldNumber(vTestGMin)) {
    vTestGMax->SetInitialWert(FieldNumber(vTestGMin));
    StoreSpeedFieldXY(vTestGMax, P::LASERTGMAX);
  }
  StartButtonRule();
  vGeschwindigkeitTest2Change();
  StoreSpeedFieldXY(vGeschwindigkeitTest2a, P::GESLASER);
  StoreLengthField(vWeg, P::LASERTWEG);
  StoreLengthField(vFokusDurchmesser, P::LASERFOCUS);
  StoreLengthField(vFreiFahrWegX, P::LASERTFWEG);
  StoreLengthField(vFreiFahrWegY, P::LASERTWEGY);
  if (sender == vWeiss) ClampGreyField(vWeiss, P::LASERB0, true, false, tbWeiss);
  if (sender == vGrau) ClampGreyField(vGrau, P::LASERB50, true, true, tbGrau);
  if (sender == vSchwarz) ClampGreyField(vSchwarz, P::LASERB100, false, true, tbSchwarz);
  // Only the accept picture or button saves the grey levels and the laser speed. GESLASER's edit
  // value comes from the store a few lines above.
  const bool accept = sender == ImageUebernehmen || sender == ImageUebernehmenEnabled || sender == bbUebernehmen;
  if (accept) {
    ProtocolLine("Graustufenwerte und Lasergeschwindigkeit in Parameter gespeichert");
    Stored(P::LASERB0) = LaserFieldInteger(vWeiss);
    Stored(P::LASERB50) = LaserFieldInteger(vGrau);
    Stored(P::LASERB100) = LaserFieldInteger(vSchwarz);
    ProtocolLine("Weiss == " + std::to_string(Stored(P::LASERB0)) + " Grau == " + std::to_string(Stored(P::LASERB50)) +
                 " Schwarz == " + std::to_string(Stored(P::LASERB100)));
    Stored(P::GESLASER) = Edit(P::GESLASER);
    ProtocolLine("Lasergeschwindigkeit == " + std::to_string(Stored(P::GESLASER)));
  }
  // These test values are copied to the stored values on every call, accept or not, and
  // ParamsModified marks the table as changed.
  for (int key : {P::LASERTGMIN, P::LASERTGMAX, P::LASERTWEG, P::LASERTFWEG, P::LASERTWEGY, P::LASERFOCUS})
    Stored(key) = Edit(key);
  ParamsModified = 1;
}

void TFormLaserTest::vGeschwindigkeitTest2Change() {
  if (Filling()) return;
  // Whatever is set here, FollowPictures below recomputes the grey start button from its picture
  // and GreyStartAllowed, and that result stays.
  if (ShowNumberedTestSpeed(vGeschwindigkeitTest2, vGeschwindigkeitTest2a))
    FahrBtnGraustufen->setEnabled(true);
  else
    FahrBtnGraustufen->setEnabled(FieldNumber(vGeschwindigkeitTest2a) != 0);
  FollowPictures();
}

void TFormLaserTest::vGeschwindigkeitTest2aChange() {
  // ShowSpeed rewrites this field and fires this handler again; the flag stops that second run.
  if (Filling() || changingGreySpeed_) return;
  changingGreySpeed_ = true;
  if (FieldNumber(vGeschwindigkeitTest2a) > 0) {
    StoreSpeedFieldXY(vGeschwindigkeitTest2a, P::GESLASER);
    // Caps the speed at both axis maxima. With GMX 400000, a typed 600 is shown as 400. The capped
    // value reaches GESLASER's edit value on the next CheckParam store.
    int32_t speed = Edit(P::GESLASER);
    if (speed > Stored(P::GMX)) speed = Stored(P::GMX);
    if (speed > Stored(P::GMY)) speed = Stored(P::GMY);
    if (speed != Edit(P::GESLASER)) ShowSpeed(vGeschwindigkeitTest2a, speed);
  }
  FollowPictures();
  changingGreySpeed_ = false;
}

// ---- the grey bars -----------------------------------------------------------------------

void TFormLaserTest::tbWeissChange() {
  if (Filling() || TrackSync) return;
  TrackSync = true;
  // Keeps white below grey in percent. With grey at 50 and white at 55, white becomes 49 and its
  // slider 51.
  if (LaserFieldInteger(vWeiss) >= LaserFieldInteger(vGrau)) {
    vWeiss->SetInitialWert(LaserFieldInteger(vGrau) - 1);
    tbWeiss->setValue(100 - LaserFieldInteger(vWeiss));
  }
  // A white slider at or above the grey slider means white percent at or below grey. The cap at
  // 100 - LASERMINPWM keeps white at or above the minimum PWM, e.g. at most 95 for minimum 5.
  if (tbWeiss->value() < tbGrau->value()) tbWeiss->setValue(tbGrau->value());
  if (tbWeiss->value() > 100 - Edit(P::LASERMINPWM)) tbWeiss->setValue(100 - Edit(P::LASERMINPWM));
  // The field is rebuilt from the final slider, so the field always matches the slider after this
  // handler.
  vWeiss->SetInitialWert(100 - tbWeiss->value());
  TrackSync = false;
}

void TFormLaserTest::tbGrauChange() {
  if (Filling() || TrackSync) return;
  TrackSync = true;
  const int g = LaserFieldInteger(vGrau);
  // Keeps grey strictly between white and black. With white 10 and black 80, a grey of 85 becomes
  // 79 and a grey of 5 becomes 11.
  if (g >= LaserFieldInteger(vSchwarz) || g <= LaserFieldInteger(vWeiss)) {
    vGrau->SetInitialWert(g >= LaserFieldInteger(vSchwarz) ? LaserFieldInteger(vSchwarz) - 1
                                                           : LaserFieldInteger(vWeiss) + 1);
    tbGrau->setValue(100 - LaserFieldInteger(vGrau));
  }
  // Holds the grey slider between the black slider (below) and the white slider (above), matching
  // the percent order white < grey < black.
  if (tbGrau->value() < tbSchwarz->value()) tbGrau->setValue(tbSchwarz->value());
  if (tbGrau->value() > tbWeiss->value()) tbGrau->setValue(tbWeiss->value());
  vGrau->SetInitialWert(100 - tbGrau->value());
  TrackSync = false;
}

void TFormLaserTest::tbSchwarzChange() {
  if (Filling() || TrackSync) return;
  TrackSync = true;
  // Keeps black above grey. With grey 50 and black 40, black becomes 51 and its slider 49.
  if (LaserFieldInteger(vSchwarz) <= LaserFieldInteger(vGrau)) {
    vSchwarz->SetInitialWert(LaserFieldInteger(vGrau) + 1);
    tbSchwarz->setValue(100 - LaserFieldInteger(vSchwarz));
  }
  if (tbSchwarz->value() > tbGrau->value()) tbSchwarz->setValue(tbGrau->value());
  // A slider below 100 - LASERMAXPWM would mean more than the maximum PWM; with maximum 95 the
  // slider stays at 5 or more.
  if (tbSchwarz->value() < 100 - Edit(P::LASERMAXPWM)) tbSchwarz->setValue(100 - Edit(P::LASERMAXPWM));
  vSchwarz->SetInitialWert(100 - tbSchwarz->value());
  TrackSync = false;
}

// ---- the buttons -------------------------------------------------------------------------

void TFormLaserTest::FahrBtnClick(QObject* sender) {
  // Stores the fields first so the start rule and the run see the current values. Clearing
  // GreyTestPrepared makes the next grey start prepare again, and the prepared flag chooses
  // between start and prepare.
  CheckParam(sender);
  if (!SpeedStartAllowed()) return;
  GreyMode = false;
  GreyTestPrepared = false;
  SpeedTestStarted = true;
  bZNull->setEnabled(false);
  if (SpeedTestPrepared)
    StartLaserSpeedTest();
  else
    PrepareLaserSpeedTest();
  ProtocolLine("Fahren Geschwindigkeitstest");
}

// Mirrors FahrBtnClick for the grey test, and clears the speed test's prepared flag in the same
// way.
void TFormLaserTest::FahrBtnGraustufenClick(QObject* sender) {
  CheckParam(sender);
  if (!GreyStartAllowed()) return;
  GreyMode = true;
  SpeedTestPrepared = false;
  GreyTestStarted = true;
  bZNull->setEnabled(false);
  if (GreyTestPrepared)
    StartLaserGreyTest();
  else
    PrepareLaserGreyTest();
  ProtocolLine("Fahren Graustufentest");
}

void TFormLaserTest::HaltBtnClick(QObject* sender) {
  // Stop passes 1 and pause passes 2 to the halt call of the current mode; any other sender is
  // ignored.
  const bool stop = sender == StopBtn || sender == ImageStopRot || sender == ImageStopRotFocus;
  const bool pause = sender == HaltBtn || sender == ImagePauseEnabled || sender == ImagePauseEnabledFocus;
  if (!stop && !pause) return;
  const char* test = GreyMode ? "Graustufentest" : "Geschwindigkeitstest";
  ProtocolLine(std::string(stop ? "Stop " : "Pause ") + test);
  if (pause) ShowPausedLook();
  auto halt = GreyMode ? HaltLaserGreyTest : HaltLaserSpeedTest;
  halt(stop ? 1 : 2);
}

void TFormLaserTest::ManuellBtnClick() {
  // Ignored while the axes move. Otherwise it pushes the manual state and prepares the test of the
  // current mode again.
  if (AxesMoving) return;
  ZustandOp(PUSH, ZsManual);
  if (GreyMode)
    PrepareLaserGreyTest();
  else
    PrepareLaserSpeedTest();
}

void TFormLaserTest::bZNullClick() {
  if (ParamTable[P::KLHOEHENERM].value != 0) LaserZeroZ();
}

void TFormLaserTest::EndeBtnClick(QObject* sender) {
  // Ends the test and saves the window place before CheckParam stores the test values. In the
  // touch UI the graphic panel is moved back up and returned before the dialog closes as accepted.
  ProtocolLine("Lasertest Ende");
  ParamsModified = 1;
  EndLaserTest();
  StoreLaserWindowPlace(this, RegValueId::LaserGravurTestLeft, RegValueId::LaserGravurTestTop);
  CheckParam(sender);
  SetClickGuard();
  if (TouchUiActive && FNewQuorvex) {
    MoveTouchGraphicTop(FNewQuorvex->mapToGlobal(FNewQuorvex->MenuArea.topLeft()).y());
    GiveTouchGraphicBack();
  }
  done(QDialog::Accepted);
}

void TFormLaserTest::BitBtnClick(QObject* sender) {
  // Dispatches on the sender pointer alone. Pictures and buttons for the same action share one
  // handler.
  const auto is = [sender](std::initializer_list<const QObject*> all) { return SenderIn(sender, all); };
  if (is({ImageStart, ImageStartEnabled, FahrBtn, bbAbbrechen})) {
    FahrBtnClick(sender);
  } else if (is({ImageStartGraustufen, ImageStartGraustufenEnabled, FahrBtnGraustufen})) {
    FahrBtnGraustufenClick(sender);
  } else if (is({ImageStopRot, ImageStopRotFocus, StopBtn, ImagePauseEnabled, ImagePauseEnabledFocus, HaltBtn})) {
    HaltBtnClick(sender);
  } else if (is({ImageEnde, ImageEndeEnabled, EndeBtn})) {
    EndeBtnClick(sender);
    // Returns without the trailing click guard, because EndeBtnClick sets it itself before
    // closing.
    return;
  } else if (is({ImageUebernehmen, ImageUebernehmenEnabled, bbUebernehmen})) {
    CheckParam(sender);
  } else if (is({ManuellBtn, ManuellBtnEnabled})) {
    ManuellBtnClick();
  } else if (is({bMainNullenZ, bMainNullenZEnabled, bZNull})) {
    bZNullClick();
  }
  // Runs after every other click, including senders that match no branch.
  SetClickGuard();
}
