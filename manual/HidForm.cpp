/*
 * Finds the configured kind of USB handwheel among the HID devices, opens the matching ones and
 * feeds their reports into HandwheelInput. The controller's reading threads only queue events and
 * wake the form. DrainEvents then runs enumeration, report decoding, unplug and error handling on
 * the user-interface thread. Whether a handwheel is present decides the main window's handwheel
 * button, and an unplug closes an open handwheel panel. Kind is read once, at construction.
 */
#include "manual/HidForm.h"

#include <QLabel>
#include <QMetaObject>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "core/host/Protocol.h"
#include "manual/HandwheelInput.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

THidForm* HidForm = nullptr;

namespace {
// Tests can replace BackendFactory; with the variable set to none, no backend is made.
std::unique_ptr<HidBackend> DefaultBackend() {
  // QUORVEX_HID=none keeps the program away from the machine's HID devices (tests).
  const char* choice = std::getenv("QUORVEX_HID");
  if (choice && std::strcmp(choice, "none") == 0) return nullptr;
  return MakeHidapiBackend();
}

const char* KindName(int32_t kind) {
  return kind == HandwheelQW ? "QW-10/20" : kind == HandwheelXHC1 ? "XHC1" : "XHC2";
}

bool Visible(const QWidget* w) { return w && w->isVisible(); }
}  // namespace

std::function<std::unique_ptr<HidBackend>()> THidForm::BackendFactory = DefaultBackend;

// Matches a device to a handwheel kind by vendor and product id. The second kind takes a whole
// product range except the single id of the third, so the two never both match. An unknown kind
// matches nothing.
bool HandwheelKindMatches(int32_t kind, uint16_t vendorId, uint16_t productId) {
  switch (kind) {
    case HandwheelQW: return vendorId == 0x04D8 && productId == 0x0666;
    case HandwheelXHC1: return vendorId == 0x10CE && productId >= 0xEB00 && productId <= 0xEBFF && productId != 0xEB70;
    case HandwheelXHC2: return vendorId == 0x10CE && productId == 0xEB70;
    default: return false;
  }
}

THidForm::THidForm(QObject* owner) : QObject(owner) {
  setObjectName(QStringLiteral("HidForm"));
  // Kind comes from the parameter's edited value when the dialog asked for the handwheel,
  // otherwise from its stored value.
  const bool fromDialog = Quorvex && Quorvex->HandwheelFromDialog;
  Kind = fromDialog ? ParamTable[P::HANDRAD].editValue : ParamTable[P::HANDRAD].value;
  // Called from the reading threads, which end before the form does; the events are taken on
  // the user-interface thread.
  HidController = std::make_unique<HidDeviceController>(BackendFactory ? BackendFactory() : nullptr, [this] {
    // Queued, so DrainEvents runs later on the form's thread, not on the reading thread that
    // signalled.
    QMetaObject::invokeMethod(this, [this] { DrainEvents(); }, Qt::QueuedConnection);
  });
  if (Kind != 0) ResetDevices();
  HidController->Start();
}

THidForm::~THidForm() {
  // The reading threads end before the form they report to.
  HidController.reset();
  HandwheelInput.Present = 0;
  // The global pointer is cleared only if it still names this form.
  if (HidForm == this) HidForm = nullptr;
}

void THidForm::ResetDevices() {
  // Forgets the open handles and restarts the report count, so the next four reports again set the
  // seen selectors.
  Devices.fill(0);
  DeviceCount = 0;
  ReportCount = 0;
  HandwheelInput.Present = 0;
}

void THidForm::DrainEvents() {
  if (!HidController) return;
  for (const HidEvent& e : HidController->TakeEvents()) {
    switch (e.kind) {
      case HidEvent::DeviceChange: JvHidDeviceController1DeviceChange(); break;
      case HidEvent::Report:
        JvHidDeviceController1DeviceData(e.handle, e.device, e.reportNumber, e.data.data(),
                                         static_cast<int>(e.data.size()));
        break;
      case HidEvent::Unplug: JvHidDeviceController1DeviceUnplug(&e.device); break;
      case HidEvent::CreateError: JvHidDeviceController1DeviceCreateError(); break;
    }
  }
}

void THidForm::JvHidDeviceController1DeviceChange() {
  ProtocolLine("JvHidDeviceController1DeviceChange");
  // Each device change re-enumerates from scratch: DeviceCount restarts at 0 and every matching
  // device is checked out again.
  DeviceCount = 0;
  HidController->Enumerate([this](const HidDeviceInfo& d, int index) { return JvHidDeviceController1Enumerate(&d, index); });
}

// Called once per device; returning true continues the enumeration.
bool THidForm::JvHidDeviceController1Enumerate(const HidDeviceInfo* device, int index) {
  ProtocolLineFormat("JvHidDeviceController1Enumerate: %d", index);
  // Slots beyond the tenth are not there: further handwheels are left alone.
  if (device && HandwheelKindMatches(Kind, device->vendorId, device->productId) && DeviceCount < kDeviceSlots) {
    ProtocolLine(std::string(KindName(Kind)) + " Found");
    const int handle = HidController->CheckOutByIndex(index);
    // A device that cannot be opened (no access) delivers nothing: it is not a handwheel found.
    if (handle != 0) {
      Devices[static_cast<size_t>(DeviceCount++)] = handle;
      HandwheelInput.Present = 1;
    }
  }
  // Runs for every device enumerated, matching or not.
  HandwheelButtonFollowsPresent();
  return true;
}

// Enables, shows and raises the handwheel button while a handwheel is present; otherwise it hides
// both handwheel buttons.
void THidForm::HandwheelButtonFollowsPresent() {
  if (!Quorvex) return;
  if (HandwheelInput.Present) {
    if (Quorvex->HandradBtn) {
      Quorvex->HandradBtn->setEnabled(true);
      Quorvex->HandradBtn->show();
      Quorvex->HandradBtn->raise();
    }
  } else {
    if (Quorvex->HandradBtn) {
      Quorvex->HandradBtn->setEnabled(false);
      Quorvex->HandradBtn->hide();
    }
    if (Quorvex->HandradBtnEnabled) Quorvex->HandradBtnEnabled->hide();
  }
}

void THidForm::JvHidDeviceController1DeviceUnplug(const HidDeviceInfo* device) {
  ProtocolLine("JvHidDeviceController1DeviceUnplug");
  try {
    if (!device) {
      ProtocolLine("HidDev == NULL");
      return;
    }
    if (!HandwheelKindMatches(Kind, device->vendorId, device->productId)) return;
    ProtocolLine(std::string(KindName(Kind)) + " Unplugged");
    if (Quorvex) {
      // An unplug while the left pane shows the handwheel panel clicks the handwheel button.
      if (Visible(Quorvex->pLeft) && Visible(Quorvex->HandradPanel)) Quorvex->HandradBtnClick();
      if (Quorvex->HandradBtn) {
        Quorvex->HandradBtn->setEnabled(false);
        Quorvex->HandradBtn->hide();
      }
      if (Quorvex->HandradBtnEnabled) Quorvex->HandradBtnEnabled->hide();
    }
    HandwheelInput.Present = 0;
  } catch (...) {
    ProtocolLine("Unplug Exception 1");
  }
}

void THidForm::JvHidDeviceController1DeviceCreateError() { ProtocolLine("JvHidDeviceController1DeviceCreateError"); }

void THidForm::JvHidDeviceController1DeviceData(int handle, const HidDeviceInfo& device, uint8_t reportNumber,
                                                const uint8_t* data, int size) {
  // Reports are ignored until a handwheel has been found.
  if (!HandwheelInput.Present || size < 0) return;
  const uint16_t vendor = device.vendorId, product = device.productId;
  // Reports with the first kind's ids are also shown as hex on a label.
  if (vendor == 0x04D8 && product == 0x0666) ShowDiagnosticLine(handle, reportNumber, data, size);
  bool decoded = false;
  // decoded tells the code below whether any decoder ran.
  const auto decode = [&](int minimum, void (THidForm::*decoder)(const uint8_t*, int)) {
    // A report shorter than its format is ignored.
    if (size < minimum) return;
    (this->*decoder)(data, size);
    decoded = true;
  };
  // The report must come from the configured kind. For the first kind the minimum length depends
  // on the report: 7 bytes for a 0x7F key report, 3 otherwise.
  if (Kind == HandwheelQW && vendor == 0x04D8 && product == 0x0666)
    decode(data && size > 0 && data[0] == 0x7F ? 7 : 3, &THidForm::DecodeQw);
  else if (Kind == HandwheelXHC1 && vendor == 0x10CE && product >= 0xEB00)
    decode(6, &THidForm::DecodeXhc1);
  else if (Kind == HandwheelXHC2 && vendor == 0x10CE && product >= 0xEB70)
    decode(4, &THidForm::DecodeXhc2);
  if (!decoded) return;
  THandwheelInput& h = HandwheelInput;
  // The selector positions found at start are no operator action.
  if (ReportCount < 4) {
    ++ReportCount;
    // Each of the first four decoded reports copies the selectors into the seen values.
    h.AxisSeen = h.Axis;
    h.DistanceSeen = h.Distance;
    h.ModeSeen = h.Mode;
  }
  // Only decoded reports update LastReportTick.
  h.LastReportTick = Tick;
}

// Builds "R" with the report number, followed by each byte in hex; the first open device writes
// Label1, any other device Label2.
void THidForm::ShowDiagnosticLine(int handle, uint8_t reportNumber, const uint8_t* data, int size) {
  char part[16];
  std::snprintf(part, sizeof part, "R %02X  ", reportNumber);
  std::string text = part;
  for (int i = 0; i < size; ++i) {
    std::snprintf(part, sizeof part, "%02X ", data[i]);
    text += part;
  }
  if (!Quorvex) return;
  const bool first = DeviceCount > 0 && Devices[0] == handle;
  auto* label = Quorvex->findChild<QLabel*>(first ? QStringLiteral("Label1") : QStringLiteral("Label2"));
  if (label) label->setText(QString::fromLatin1(text.c_str()));
}
