#pragma once
#include <cstdint>
#include <string>

// Joysticks as the program sees them: up to 16 numbered devices, each with a range of raw
// positions, a button count and the current unsigned X, Y, Z position with button bits.
// Positions are 0..65535 (centre about 32768), so stored calibration values keep their meaning.
namespace joy {

struct Caps {
  uint32_t xMin = 0, xMax = 0;
  uint32_t yMin = 0, yMax = 0;
  uint32_t numButtons = 0;
};

struct Position {
  uint32_t x = 0, y = 0, z = 0;
  uint32_t buttons = 0;  // bit n: button n + 1 pushed
};

class Source {
 public:
  virtual ~Source() = default;
  // How many devices the source can address.
  virtual unsigned NumDevs() = 0;
  // False when the device is missing or cannot be opened.
  virtual bool GetDevCaps(unsigned id, Caps& caps) = 0;
  // False when the device is missing or cannot be read.
  virtual bool GetPos(unsigned id, Position& pos) = 0;
};

// The Linux joystick interface: <folder>/js<id>, opened non-blocking on first use; every read
// takes all pending events. A device that fails is closed and opened again on the next call,
// so a stick plugged in later is found.
class LinuxSource : public Source {
 public:
  explicit LinuxSource(std::string folder = "/dev/input");
  ~LinuxSource() override;
  LinuxSource(const LinuxSource&) = delete;
  LinuxSource& operator=(const LinuxSource&) = delete;

  unsigned NumDevs() override;
  bool GetDevCaps(unsigned id, Caps& caps) override;
  bool GetPos(unsigned id, Position& pos) override;

  static constexpr unsigned kMaxDevices = 16;

 private:
  struct Device {
    int fd = -1;
    int32_t axis[3] = {0, 0, 0};  // the interface's raw -32767..32767
    uint32_t buttons = 0;
  };
  bool Open(unsigned id);
  void Close(unsigned id);
  bool Drain(unsigned id);

  std::string folder_;
  Device dev_[kMaxDevices];
};

// A raw value of the Linux interface (-32767..32767) as a position 0..65535.
uint32_t MapAxis(int32_t raw);

// The source every joystick poller uses: the Linux interface unless a test has put its own in.
Source& CurrentSource();
// nullptr goes back to the Linux interface. The caller keeps ownership.
void UseSource(Source* source);

}  // namespace joy
