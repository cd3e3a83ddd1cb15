// The handwheel form: finding the handwheel of the selected kind, plugging and unplugging,
// and the three report formats decoded into HandwheelInput.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/ProgramGlobals.h"
#include "core/host/ReceiveState.h"
#include "manual/HandwheelInput.h"
#include "manual/HidForm.h"
#include "manual/WheelSpeedWindow.h"
#include "platform/FakeHidBackend.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"

namespace {

// kQw is found with HANDRAD 1, kXhc1 with 2 and kXhc2 with 3.
const HidDeviceInfo kQw{"/dev/hidraw1", 0x04D8, 0x0666};
const HidDeviceInfo kXhc1{"/dev/hidraw2", 0x10CE, 0xEB93};
const HidDeviceInfo kXhc2{"/dev/hidraw3", 0x10CE, 0xEB70};

class HidFormFixture : public testing::Test {
 protected:
  // Puts back the factory that was in place when the fixture was built.
  ~HidFormFixture() override { THidForm::BackendFactory = saved_; }

  // A form of that kind over the fake devices; the first device change is handled.
  std::unique_ptr<THidForm> MakeForm(int32_t kind) {
    ParamTable[P::HANDRAD].value = kind;
    auto backend = std::make_unique<FakeHidBackend>();
    fake = backend.get();
    for (const HidDeviceInfo& d : plugged) fake->Plug(d);
    // The backend goes through a shared holder because std::function needs a copyable callable;
    // fake stays usable for plugging, unplugging and pushing reports.
    auto shared = std::make_shared<std::unique_ptr<FakeHidBackend>>(std::move(backend));
    THidForm::BackendFactory = [shared]() -> std::unique_ptr<HidBackend> { return std::move(*shared); };
    auto form = std::make_unique<THidForm>(nullptr);
    form->DrainEvents();
    return form;
  }

  // Decodes one report as the device delivers it.
  void Report(THidForm& form, const HidDeviceInfo& device, std::vector<uint8_t> data, int32_t atTick) {
    // Tick is set first because the decoder times key holds and stamps LastReportTick from it; the
    // handler is called directly, without the reading thread.
    Tick = atTick;
    form.JvHidDeviceController1DeviceData(1, device, 0, data.data(), static_cast<int>(data.size()));
  }

  std::vector<HidDeviceInfo> plugged;
  FakeHidBackend* fake = nullptr;
  ProtocolCapture protocol;

 private:
  std::function<std::unique_ptr<HidBackend>()> saved_ = THidForm::BackendFactory;
};

using HidFormDevices = HidFormFixture;

TEST_F(HidFormDevices, TheKindDecidesWhichDevicesAreHandwheels) {
  struct Case {
    int32_t kind;
    uint16_t vendor, product;
    bool found;
  };
  // Kind 1 takes only 0x04D8:0x0666, kind 2 takes 0xEB00 and 0xEBFF of 0x10CE but not 0xEB70, kind
  // 3 takes only 0x10CE:0xEB70, and kind 0 none of them.
  const Case cases[] = {
      {1, 0x04D8, 0x0666, true},  {1, 0x04D8, 0x0667, false}, {2, 0x10CE, 0xEB00, true},
      {2, 0x10CE, 0xEBFF, true},  {2, 0x10CE, 0xEB70, false}, {2, 0x10CF, 0xEB01, false},
      {3, 0x10CE, 0xEB70, true},  {3, 0x10CE, 0xEB71, false}, {0, 0x10CE, 0xEB70, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << std::hex << c.product);
    HandwheelInput = THandwheelInput{};
    plugged = {{"/dev/hidraw9", c.vendor, c.product}};
    auto form = MakeForm(c.kind);
    EXPECT_EQ(HandwheelInput.Present, c.found ? 1 : 0);
    EXPECT_EQ(form->DeviceCount, c.found ? 1 : 0);
  }
}

TEST_F(HidFormDevices, AHandwheelStaysPresentOverDeviceChangesUntilItsUnplug) {
  plugged = {kXhc2};
  auto form = MakeForm(3);
  ASSERT_EQ(HandwheelInput.Present, 1);
  EXPECT_TRUE(protocol.Has("JvHidDeviceController1Enumerate: 0"));
  EXPECT_TRUE(protocol.Has("XHC2 Found"));

  // Another device comes: a full enumeration, the handwheel is found again.
  fake->Plug({"/dev/hidraw7", 0x046D, 0xC077});
  form->HidController->Rescan();
  form->DrainEvents();
  EXPECT_EQ(HandwheelInput.Present, 1);
  EXPECT_EQ(form->DeviceCount, 1);

  // The other device leaves: only its log line.
  fake->Unplug("/dev/hidraw7");
  form->HidController->Rescan();
  form->DrainEvents();
  EXPECT_EQ(HandwheelInput.Present, 1);
  EXPECT_TRUE(protocol.Has("JvHidDeviceController1DeviceUnplug"));
  EXPECT_FALSE(protocol.Has("XHC2 Unplugged"));

  fake->Unplug(kXhc2.path);
  form->HidController->Rescan();
  // The handwheel's unplug arrives asynchronously, so this polls up to 100 × 5 ms.
  for (int i = 0; i < 100 && HandwheelInput.Present; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    form->DrainEvents();
  }
  EXPECT_EQ(HandwheelInput.Present, 0);
  EXPECT_TRUE(protocol.Has("XHC2 Unplugged"));
}

TEST_F(HidFormDevices, ReportsOfTheCheckedOutDeviceReachTheDecoder) {
  plugged = {kXhc2};
  auto form = MakeForm(3);
  // Byte 2 0x12 selects axis Y and byte 3 is the count; the report goes through the reading
  // thread, hence the polling.
  fake->Push(kXhc2.path, {0, 0, 0x12, 3, 0, 0});
  for (int i = 0; i < 100 && HandwheelInput.WheelCount == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    form->DrainEvents();
  }
  EXPECT_EQ(HandwheelInput.WheelCount, 3);
  EXPECT_EQ(HandwheelInput.Axis, 1);
}

TEST_F(HidFormDevices, MoreThanTenHandwheelsLeaveTheSlotsIntact) {
  for (int i = 0; i < 12; ++i)
    plugged.push_back({"/dev/hidraw" + std::to_string(20 + i), 0x10CE, static_cast<uint16_t>(0xEB00 + i)});
  // Twelve matching devices for kind 2: DeviceCount stops at kDeviceSlots and the handwheel is
  // still present.
  auto form = MakeForm(2);
  EXPECT_EQ(form->DeviceCount, THidForm::kDeviceSlots);
  EXPECT_EQ(HandwheelInput.Present, 1);
}

using HidFormReports = HidFormFixture;

TEST_F(HidFormReports, AQwKeyActsOnceWhenHeldLongerThan30Ms) {
  auto form = MakeForm(1);
  HandwheelInput.Present = 1;
  const std::vector<uint8_t> start = {0x7F, 0, 0, 0, 0x10, 0, 0};
  const std::vector<uint8_t> none = {0x7F, 0, 0, 0, 0, 0, 0};
  // Released after 20 ms: nothing.
  Report(*form, kQw, start, 1000);
  Report(*form, kQw, start, 1020);
  Report(*form, kQw, none, 1035);
  EXPECT_EQ(HandwheelInput.HRSTART, 0);
  EXPECT_TRUE(protocol.Has("HRSTART erkannt"));
  EXPECT_FALSE(protocol.Has("HRSTART gesetzt"));
  // Held: once, at the first report more than 30 ms after the press.
  Report(*form, kQw, start, 2000);
  // 2030 − 2000 = 30 ms is not more than 30; at 2031 it is, and HRSTART is set, once only, even
  // though the key is still held at 2100.
  Report(*form, kQw, start, 2030);
  EXPECT_EQ(HandwheelInput.HRSTART, 0);
  Report(*form, kQw, start, 2031);
  EXPECT_EQ(HandwheelInput.HRSTART, 1);
  HandwheelInput.HRSTART = 0;
  Report(*form, kQw, start, 2100);
  EXPECT_EQ(HandwheelInput.HRSTART, 0) << "one action per press";
  EXPECT_TRUE(protocol.Has("HRSTART gesetzt"));
}

TEST_F(HidFormReports, QwSelectorsAndTheOpenGuard) {
  auto form = MakeForm(1);
  HandwheelInput.Present = 1;
  // Axis bits 0x10 and 0x20 together: the later test wins; distance bit 0x08 gives 1 mm.
  Report(*form, kQw, {0x7F, 0, 0, 0, 0, 0x08, 0x30}, 100);
  EXPECT_EQ(HandwheelInput.Axis, 2);
  EXPECT_EQ(HandwheelInput.Distance, 2);
  // The continuous key, held, with the guard open: step mode and 0.01 mm stay.
  GuardOpen = 1;
  Report(*form, kQw, {0x7F, 0, 0, 0, 0, 0x04 | 0x08, 0}, 200);
  Report(*form, kQw, {0x7F, 0, 0, 0, 0, 0x04 | 0x08, 0}, 240);
  EXPECT_TRUE(protocol.Has("HRCONT gesetzt"));
  EXPECT_EQ(HandwheelInput.Mode, 0);
  EXPECT_EQ(HandwheelInput.Distance, 0);
  GuardOpen = 0;
  // The release at 260 ends the held press, so the press at 300 held until 340 is a new one and
  // sets Mode 1 with the guard closed.
  Report(*form, kQw, {0x7F, 0, 0, 0, 0, 0, 0}, 260);
  Report(*form, kQw, {0x7F, 0, 0, 0, 0, 0x04, 0}, 300);
  Report(*form, kQw, {0x7F, 0, 0, 0, 0, 0x04, 0}, 340);
  EXPECT_EQ(HandwheelInput.Mode, 1);
  // A motion report adds its counts; a short one is ignored.
  Report(*form, kQw, {2, 0xFF, 1}, 400);
  Report(*form, kQw, {5}, 410);
  // 0xFF read as a signed byte gives FeedCount −1, and the one-byte report left WheelCount at 2.
  EXPECT_EQ(HandwheelInput.WheelCount, 2);
  EXPECT_EQ(HandwheelInput.FeedCount, -1);
  EXPECT_EQ(HandwheelInput.SpindleCount, 1);
}

TEST_F(HidFormReports, XhcKeyCodesAndSelectors) {
  auto form = MakeForm(2);
  HandwheelInput.Present = 1;
  // XHC1: a code acts once per change.
  const auto xhc1 = [&](uint8_t code, uint8_t step, uint8_t axis, int8_t wheel, int32_t t) {
    // An XHC1 report carries the key code in byte 1, the step selector in 3, the axis in 4 and the
    // wheel count as a signed byte in 5.
    Report(*form, kXhc1, {0, code, 0, step, axis, static_cast<uint8_t>(wheel)}, t);
  };
  xhc1(6, 0x0D, 0x11, 0, 100);
  // The same code 40 ms later does nothing; only after a report with code 0 does code 6 add to
  // SpindleCount again.
  xhc1(6, 0x0D, 0x11, 0, 140);
  EXPECT_EQ(HandwheelInput.SpindleCount, 1);
  xhc1(0, 0x0D, 0x11, 0, 180);
  xhc1(6, 0x0D, 0x11, 0, 220);
  EXPECT_EQ(HandwheelInput.SpindleCount, 2);
  // The step selector: 0x1A is continuous without touching the distance.
  xhc1(0, 0x0F, 0x13, 0, 260);
  xhc1(0, 0x1A, 0x13, 0, 300);
  EXPECT_EQ(HandwheelInput.Mode, 1);
  EXPECT_EQ(HandwheelInput.Distance, 2);
  // 0x0E returns to step mode with Distance 1, and its wheel byte adds −2 to WheelCount.
  xhc1(0, 0x0E, 0x99, -2, 340);
  EXPECT_EQ(HandwheelInput.Mode, 0);
  EXPECT_EQ(HandwheelInput.Distance, 1);
  EXPECT_EQ(HandwheelInput.Axis, 2) << "an unknown axis code leaves the axis";
  EXPECT_EQ(HandwheelInput.WheelCount, -2);

  // XHC2: code 13 steps the distance on every report, the stop code acts once.
  auto form2 = MakeForm(3);
  HandwheelInput = THandwheelInput{};
  HandwheelInput.Present = 1;
  std::vector<int32_t> distances;
  for (int i = 0; i < 3; ++i) {
    // Code 13 steps the distance on every report, even unchanged ones: 0 to 1, 2 and back to 0;
    // axis byte 0x18 selects axis 3.
    Report(*form2, kXhc2, {13, 0, 0x18, 0, 0, 0}, 1000 + 40 * i);
    distances.push_back(HandwheelInput.Distance);
  }
  EXPECT_EQ(distances, (std::vector<int32_t>{1, 2, 0}));
  EXPECT_EQ(HandwheelInput.Axis, 3);
  Report(*form2, kXhc2, {22, 0, 0, 0, 0, 0}, 2000);
  // HRSTOPP is cleared by hand, so its staying 0 shows that the repeated code 22 did not act
  // again.
  HandwheelInput.HRSTOPP = 0;
  Report(*form2, kXhc2, {22, 0, 0, 0, 0, 0}, 2040);
  EXPECT_EQ(HandwheelInput.HRSTOPP, 0);
  Report(*form2, kXhc2, {14, 0, 0, 0, 0, 0}, 2080);
  Report(*form2, kXhc2, {14, 0, 0, 0, 0, 0}, 2120);
  EXPECT_EQ(HandwheelInput.Mode, 0) << "code 14 toggles on every report";
}

TEST_F(HidFormReports, TheFirstFourReportsAreTheSelectorsBaseline) {
  auto form = MakeForm(3);
  HandwheelInput.Present = 1;
  // The four baseline reports set AxisSeen as well as Axis, both to 2 from 0x13.
  for (int i = 0; i < 4; ++i) Report(*form, kXhc2, {0, 0, 0x13, 0, 0, 0}, 100 + i * 40);
  EXPECT_EQ(HandwheelInput.AxisSeen, 2);
  // The fifth report changes only Axis, leaving AxisSeen at 2 so the difference reads as an
  // operator change, and stamps LastReportTick with Tick 300.
  Report(*form, kXhc2, {0, 0, 0x12, 1, 0, 0}, 300);
  EXPECT_EQ(HandwheelInput.Axis, 1);
  EXPECT_EQ(HandwheelInput.AxisSeen, 2) << "from the fifth report on a change is the operator's";
  EXPECT_EQ(HandwheelInput.LastReportTick, 300);
  HandwheelInput.Present = 0;
  Report(*form, kXhc2, {0, 0, 0x11, 5, 0, 0}, 400);
  EXPECT_EQ(HandwheelInput.WheelCount, 1) << "nothing is decoded without a handwheel present";
}

TEST(WheelSpeedWindow, SpeedFromReportTimesAndCounts) {
  struct Step {
    int32_t dt, count, speed;
  };
  // 40 ms apart with one count each, then a pause without counts resets the window.
  const Step steps[] = {{0, 1, 0},   {40, 1, 1},  {40, 1, 1},  {40, 1, 37}, {40, 1, 33}, {40, 1, 31},
                        {40, 1, 30}, {40, 1, 29}, {40, 1, 28}, {40, 1, 28}, {40, 1, 27}, {100, 0, 0},
                        {20, 2, 1},  {20, -5, -150}, {20, -8, -275}, {5, -30, -500}};
  // Measure writes HandwheelInput.WheelSpeed, so the input is reset first; the times start at
  // 5000.
  TWheelSpeedWindow window;
  HandwheelInput = THandwheelInput{};
  int32_t now = 5000;
  // The first measurement gives 0, the speed jumps to 37 only at the fourth 40 ms report and then
  // eases to 27; after the pause, counts the other way give negative speeds down to −500.
  for (const Step& s : steps) {
    now += s.dt;
    window.Measure(3, s.count, now);
    EXPECT_EQ(HandwheelInput.WheelSpeed, s.speed) << "at " << now;
  }
}

}  // namespace
