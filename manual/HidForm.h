#pragma once
#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/HidDevices.h"

// The USB handwheel kinds of HANDRAD.
enum HandwheelKind : int32_t { HandwheelNone = 0, HandwheelQW = 1, HandwheelXHC1 = 2, HandwheelXHC2 = 3 };
// The device is a handwheel of that kind (by vendor and product id).
bool HandwheelKindMatches(int32_t kind, uint16_t vendorId, uint16_t productId);

// The invisible form that owns the USB handwheel: finds the device of the kind of HANDRAD (its
// edit value while the parameters dialog hands it over), turns its reports into
// HandwheelInput and keeps the main window's handwheel button in step with Present.
class THidForm : public QObject {
  Q_OBJECT
 public:
  explicit THidForm(QObject* owner);
  ~THidForm() override;

  // Where the devices come from; tests put a fake backend here before the form is made.
  static std::function<std::unique_ptr<HidBackend>()> BackendFactory;

  void ResetDevices();

  // The handlers of the device controller, on the user-interface thread.
  void JvHidDeviceController1DeviceChange();
  bool JvHidDeviceController1Enumerate(const HidDeviceInfo* device, int index);
  void JvHidDeviceController1DeviceData(int handle, const HidDeviceInfo& device, uint8_t reportNumber,
                                        const uint8_t* data, int size);
  void JvHidDeviceController1DeviceUnplug(const HidDeviceInfo* device);
  void JvHidDeviceController1DeviceCreateError();
  // Hands the controller's waiting events to the handlers, in arrival order.
  void DrainEvents();

  static constexpr int kDeviceSlots = 10;
  std::unique_ptr<HidDeviceController> HidController;
  // Handles of the checked-out handwheels, in the order found.
  std::array<int, kDeviceSlots> Devices{};
  int32_t DeviceCount = 0;
  int32_t ReportCount = 0;
  std::array<uint8_t, 8> PreviousReport{};
  int32_t Kind = 0;

 private:
  void DecodeQw(const uint8_t* data, int size);
  void DecodeXhc1(const uint8_t* data, int size);
  void DecodeXhc2(const uint8_t* data, int size);
  void ShowDiagnosticLine(int handle, uint8_t reportNumber, const uint8_t* data, int size);
  void HandwheelButtonFollowsPresent();
};

extern THidForm* HidForm;
