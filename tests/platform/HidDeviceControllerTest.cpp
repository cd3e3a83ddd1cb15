// The HID device controller over scripted devices: the device list compared for plugging and
// unplugging, reports read on their own threads and handed over in order, report numbers.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/FakeHidBackend.h"
#include "platform/HidReportDescriptor.h"

namespace {

const HidDeviceInfo kWheel{"/dev/hidraw1", 0x10CE, 0xEB70};
const HidDeviceInfo kMouse{"/dev/hidraw2", 0x046D, 0xC077};

class HidController : public testing::Test {
 protected:
  HidController() {
    auto backend = std::make_unique<FakeHidBackend>();
    // The fixture keeps a plain pointer to the fake backend before handing ownership to the
    // controller, which keeps the backend alive for the rest of the test.
    fake = backend.get();
    controller = std::make_unique<HidDeviceController>(std::move(backend), nullptr);
  }

  // Waits for events from the reading threads (the scans run on the test's own thread).
  std::vector<HidEvent> Wait(size_t count) {
    std::vector<HidEvent> all;
    // Runs up to 200 rounds of 5 ms, about one second, gathering events across several TakeEvents
    // calls until enough have arrived.
    for (int i = 0; i < 200 && all.size() < count; ++i) {
      for (HidEvent& e : controller->TakeEvents()) all.push_back(std::move(e));
      if (all.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return all;
  }

  FakeHidBackend* fake = nullptr;
  std::unique_ptr<HidDeviceController> controller;
};

TEST_F(HidController, PluggingAndUnpluggingAreFoundByComparingTheList) {
  fake->Plug(kMouse);
  // Start scans once and reports the initial list as a single device change.
  controller->Start(0);
  auto events = controller->TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, HidEvent::DeviceChange);

  controller->Rescan();
  EXPECT_TRUE(controller->TakeEvents().empty()) << "an unchanged list is no change";

  fake->Plug(kWheel);
  controller->Rescan();
  events = controller->TakeEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, HidEvent::DeviceChange);
  std::vector<HidDeviceInfo> listed;
  controller->Enumerate([&](const HidDeviceInfo& d, int) { return listed.push_back(d), true; });
  EXPECT_EQ(listed.size(), 2u);

  // Index 1 is the wheel, which was plugged second; checking it out opens it for reading.
  const int handle = controller->CheckOutByIndex(1);
  EXPECT_NE(handle, 0);
  EXPECT_EQ(controller->CheckOutByIndex(1), handle) << "a device checked out stays one";

  fake->Unplug(kMouse.path);
  fake->Unplug(kWheel.path);
  controller->Rescan();
  // The wheel's unplug carries its handle and may come from its failing read. The mouse was never
  // checked out, so its unplug comes with handle 0.
  events = Wait(2);
  ASSERT_EQ(events.size(), 2u) << "one unplug each, also for the device whose read fails";
  for (const HidEvent& e : events) {
    EXPECT_EQ(e.kind, HidEvent::Unplug);
    EXPECT_EQ(e.handle, e.device == kWheel ? handle : 0) << e.device.path;
  }
  EXPECT_NE(events[0].device, events[1].device);
}

TEST_F(HidController, ReportsArriveInOrderWithTheirNumbers) {
  const HidDeviceInfo numbered{"/dev/hidraw5", 0x04D8, 0x0666};
  fake->Plug(kWheel);
  // The second argument marks the device as using report ids, so its first byte becomes the report
  // number and is removed from the data.
  fake->Plug(numbered, true);
  controller->Start(0);
  controller->TakeEvents();
  const int plain = controller->CheckOutByIndex(0);
  const int withIds = controller->CheckOutByIndex(1);
  fake->Push(kWheel.path, {0x04, 0x00, 0x11, 0x01});
  fake->Push(kWheel.path, {0x05, 0x00, 0x11, 0xFF});
  fake->Push(numbered.path, {0x02, 0x7F, 0x00});
  std::vector<HidEvent> events = Wait(3);
  ASSERT_EQ(events.size(), 3u);
  std::vector<HidEvent> fromWheel;
  for (const HidEvent& e : events) {
    EXPECT_EQ(e.kind, HidEvent::Report);
    if (e.handle == plain) fromWheel.push_back(e);
    if (e.handle == withIds) {
      EXPECT_EQ(e.reportNumber, 2);
      EXPECT_EQ(e.data, (std::vector<uint8_t>{0x7F, 0x00}));
    }
  }
  ASSERT_EQ(fromWheel.size(), 2u);
  // A device without ids keeps every byte and gets report number 0, and its two reports keep their
  // order.
  EXPECT_EQ(fromWheel[0].reportNumber, 0);
  EXPECT_EQ(fromWheel[0].data, (std::vector<uint8_t>{0x04, 0x00, 0x11, 0x01}));
  EXPECT_EQ(fromWheel[1].data[0], 0x05);
}

TEST_F(HidController, AFailingReadIsAnUnplugAndARefusedOpenACreateError) {
  fake->Plug(kWheel);
  fake->Plug(kMouse);
  // A refused open makes checkout return 0 and queues a create error ahead of the unplug from the
  // read failure.
  fake->RefuseOpen(kMouse.path);
  controller->Start(0);
  controller->TakeEvents();
  const int handle = controller->CheckOutByIndex(0);
  EXPECT_EQ(controller->CheckOutByIndex(1), 0);
  fake->Fail(kWheel.path);
  std::vector<HidEvent> events = Wait(2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, HidEvent::CreateError);
  EXPECT_EQ(events[1].kind, HidEvent::Unplug);
  EXPECT_EQ(events[1].handle, handle);
  fake->Unplug(kWheel.path);
  controller->Rescan();
  // Waits so that a late duplicate unplug from the reading thread would show.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(controller->TakeEvents().empty()) << "the failed device was reported gone already";
}

TEST(HidReportDescriptor, ReportIdItemsAreFoundAndTruncatedItemsEndTheWalk) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool ids;
  };
  // A report id item starts with 0x85. The walk steps over each item's data by its size, so a 0x85
  // inside a long item or a four-byte item is not taken for one. An item cut off before its data
  // ends the walk without ids.
  const Case cases[] = {
      {"no ids", {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x75, 0x08, 0xC0}, false},
      {"report id 6", {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x06, 0xC0}, true},
      {"id byte inside a long item", {0xFE, 0x02, 0x10, 0x85, 0x01}, false},
      {"four-byte item holding 0x85", {0x27, 0x85, 0x85, 0x85, 0x85}, false},
      {"truncated id item", {0x05, 0x01, 0x85}, false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportDescriptorDeclaresIds(c.bytes.data(), c.bytes.size()), c.ids) << c.what;
}

}  // namespace
