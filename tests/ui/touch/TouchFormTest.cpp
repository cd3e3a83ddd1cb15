/*
 * Checks how the touch window is built and shown. At creation it checks the starting state, the
 * timers, scaling to the monitor, the softstick drawings and the named control inventory with its
 * stacked pictures. It also checks which picture is in front, the split-view events, FormShow's
 * response to settings, the step box copied from the manual dialog, and the function glyph sets
 * with their resource lookup. Windows come from TouchWindowTest's MakeTouch, and pictures are
 * inspected through Im and Shown.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QSignalBlocker>

#include "operations/ConnectionFacts.h"
#include "components/ClockTimer.h"
#include "components/SpeedButton.h"
#include "run/dialogs/PlottenPanel.h"
#include "run/StepFeeder.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "platform/SettingsStore.h"
#include "settings/RegistryValues.h"
#include "manual/ManualMove.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FunctionGlyphs.h"
#include "ui/touch/TouchControlInventory.h"

namespace {

// start is the MASCHKOATSTART value and machine the expected ShowMachineCoords. The cases 0→0, 1→1
// and 7→1 show that any nonzero start value selects machine coordinates.
struct Coords {
  int32_t start;
  uint8_t machine;
};

class FormCreate : public TouchWindowTest, public testing::WithParamInterface<Coords> {};

// The registry flag and TouchSidePanelOpen are set before creation, so the test can see that
// creation resets both and leaves both split views closed.
TEST_P(FormCreate, LeavesTheStartState) {
  ParamTable[P::MASCHKOATSTART].value = GetParam().start;
  SetRegInt(RegValueId::NewManuellPanelActive, 1);
  TouchSidePanelOpen = 1;
  TFNewQuorvex& t = MakeTouch();
  EXPECT_EQ(t.objectName(), "FNewQuorvex");
  EXPECT_EQ(t.property("Tag").toInt(), 10200);
  EXPECT_EQ(FNewQuorvex, &t);
  EXPECT_FALSE(t.svManuell->Opened());
  EXPECT_FALSE(t.svManuellFunctions->Opened());
  EXPECT_EQ(TouchSidePanelOpen, 0);
  EXPECT_EQ(store::ReadDword(RegProgramKey, "NewManuellPanelActive"), 0);
  EXPECT_EQ(t.MainView, 0);
  EXPECT_EQ(t.ShownNcLine, -99);
  EXPECT_EQ(t.InFormCreate, 0);
  EXPECT_EQ(t.ShowMachineCoords, GetParam().machine);
  // Exactly one of the absolute and relative pictures shows, chosen by the machine-coordinate
  // flag.
  EXPECT_EQ(Shown("ImageAbsolut"), GetParam().machine == 1);
  EXPECT_EQ(Shown("ImageRelativ"), GetParam().machine == 0);
  EXPECT_EQ(t.SoftstickKnobRadius, 5);
  EXPECT_EQ(t.GraphicPanelWidth, t.pGrafiShow->width());
  EXPECT_EQ(t.ParameterPanelHeight, t.pParameter->height());
  EXPECT_TRUE(protocol.Has("Touchform : FormCreate end"));
}

INSTANTIATE_TEST_SUITE_P(MachineCoordsAtStart, FormCreate, testing::Values(Coords{0, 0}, Coords{1, 1}, Coords{7, 1}));

// Each threaded timer has a fixed interval, priority and owner, is created disabled and already
// has its handler. CriticalAreaTimer is the one owned by the classic window.
TEST_F(TouchWindowTest, FormCreateMakesTheFourThreadedTimersOff) {
  TFNewQuorvex& t = MakeTouch();
  struct Row {
    TThreadedTimer* timer;
    uint16_t interval;
    TThreadPriority priority;
    QObject* owner;
  };
  const Row rows[] = {{t.MirrorTimer, 5, tpTimeCritical, &t},
                      {t.MirrorWatchdog, 100, tpTimeCritical, &t},
                      {t.CriticalAreaTimer, 5, tpNormal, classic.get()},
                      {t.SidePanelTimer, 10, tpNormal, &t}};
  for (const Row& r : rows) {
    ASSERT_NE(r.timer, nullptr);
    EXPECT_FALSE(r.timer->Enabled());
    EXPECT_EQ(r.timer->Interval(), r.interval);
    EXPECT_EQ(r.timer->ThreadPriority(), r.priority);
    EXPECT_EQ(r.timer->parent(), r.owner);
    EXPECT_TRUE(r.timer->HasOnTimer());
  }
  // The clock timers also start off; FormShow is what switches some of them on.
  for (TClockTimer* c : {t.ShowTimerW1, t.ShowTimerW2, t.KeyTimerW, t.SetSursorBack}) EXPECT_FALSE(c->Enabled());
}

// On a 1920×1200 monitor the window fills the screen, and the graphic panel is scaled by
// 1920/1280: 800 × 1920 / 1280 = 1200.
TEST_F(TouchWindowTest, FormCreateScalesToTheMonitor) {
  MonitorWidth = 1920;
  MonitorHeight = 1200;
  TFNewQuorvex& t = MakeTouch();
  EXPECT_EQ(t.width(), 1920);
  EXPECT_EQ(t.height(), 1200);
  // The side panel keeps its place beside its opener, scaled.
  EXPECT_EQ(t.svManuell->x(), t.pOpenManuell->width());
  EXPECT_EQ(t.GraphicPanelWidth, 800 * 1920 / 1280);
}

// The softstick fields: the knob's centre and the not-xor cross through it.
TEST_F(TouchWindowTest, SoftsticksAreDrawnAndTheFourthOnlyWithAFourthAxis) {
  // The window is built twice, without and with a fourth axis. touch.reset() makes MakeTouch build
  // a fresh window that reads FourthAxisOn anew.
  for (uint8_t fourth : {0, 1}) {
    FourthAxisOn = fourth;
    touch.reset();
    TFNewQuorvex& t = MakeTouch();
    const QImage xy = Im("Image1")->pixmap().toImage();
    ASSERT_FALSE(xy.isNull());
    // Each knob centre is half its picture's width and height, i.e. the middle of the field.
    EXPECT_EQ(t.Softstick1CentreX, Im("Image1")->width() / 2);
    EXPECT_EQ(t.Softstick1CentreY, Im("Image1")->height() / 2);
    EXPECT_EQ(t.Softstick2CentreX, Im("Image2")->width() / 2);
    // Silver inside the field, inverted (dark) on the cross away from the knob.
    EXPECT_EQ(QColor(xy.pixel(t.Softstick1CentreX + 20, t.Softstick1CentreY + 10)), QColor(Qt::lightGray));
    // 20 px right of centre on the horizontal arm of the cross the pixel is dark (grey below 100),
    // while 10 px below that line it stays light gray.
    EXPECT_LT(qGray(xy.pixel(t.Softstick1CentreX + 20, t.Softstick1CentreY)), 100);
    // Without a fourth axis Image3 gets no pixmap, and its centre stays 0.
    EXPECT_EQ(Im("Image3")->pixmap().isNull(), !fourth);
    EXPECT_EQ(t.Softstick3CentreX, fourth ? Im("Image3")->width() / 2 : 0);
  }
}

// Every inventory name must resolve. Each stack's overlays string gives one letter per extra
// picture: E→Enabled, D→Disabled, M→DisabledMenue, any other letter→Rot. For example "ED" expects
// base+"Enabled" and base+"Disabled".
TEST_F(TouchWindowTest, EveryInventoryControlAndStackPictureExistsByName) {
  TFNewQuorvex& t = MakeTouch();
  for (const auto& c : touchinv::Controls()) EXPECT_NE(t.Control(c.name), nullptr) << c.name;
  for (const auto& s : touchinv::Stacks()) {
    TTouchImage* base = t.Image(s.base);
    ASSERT_NE(base, nullptr) << s.base;
    EXPECT_EQ(base->property("VclClass").toString(), "TImage");
    // The loop walks the letters up to the string's terminating zero, so an empty string checks no
    // overlays.
    for (const char* o = s.overlays; *o; ++o) {
      const QString suffix = *o == 'E' ? "Enabled" : *o == 'D' ? "Disabled" : *o == 'M' ? "DisabledMenue" : "Rot";
      TTouchImage* p = t.Image(QString(s.base) + suffix);
      ASSERT_NE(p, nullptr) << s.base << suffix.toStdString();
      // An overlay has the same geometry and parent as its base, so it covers it exactly when
      // shown in front.
      EXPECT_EQ(p->geometry(), base->geometry());
      EXPECT_EQ(p->parentWidget(), base->parentWidget());
      // Normal, highlighted and grey pictures are told apart by their faces.
      EXPECT_NE(p->pixmap().toImage(), base->pixmap().toImage()) << p->objectName().toStdString();
    }
  }
  // Names other code reaches keep their objects.
  EXPECT_EQ(t.Control("svManuell"), t.svManuell);
  EXPECT_EQ(t.Control("RPosX"), t.RPosX);
  EXPECT_EQ(t.Control("pbMain"), t.pbMain);
  EXPECT_EQ(t.Control("PanelAnleitung"), t.PanelAnleitung);
}

// InFront is true for the visible picture on top at that place. Showing alone does not raise a
// picture, ShowInFront does, and hiding the top picture leaves the next visible one in front.
TEST_F(TouchWindowTest, APictureInFrontIsTheLastVisibleOfItsPlace) {
  MakeTouch();
  TTouchImage *pause = Im("ImageStartPause"), *paused = Im("ImageStartPauseRot"), *grey = Im("ImageStartPauseDisabled");
  pause->show();  // the job buttons start hidden until the job display shows them
  EXPECT_TRUE(pause->InFront());
  ShowInFront(paused);
  EXPECT_TRUE(paused->InFront());
  EXPECT_FALSE(pause->InFront());
  grey->show();  // shown but not raised: it lies below the red picture
  EXPECT_TRUE(paused->InFront());
  ShowInFront(grey);
  EXPECT_TRUE(grey->InFront());
  grey->hide();
  EXPECT_TRUE(paused->InFront());
}

// Events are recorded in order. The click opens the panel and fires only "opening". The second
// SetOpened(true) fires nothing, and closing from code fires "closing" then "closed".
TEST_F(TouchWindowTest, TheSplitViewsFireTheirEventsAlsoWhenCodeOpensThem) {
  TFNewQuorvex& t = MakeTouch();
  std::vector<std::string> events;
  t.svManuell->OnOpening = [&](QObject*) { events.push_back("opening"); };
  t.svManuell->OnClosing = [&](QObject*) { events.push_back("closing"); };
  t.svManuell->OnClosed = [&](QObject*) { events.push_back("closed"); };
  t.ImagePfeilRechtsClick();
  EXPECT_TRUE(t.svManuell->Opened());
  EXPECT_EQ(TouchSidePanelOpen, 1);
  t.svManuell->SetOpened(true);  // already open: nothing fires
  t.svManuell->SetOpened(false);
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "closing", "closed"}));
}

// FormShow, by the settings it reads.
struct ShowCase {
  // pdfFolder says whether PdfDir exists and useMultiple is the USEMULTIPLE0 value. runDialog says
  // whether a TPlottenPanel exists during show, and jobLoaded is copied to the classic window.
  const char* name;
  bool pdfFolder;
  bool fourthAxis;
  int32_t useMultiple;
  bool runDialog;
  bool jobLoaded;
};

class FormShow : public TouchWindowTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(FormShow, FollowsTheSettings) {
  const ShowCase& c = GetParam();
  // With the help folder missing, showing must ask question 16 and still show the window.
  if (!c.pdfFolder) PdfDir = qvtest::ScratchDir() + "no-such-folder/";
  TPagesDlg pages;
  pages.CBM4Achse->setChecked(c.fourthAxis);
  {
    // The dialog's box as its fill leaves it, without its handler.
    const QSignalBlocker quiet(pages.cbUseMultipleZeroPoints);
    pages.cbUseMultipleZeroPoints->setChecked(c.useMultiple != 0);
  }
  ParamTable[P::USEMULTIPLE0].value = c.useMultiple;
  // Offset 2 is the active one and slot 4 is held. Only with multiple zero points and a running
  // dialog does show switch to slot 4 (G58); otherwise it stays at 2 and shows G56.
  ActiveWorkOffset = 2;
  WorkOffsetSlot = 4;
  std::unique_ptr<TPlottenPanel> dialog;
  if (c.runDialog) dialog = std::make_unique<TPlottenPanel>();
  classic->JobLoaded = c.jobLoaded;
  classic->setWindowTitle("Quorvex - Fräse");
  MakeTouch();
  // The caption is preset to "unchanged" so the test can tell whether show wrote it.
  touch->sbGXX->SetCaption("unchanged");
  QuestionAnswers answers;
  ShowTouch();
  EXPECT_EQ(answers.asked, c.pdfFolder ? std::vector<int32_t>{} : std::vector<int32_t>{16});
  EXPECT_TRUE(touch->isVisible());
  EXPECT_EQ(touch->Label45->text(), "Quorvex - Fräse");
  for (const char* name : {"BtnAx4", "Image3", "Label26", "lGezieltFahrenUnit4", "VarEdit4", "gbMultipleNull4_chse4",
                           "Panel3", "Label19", "RPos4", "bFahren4"})
    EXPECT_EQ(Shown(name), c.fourthAxis) << name;
  if (!c.fourthAxis) {
    EXPECT_FALSE(Shown("bMainNullen4"));
  }
  const std::string line = c.runDialog ? "Nullpunkt-Button G58" : "Nullpunkt-Button G56";
  // Only the G56 path writes the protocol line. With multiple zero points off, neither caption nor
  // offset nor protocol is touched.
  if (c.useMultiple) {
    EXPECT_EQ(ActiveWorkOffset, c.runDialog ? 4 : 2);
    EXPECT_EQ(touch->sbGXX->Caption(), c.runDialog ? "G58" : "G56");
    EXPECT_TRUE(Im(c.runDialog ? "ImageG58" : "ImageG56")->InFront());
    EXPECT_EQ(protocol.Has(line), !c.runDialog);
  } else {
    EXPECT_EQ(touch->sbGXX->Caption(), "unchanged");
    EXPECT_EQ(ActiveWorkOffset, 2);
    EXPECT_FALSE(protocol.Has(line));
  }
  // Without a loaded job the four job pictures get their DisabledMenue overlay shown and in front.
  for (const char* overlay : {"ImageStartDisabledMenue", "ImageStartPauseDisabledMenue", "ImageStopDisabledMenue",
                              "ImageStartAbDisabledMenue"}) {
    EXPECT_EQ(Shown(overlay), !c.jobLoaded) << overlay;
    if (!c.jobLoaded) {
      EXPECT_TRUE(Im(overlay)->InFront()) << overlay;
    }
  }
  // Showing switches on these three clock timers, which creation left off.
  EXPECT_TRUE(touch->ShowTimerW1->Enabled());
  EXPECT_TRUE(touch->ShowTimerW2->Enabled());
  EXPECT_TRUE(touch->KeyTimerW->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormShow,
    testing::Values(ShowCase{"PlainStart", true, false, 0, false, false},
                    ShowCase{"NoHelpFolderAsksAndShowsAnyway", false, false, 0, false, false},
                    ShowCase{"FourthAxis", true, true, 0, false, true},
                    ShowCase{"WorkOffsetsWithoutRunDialog", true, false, 1, false, true},
                    ShowCase{"WorkOffsetsOfTheRunningJob", true, true, 1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The step box takes the manual dialog's items and ends on the jog raster's item.
TEST_F(TouchWindowTest, FormShowSwitchesTheMirrorTimerOnAndCopiesTheStepBox) {
  // SetJogRaster(2) picks item 2. The touch box must receive the manual dialog's items and select
  // that same item, without changing the jog raster.
  TManuellPanel manual;
  SetJogRaster(2);
  MakeTouch();
  touch->show();
  EXPECT_TRUE(touch->MirrorTimer->Enabled());
  // Stops the mirror timer so no tick changes the window during the checks.
  touch->MirrorTimer->SetEnabled(false);
  ASSERT_EQ(touch->RasterBox->count(), manual.RasterBox->count());
  EXPECT_EQ(touch->RasterBox->itemText(0), manual.RasterBox->itemText(0));
  EXPECT_EQ(touch->RasterBox->currentText(), manual.RasterBox->itemText(2));
  EXPECT_EQ(GetJogRaster(), 2);
}

// The function glyphs: the window style picks the set; names are found in any letter case.
TEST_F(TouchWindowTest, GlyphSetFollowsTheWindowStyle) {
  // For each style 0 to 18, ApplyGlyphStyle must load the set that LoadFunctionGlyphs(negative)
  // gives. The negative set is expected for styles 2, 7, 10, 11 and 13 only.
  MakeTouch();
  for (int32_t style = 0; style <= 18; ++style) {
    ParamTable[P::WINST].value = style;
    touch->ApplyGlyphStyle();
    const bool negative = style == 2 || style == 7 || style == 10 || style == 11 || style == 13;
    for (int i = 0; i < TFNewQuorvex::kFunctionButtons; ++i) {
      const QImage expected = touch->FunctionGlyph(i);
      ASSERT_FALSE(expected.isNull());
      touch->LoadFunctionGlyphs(negative);
      EXPECT_EQ(touch->FunctionGlyph(i), expected) << style << " " << i;
      EXPECT_FALSE(touch->FunctionButton(i)->icon().isNull());
    }
  }
  // The two sets must differ, or the per-style comparison above could not tell them apart.
  touch->LoadFunctionGlyphs(false);
  const QImage normal = touch->FunctionGlyph(0);
  touch->LoadFunctionGlyphs(true);
  EXPECT_NE(touch->FunctionGlyph(0), normal);
}

// Six names, each with and without "_NEG", make twelve resources. Each is looked up as stored, all
// lower case, and as "Bm_" plus the lower-case rest, e.g. "BM_HANDRAD_NEG", "bm_handrad_neg",
// "Bm_handrad_neg".
TEST(FunctionGlyphResources, AllTwelveInTheirSizesAndDepthsFoundInAnyCase) {
  struct Row {
    const char* name;
    int size, bits;
  };
  const Row rows[] = {{"BM_MANUELL", 28, 24}, {"BM_GEZIELTFAHREN", 22, 1}, {"BM_SOFTSTICK", 22, 4},
                      {"BM_KANTENTASTER", 22, 1}, {"BM_HANDRAD", 20, 1}, {"BM_ANTASTPLATTE", 42, 4}};
  for (const Row& r : rows) {
    for (const QString suffix : {"", "_NEG"}) {
      const QString stored = QString(r.name) + suffix;
      for (const QString& asked : {stored, stored.toLower(), QString("Bm_") + stored.mid(3).toLower()}) {
        const BitmapResource* b = FindBitmapResource(asked);
        ASSERT_NE(b, nullptr) << asked.toStdString();
        EXPECT_EQ(b->image.size(), QSize(r.size, r.size)) << asked.toStdString();
        EXPECT_EQ(b->bitsPerPixel, r.bits);
        // The depth check follows bitsPerPixel: 1 bit is a one-bit image, 4 bits has at most 16
        // colours, and 24 bits is RGB888.
        if (r.bits == 1) {
          EXPECT_EQ(b->image.depth(), 1);
        }
        if (r.bits == 4) {
          EXPECT_LE(b->image.colorCount(), 16);
        }
        if (r.bits == 24) {
          EXPECT_EQ(b->image.format(), QImage::Format_RGB888);
        }
      }
    }
  }
  // A suffix not in the table gives nullptr, even though the name starts like a stored one.
  EXPECT_EQ(FindBitmapResource("BM_Manuell_Negative"), nullptr);
  EXPECT_EQ(FindBitmapResource(""), nullptr);
}

}  // namespace
