/*
 * Tests how raw device events become spacemouse::Event values, how DevicePresent decides from a
 * table of library functions, and how PeerClosed judges a descriptor. A motion event carries six
 * values that Decode scales. A button event carries a press flag and a zero-based number, which
 * Decode turns into one-based pressed or released fields. DevicePresent is given two stub
 * functions whose results come from globals that the loop sets before each call.
 */
#include "platform/SpaceMouse.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The six values go into value[] in the order given; the type marks the event as motion.
spacemouse::RawEvent Motion(int tx, int ty, int tz, int rx, int ry, int rz) {
  spacemouse::RawEvent e{};
  e.type = spacemouse::kRawMotion;
  const int v[6] = {tx, ty, tz, rx, ry, rz};
  for (int i = 0; i < 6; ++i) e.value[i] = v[i];
  return e;
}

spacemouse::RawEvent ButtonEvent(bool press, int number) {
  spacemouse::RawEvent e{};
  e.type = spacemouse::kRawButton;
  e.value[0] = press ? 1 : 0;
  e.value[1] = number;
  return e;
}

TEST(SpaceMouseDecode, ScalesTheSixValuesKeepingTheirSigns) {
  // Each value comes out as 1.5 times the raw value, truncated toward zero: -3 gives -4.5 and then
  // -4, 101 gives 151.5 and then 151, -1 gives -1.5 and then -1.
  const spacemouse::Event e = spacemouse::Decode(Motion(350, -350, 2, -3, 101, -1));
  EXPECT_EQ(e.kind, spacemouse::Event::Motion);
  EXPECT_EQ(e.tx, 525);
  EXPECT_EQ(e.ty, -525);
  EXPECT_EQ(e.tz, 3);
  EXPECT_EQ(e.rx, -4);
  EXPECT_EQ(e.ry, 151);
  EXPECT_EQ(e.rz, -1);
}

TEST(SpaceMouseDecode, AllZeroIsTheZeroEventAndAnyValueIsAMotion) {
  EXPECT_EQ(spacemouse::Decode(Motion(0, 0, 0, 0, 0, 0)).kind, spacemouse::Event::Zero);
  // A value that scales to 0 is still a motion.
  EXPECT_EQ(spacemouse::Decode(Motion(0, 0, 0, 0, 0, 1)).kind, spacemouse::Event::Motion);
}

TEST(SpaceMouseDecode, ButtonsCountFromOne) {
  // Button number 0 reads as 1 in pressed, and the field not in use holds -1.
  const spacemouse::Event pressed = spacemouse::Decode(ButtonEvent(true, 0));
  EXPECT_EQ(pressed.kind, spacemouse::Event::Button);
  EXPECT_EQ(pressed.pressed, 1);
  EXPECT_EQ(pressed.released, -1);
  const spacemouse::Event released = spacemouse::Decode(ButtonEvent(false, 1));
  EXPECT_EQ(released.pressed, -1);
  EXPECT_EQ(released.released, 2);
  spacemouse::RawEvent other{};
  // A type that is neither motion nor button decodes as None.
  other.type = 3;
  EXPECT_EQ(spacemouse::Decode(other).kind, spacemouse::Event::None);
}

int protocolVersion = 0, nameResult = 0;
int Protocol() { return protocolVersion; }
int DeviceName(char*, int) { return nameResult; }

TEST(SpaceMouseDevice, OnlyADaemonThatCanTellReportsNoDevice) {
  spacemouse::Functions t;
  // A default Functions with neither stub set counts as a device present.
  EXPECT_TRUE(spacemouse::DevicePresent(t)) << "an old library";
  t.protocol = Protocol;
  t.deviceName = DeviceName;
  struct Case {
    int protocol, name;
    bool present;
  };
  // Of these cases, only protocol 1 with a failing name lookup (-1) reports no device; protocol 0
  // or -1, or a name result of 12, all count as present.
  for (const Case& c : {Case{0, -1, true}, Case{-1, -1, true}, Case{1, -1, false}, Case{1, 12, true}}) {
    protocolVersion = c.protocol;
    nameResult = c.name;
    EXPECT_EQ(spacemouse::DevicePresent(t), c.present) << c.protocol << " " << c.name;
  }
}

TEST(SpaceMousePeer, OnlyASocketWhosePeerHasGoneCountsAsClosed) {
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  EXPECT_FALSE(spacemouse::PeerClosed(fds[0])) << "open and empty";
  ASSERT_EQ(write(fds[1], "x", 1), 1);
  EXPECT_FALSE(spacemouse::PeerClosed(fds[0])) << "data waiting";
  close(fds[1]);
  char c;
  // The waiting byte is drained first, so PeerClosed sees the end of the stream rather than
  // pending data.
  ASSERT_EQ(read(fds[0], &c, 1), 1);
  EXPECT_TRUE(spacemouse::PeerClosed(fds[0]));
  close(fds[0]);
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  // A pipe never counts as closed, while an invalid descriptor (-1) does.
  EXPECT_FALSE(spacemouse::PeerClosed(p[0])) << "not a socket";
  close(p[0]);
  close(p[1]);
  EXPECT_TRUE(spacemouse::PeerClosed(-1));
}

}  // namespace
