/*
 * Tests the camera view against a fake camera source. FakeSource lists FakeCamera entries and
 * opens FakeDevice objects, and these record format choices, successful control writes, opened
 * names and the running state in one Log. The fixture installs the source and a modal answerer
 * that accepts the camera choice dialog with its highlighted row and counts questions, so opening
 * the view runs enumeration, graph building and dialogs with no user. Tests cover enumeration,
 * format and control writes, slider ranges, overlay marks, stored settings, geometry, the touch
 * layout and pictures with the built-in test pattern.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <map>
#include <set>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"
#include "ui/aux/CameraAuswahl.h"
#include "ui/aux/CameraForm2.h"
#include "ui/aux/CameraViewOpening.h"
#include "ui/aux/FormCamera.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
using cam::Control;

// A camera with a given capability count and the controls it answers for; refused
// controls fail their writes.
struct FakeCamera {
  std::string name;
  // The number of capabilities the device reports; only the count matters.
  size_t capabilities = 1;
  // The controls with a range, mapped to their maximum. A control missing here fails both its
  // range query and its writes.
  std::map<Control, int32_t> maxima;
  // Controls whose writes fail even though their range query succeeds.
  std::set<Control> refused;
};

// Shared by the source and every device it opens, so a test reads a single record.
struct Log {
  std::vector<std::pair<Control, int32_t>> writes;
  std::vector<size_t> formats;
  std::vector<std::string> opened;
  bool started = false;
};

class FakeDevice : public cam::Device {
 public:
  // Copies the camera but refers to the source's log, which must outlive the device.
  FakeDevice(FakeCamera c, Log& log) : c_(std::move(c)), log_(log) {}
  std::string Name() const override { return c_.name; }
  // Default-constructed entries, so only their number is seen by the view.
  std::vector<cam::Capability> Capabilities() override { return std::vector<cam::Capability>(c_.capabilities); }
  bool SetFormat(size_t i) override {
    log_.formats.push_back(i);
    return true;
  }
  bool GetRange(Control c, cam::ControlRange* r) override {
    auto it = c_.maxima.find(c);
    if (it == c_.maxima.end()) return false;
    r->maximum = it->second;
    return true;
  }
  bool Set(Control c, int32_t v, bool) override {
    // A write succeeds only for a control with a range that is not refused, and only successful
    // writes are logged.
    if (!c_.maxima.count(c) || c_.refused.count(c)) return false;
    log_.writes.emplace_back(c, v);
    return true;
  }
  bool Start() override { return log_.started = true; }
  void Stop() override { log_.started = false; }
  bool ReadFrame(cam::Frame* f) override {
    // Every frame is 8 by 8 RGB with every byte 200.
    f->width = 8, f->height = 8, f->kind = cam::Frame::Kind::Rgb;
    f->data.assign(8 * 8 * 3, 200);
    return true;
  }

 private:
  FakeCamera c_;
  Log& log_;
};

class FakeSource : public cam::Source {
 public:
  std::vector<FakeCamera> cameras;
  std::set<std::string> gone;  // listed but not openable
  Log log;
  std::vector<std::string> DeviceNames() override {
    std::vector<std::string> n;
    for (auto& c : cameras) n.push_back(c.name);
    return n;
  }
  std::unique_ptr<cam::Device> Open(const std::string& name) override {
    // Every attempt is logged whether or not it succeeds; a name in gone returns null even when
    // listed.
    log.opened.push_back(name);
    for (auto& c : cameras)
      if (c.name == name && !gone.count(name)) return std::make_unique<FakeDevice>(c, log);
    return nullptr;
  }
};

FakeCamera FullCamera(const std::string& name) {
  // One capability, and all eight controls answer with a maximum of 255.
  FakeCamera c{name, 1, {}, {}};
  for (Control k : {Control::Exposure, Control::Focus, Control::Brightness, Control::BacklightCompensation,
                    Control::Contrast, Control::Saturation, Control::Sharpness, Control::WhiteBalance})
    c.maxima[k] = 255;
  return c;
}

std::string RegText(RegValueId id) {
  std::string s;
  RegReadValue(id, nullptr, nullptr, &s);
  return s;
}

QColor Pixel(TFCameraForm2& v, int x, int y) { return QColor::fromRgba(v.OverlayCanvas->pixel(x, y)); }
// Alpha zero means the overlay drew nothing at that pixel.
bool Transparent(TFCameraForm2& v, int x, int y) { return qAlpha(v.OverlayCanvas->pixel(x, y)) == 0; }

class CameraView : public ::testing::Test {
 protected:
  void SetUp() override {
    cam::UseSource(&source);
    ResetParamTable();
    // Every dialog gets answer 1. The camera choice also records its current row and entry count
    // and presses OK; a question box only counts.
    SetModalAnswerer([this](QDialog* d) {
      ++modals;
      if (auto* choice = dynamic_cast<TFCameraAuswahl*>(d)) {
        choiceRow = choice->ListBox1->currentRow();
        choices = choice->ListBox1->count();
        choice->bOKClick();
        return 1;
      }
      if (dynamic_cast<TFrage*>(d)) ++questions;
      return 1;
    });
  }
  void TearDown() override {
    // The view is a global, so it is deleted here even when a test leaves it open.
    delete FCameraForm2;
    SetModalAnswerer(nullptr);
    cam::UseSource(nullptr);
  }
  // The view, shown as the openers show it.
  TFCameraForm2& Open() {
    // Stored in the global, as the openers do, since the answerer and other code find it there.
    FCameraForm2 = new TFCameraForm2(nullptr);
    FCameraForm2->show();
    return *FCameraForm2;
  }
  std::vector<std::string> ListOf(TFCameraForm2& v) {
    std::vector<std::string> out;
    // Registered in the global so enumeration fills this dialog's list, which is read back before
    // it is deleted.
    auto* choice = new TFCameraAuswahl(&v);
    FCameraAuswahl = choice;
    v.CameraState = v.EnumerateCameras();
    for (int i = 0; i < choice->ListBox1->count(); ++i) out.push_back(choice->ListBox1->item(i)->text().toStdString());
    delete choice;
    return out;
  }
  FakeSource source;
  int modals = 0, questions = 0, choiceRow = -2, choices = 0;
};
}  // namespace

// One camera gives state 2 even when the remembered name differs, and a matching remembered name
// among several also gives 2. Matching is case-sensitive: "b" misses "B", giving state 1 with all
// three listed and C found. No camera gives state 0 and the placeholder entry.
TEST_F(CameraView, EnumerationOutcomes) {
  const struct {
    std::vector<std::string> cameras;
    std::string remembered;
    int32_t state;
    std::vector<std::string> list;
    std::string found;
  } cases[] = {
      {{}, "", 0, {"no camera found"}, ""},
      {{"Cam A"}, "Other", 2, {"Cam A"}, "Cam A"},
      {{"A", "B", "C"}, "B", 2, {"A"}, "B"},
      {{"A", "B", "C"}, "b", 1, {"A", "B", "C"}, "C"},
  };
  for (const auto& c : cases) {
    source.cameras.clear();
    for (auto& n : c.cameras) source.cameras.push_back(FullCamera(n));
    TFCameraForm2 v(nullptr);
    v.CameraName = c.remembered;
    EXPECT_EQ(ListOf(v), c.list) << c.remembered;
    EXPECT_EQ(v.CameraState, c.state) << c.remembered;
    if (c.state) EXPECT_EQ(v.FoundName, c.found);
    // With nothing found, the placeholder also becomes the camera name.
    if (!c.state) EXPECT_EQ(v.CameraName, "no camera found");
  }
}

TEST_F(CameraView, GraphFormatByCapabilityCount) {
  // 27 or 40 capabilities select format 26, while exactly 26 selects none. The graph starts in
  // every case.
  for (auto [count, formats] : {std::pair<size_t, std::vector<size_t>>{27, {26}}, {40, {26}}, {26, {}}}) {
    source.cameras = {FullCamera("C")};
    source.cameras[0].capabilities = count;
    // The log is emptied for each case so its formats are only this graph's.
    source.log = {};
    TFCameraForm2 v(nullptr);
    v.CameraName = "C";
    v.BuildCaptureGraph();
    EXPECT_EQ(source.log.formats, formats) << count;
    EXPECT_TRUE(source.log.started);
  }
}

// Full order: exposure -11, focus 12, brightness and contrast from the sliders (100 and 90), the
// three fixed amplifier values, then white balance 127. Without focus both exposure and focus are
// dropped, and without white balance only those two are written. A refused brightness is the only
// write missing.
TEST_F(CameraView, GraphWritesDependOnTheRangeQueries) {
  using W = std::vector<std::pair<Control, int32_t>>;
  const W amplifier = {{Control::Brightness, 100}, {Control::BacklightCompensation, 0}, {Control::Contrast, 90},
                       {Control::Saturation, 50},  {Control::Sharpness, 0}};
  W full = {{Control::Exposure, -11}, {Control::Focus, 12}};
  full.insert(full.end(), amplifier.begin(), amplifier.end());
  full.emplace_back(Control::WhiteBalance, 127);
  const struct {
    std::vector<Control> missing;
    std::set<Control> refused;
    W writes;
  } cases[] = {
      {{}, {}, full},
      {{Control::Focus}, {}, W(full.begin() + 2, full.end())},
      {{Control::WhiteBalance}, {}, {{Control::Exposure, -11}, {Control::Focus, 12}}},
      // A refused brightness is skipped; everything else is still written.
      {{}, {Control::Brightness}, [&] { W w = full; w.erase(w.begin() + 2); return w; }()},
  };
  for (const auto& c : cases) {
    FakeCamera cam = FullCamera("C");
    for (Control m : c.missing) cam.maxima.erase(m);
    cam.refused = c.refused;
    source.cameras = {cam};
    source.log = {};
    TFCameraForm2 v(nullptr);
    // The slider values set before the graph is built are the brightness and contrast that get
    // written.
    v.TrackBar1->setValue(100);
    v.TrackBar2->setValue(90);
    v.CameraName = "C";
    v.BuildCaptureGraph();
    EXPECT_EQ(source.log.writes, c.writes) << c.missing.size() << c.refused.size();
    EXPECT_TRUE(source.log.started);
  }
}

// The sliders take their maxima from the ranges. A slider at 0 is moved to half its maximum, 255 /
// 2 = 127. A non-zero value such as 40 is kept under maximum 63.
TEST_F(CameraView, SliderMaximaFromRangesAndHalfWhenAtZero) {
  FakeCamera c = FullCamera("C");
  c.maxima[Control::Brightness] = 255;
  c.maxima[Control::Contrast] = 63;
  source.cameras = {c};
  TFCameraForm2 v(nullptr);
  v.TrackBar1->setValue(0);
  v.TrackBar2->setValue(40);
  v.CameraName = "C";
  v.BuildCaptureGraph();
  EXPECT_EQ(v.TrackBar1->maximum(), 255);
  EXPECT_EQ(v.TrackBar1->value(), 127);
  EXPECT_EQ(v.TrackBar2->maximum(), 63);
  EXPECT_EQ(v.TrackBar2->value(), 40);
  // Without a brightness range the design maximum stays.
  c.maxima.erase(Control::Brightness);
  source.cameras = {c};
  TFCameraForm2 w(nullptr);
  w.BuildCaptureGraph();
  // The brightness slider keeps its design maximum of 400.
  EXPECT_EQ(w.TrackBar1->maximum(), 400);
}

// An unknown name opens only the last listed camera, B. A listed but unopenable A is tried first,
// then B, and a device results. With no cameras nothing is opened, "no device" is printed and the
// capture filter is cleared.
TEST_F(CameraView, AGoneNameUsesTheLastDeviceAndNoDeviceBuildsNothing) {
  source.cameras = {FullCamera("A"), FullCamera("B")};
  TFCameraForm2 v(nullptr);
  v.CameraName = "Vanished";
  v.BuildCaptureGraph();
  EXPECT_EQ(source.log.opened, std::vector<std::string>{"B"});
  // Listed, then gone before it was opened.
  source.log = {};
  source.gone = {"A"};
  v.CameraName = "A";
  v.BuildCaptureGraph();
  EXPECT_EQ(source.log.opened, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(v.CaptureFilter);
  source.cameras.clear();
  testing::internal::CaptureStdout();
  v.BuildCaptureGraph();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "no device\n");
  EXPECT_FALSE(v.CaptureFilter);
}

TEST_F(CameraView, NoCameraAsksQuestion20AndSwitchesTheClassicOptionOff) {
  TQuorvex main;
  main.show();
  main.pLeft->show();  // the option is the left panel's
  // Signals are blocked so checking the option does not open a view before Open does.
  main.cbUseMessgeraet->blockSignals(true);
  main.cbUseMessgeraet->setChecked(true);
  main.cbUseMessgeraet->blockSignals(false);
  main.pSucheKamera->show();
  TFCameraForm2& v = Open();
  // One question is counted by the answerer, and NoCameraFound is set.
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(NoCameraFound, 1);
  EXPECT_EQ(v.CameraState, 0);
  EXPECT_FALSE(main.cbUseMessgeraet->isChecked());
  EXPECT_FALSE(main.pSucheKamera->isVisible());
  EXPECT_TRUE(v.Timer1->isActive());
  // The first tick switches the option off in the classic window, which closes the view.
  v.Timer1Timer();
  EXPECT_FALSE(v.Timer1->isActive());
  EXPECT_EQ(FCameraForm2, nullptr);
  // Runs the pending deferred deletions while the main window still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With USECAMG 1, checking the option opens the view only if a camera exists. Without one it
// unchecks itself, and NoCameraFound stays 0 on this path. Unchecking closes the view again.
TEST_F(CameraView, ClassicOptionOpensTheViewOrUnchecksWithoutCamera) {
  ParamTable[P::USECAMG].value = 1;
  TQuorvex main;
  main.show();
  main.cbUseMessgeraet->setChecked(true);
  EXPECT_EQ(FCameraForm2, nullptr);
  EXPECT_FALSE(main.cbUseMessgeraet->isChecked());
  EXPECT_EQ(NoCameraFound, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  source.cameras = {FullCamera("Cam")};
  main.cbUseMessgeraet->setChecked(true);
  ASSERT_NE(FCameraForm2, nullptr);
  EXPECT_TRUE(main.cbUseMessgeraet->isChecked());
  main.cbUseMessgeraet->setChecked(false);
  EXPECT_EQ(FCameraForm2, nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two cameras bring up the choice dialog with row 0 selected among 2 entries. The chosen A becomes
// the name, is stored as LastCamera and is added to the title. The dialog global is cleared, and
// the host is visible.
TEST_F(CameraView, SeveralCamerasAskWithTheFirstEntrySelectedAndRememberTheChoice) {
  source.cameras = {FullCamera("A"), FullCamera("B")};
  TFCameraForm2& v = Open();
  EXPECT_EQ(choiceRow, 0);
  EXPECT_EQ(choices, 2);
  EXPECT_EQ(v.CameraState, 1);
  EXPECT_EQ(v.CameraName, "A");
  EXPECT_EQ(RegText(RegValueId::LastCamera), "A");
  EXPECT_EQ(FCameraAuswahl, nullptr);
  EXPECT_TRUE(v.windowTitle().endsWith(" - A"));
  EXPECT_TRUE(FormCamera && FormCamera->isVisible());
}

TEST_F(CameraView, MarksCrossAndErasing) {
  source.cameras = {FullCamera("Cam")};
  // Square at 20 and circle at 30. With both marks off, the tick draws only the red cross through
  // the centre.
  ParamTable[P::CRECTPOS].value = 20;
  ParamTable[P::CCIRCPOS].value = 30;
  ParamTable[P::CQUADRATON].value = 0;
  ParamTable[P::CCIRCLEON].value = 0;
  TFCameraForm2& v = Open();
  ASSERT_EQ(v.CameraState, 2);
  const int cx = v.width() / 2, cy = v.height() / 2;
  v.Timer1Timer();
  EXPECT_EQ(Pixel(v, cx, 5), QColor(255, 0, 0));  // cross with both marks off
  EXPECT_EQ(Pixel(v, 5, cy), QColor(255, 0, 0));
  // A point on the square's outline stays empty while the square is off.
  EXPECT_TRUE(Transparent(v, cx - 20, cy - 20 + 3));

  // The square's corners are green at (cx - 20, cy - 10) and (cx + 20, cy + 10). A checkbox change
  // erases the overlay and redraws the marks at once, and the cross returns only on the next tick.
  v.cbUseRectangle->setChecked(true);
  EXPECT_EQ(Pixel(v, cx - 20, cy - 10), QColor(0, 255, 0));
  EXPECT_EQ(Pixel(v, cx + 20, cy + 10), QColor(0, 255, 0));
  EXPECT_TRUE(Transparent(v, cx, 5));  // the click erased; the cross waits for the tick
  v.cbUseCircle->setChecked(true);
  // The circle's right edge at cx + 30 is yellow.
  EXPECT_EQ(Pixel(v, cx + 30, cy), QColor(255, 255, 0));
  v.Timer1Timer();
  EXPECT_EQ(Pixel(v, cx, 5), QColor(255, 0, 0));

  // Unchecking the square erases everything; the circle comes back at once, the cross at the tick.
  v.cbUseRectangle->setChecked(false);
  EXPECT_TRUE(Transparent(v, cx - 20, cy - 10));
  EXPECT_TRUE(Transparent(v, cx, 5));
  EXPECT_EQ(Pixel(v, cx + 30, cy), QColor(255, 255, 0));
  v.Timer1Timer();
  EXPECT_EQ(Pixel(v, cx, 5), QColor(255, 0, 0));
  EXPECT_TRUE(Transparent(v, cx - 20, cy - 10));
}

// Runs twice, once closing with OK and once with a release on the view's border. Both must hide
// the panel and store brightness (77, then 78), contrast 66, positions 12 and 14, and the two
// checkbox states.
TEST_F(CameraView, OkAndAReleaseOnTheViewStoreTheSettingsAndSaveTheFiles) {
  source.cameras = {FullCamera("Cam")};
  TFCameraForm2& v = Open();
  for (int way = 0; way < 2; ++way) {
    v.bVideoSettingsMouseDown();
    EXPECT_TRUE(v.pVideoSettings->isVisible());
    v.TrackBar1->setValue(77 + way);
    v.TrackBar2->setValue(66);
    v.tbUseRectangle->setValue(12);
    v.tbUseCircle->setValue(14);
    v.cbUseRectangle->setChecked(way == 0);
    v.cbUseCircle->setChecked(false);
    if (way == 0) {
      v.bOK->click();
    } else {
      // Inside the view's 4-pixel border, outside the host and the controls.
      QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 200), QPointF(2, 200), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
      QApplication::sendEvent(&v, &up);
    }
    EXPECT_FALSE(v.pVideoSettings->isVisible()) << way;
    EXPECT_EQ(ParamTable[P::CBRIGHTNESS].value, 77 + way);
    EXPECT_EQ(ParamTable[P::CCONTRAST].value, 66);
    EXPECT_EQ(ParamTable[P::CRECTPOS].value, 12);
    EXPECT_EQ(ParamTable[P::CCIRCPOS].value, 14);
    EXPECT_EQ(ParamTable[P::CQUADRATON].value, way == 0 ? 1 : 0);
    EXPECT_EQ(ParamTable[P::CCIRCLEON].value, 0);
  }
}

// The stored size of 400 by 300 is used, and the host is inset 4 pixels on each side: 392 by 292
// at (4, 4). After resizing to 500 by 350 the host follows at 492 by 342. Closing clears the host
// and writes the new size back.
TEST_F(CameraView, GeometryFromAndToTheRegistryAndTheHostInset) {
  SetRegInt(RegValueId::CameraLeft, 30);
  SetRegInt(RegValueId::CameraTop, 40);
  SetRegInt(RegValueId::CameraHeight, 300);
  SetRegInt(RegValueId::CameraWidth, 400);
  source.cameras = {FullCamera("Cam")};
  TFCameraForm2& v = Open();
  EXPECT_EQ(v.size(), QSize(400, 300));
  ASSERT_TRUE(FormCamera);
  EXPECT_EQ(FormCamera->geometry(), QRect(4, 4, 392, 292));
  v.move(100, 120);
  v.resize(500, 350);
  QCoreApplication::processEvents();
  EXPECT_EQ(FormCamera->mapTo(&v, QPoint(0, 0)), QPoint(4, 4));
  EXPECT_EQ(FormCamera->size(), QSize(492, 342));
  v.close();
  EXPECT_EQ(FormCamera, nullptr);
  EXPECT_EQ(RegInt(RegValueId::CameraWidth), 500);
  EXPECT_EQ(RegInt(RegValueId::CameraHeight), 350);
}

// In the touch design the view takes the graphics panel's area, 820 by 500 at (280, 60) in global
// coordinates. The host is 812 by 492 inside the 4-pixel inset.
TEST_F(CameraView, TouchDesignFillsTheAreaBetweenSidePanelAndButtons) {
  source.cameras = {FullCamera("Cam")};
  TFNewQuorvex touch;
  touch.resize(1200, 800);
  ASSERT_NE(touch.svManuell, nullptr);
  touch.svManuell->setGeometry(0, 60, 250, 600);
  ASSERT_NE(touch.pOpenManuell, nullptr);
  touch.pOpenManuell->setGeometry(250, 60, 30, 600);
  ASSERT_NE(touch.pButtonsRight, nullptr);
  touch.pButtonsRight->setGeometry(1100, 0, 100, 800);
  ASSERT_NE(touch.pGrafik, nullptr);
  touch.pGrafik->setGeometry(280, 60, 820, 500);
  TouchUiActive = true;
  TFCameraForm2& v = Open();
  // Reset right after opening so later views use the classic placement.
  TouchUiActive = false;
  EXPECT_EQ(v.geometry(), QRect(touch.mapToGlobal(QPoint(280, 60)), QSize(820, 500)));
  EXPECT_EQ(FormCamera->geometry(), QRect(4, 4, 812, 492));
}

TEST_F(CameraView, ScreenshotsWithThePatternAndTheSettingsPanel) {
  // Without a fake source, the environment variable selects the built-in test pattern. Both marks
  // are on for the picture.
  cam::UseSource(nullptr);
  setenv("QUORVEX_CAMERA", "pattern", 1);
  ParamTable[P::CQUADRATON].value = 1;
  ParamTable[P::CCIRCLEON].value = 1;
  ParamTable[P::CRECTPOS].value = 40;
  ParamTable[P::CCIRCPOS].value = 60;
  for (auto [section, id, text] : {std::tuple{6, 142, "Settings"}, {4, 412, "Brightness"}, {4, 408, "Contrast"},
                                   {4, 409, "Use Rectangle"}, {4, 410, "Use Circle"}, {4, 405, "Camera"}})
    SetText(section, id, text);
  TFCameraForm2& v = Open();
  ASSERT_EQ(v.CameraName, "Test pattern");
  v.ShowNextFrame();
  v.Timer1Timer();
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(dir);
  const QImage shot = v.grab().toImage();
  EXPECT_TRUE(shot.save(dir + "/camera-view.png"));
  // The cross shows over the picture in the grab too.
  EXPECT_EQ(QColor(shot.pixel(v.width() / 2, 10)), QColor(255, 0, 0));
  v.bVideoSettingsMouseDown();
  v.Timer1Timer();
  EXPECT_TRUE(v.grab().toImage().save(dir + "/camera-view-settings.png"));
  // Removed so later tests do not get the pattern.
  unsetenv("QUORVEX_CAMERA");
}
