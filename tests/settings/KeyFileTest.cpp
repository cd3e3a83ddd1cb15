#include "settings/KeyFile.h"

#include "operations/CommandSequencer.h"
#include "tests/settings/ParamFilesFixture.h"

namespace {
const char* kKeys =
    "[keypad one]\n"
    "START=12\n"
    "stop 13\n"
    "[keypad two]\r\n"
    "start\t21\r\n"
    "* movexp=99\r\n"
    "\r\n"
    "movexp=\r\n"           // no code: skipped
    "nosuchkey=5\r\n"
    "MoveParkXYZ = 640\r\n"
    "esc=7\r\n"
    "esc=8\r\n"             // the later line wins
    "[keypad three]\n"
    "start=31\n";
}  // namespace

TEST_F(ParamFilesTest, KeysSectionBySs) {
  Write("QUORVEX.KEYS", kKeys);
  struct Case {
    int32_t ss;
    int32_t start, stop, movexp, parkxyz, esc, loaded;
  } const cases[] = {
      {1, 12, 13, 5, 65, 38, 1},
      {2, 21, 4, 5, 640, 8, 1},
      {3, 31, 4, 5, 65, 38, 1},
      {0, 3, 4, 5, 65, 38, 0},  // no keypad: the defaults n + 1
      {5, 3, 4, 5, 65, 38, 1},  // fewer sections than SS: no assignment read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ss);
    ParamTable[P::SS_].value = c.ss;
    KeyFileLoaded = -1;
    LoadKeysFile();
    EXPECT_EQ(KeyCodeTable[2], c.start);
    EXPECT_EQ(KeyCodeTable[3], c.stop);
    EXPECT_EQ(KeyCodeTable[4], c.movexp);
    EXPECT_EQ(KeyCodeTable[64], c.parkxyz);
    EXPECT_EQ(KeyCodeTable[37], c.esc);
    EXPECT_EQ(KeyCodeTable[99], 100);
    EXPECT_EQ(KeyFileLoaded, c.loaded);
  }
  EXPECT_TRUE(Logged("ReadKeysFile 2"));
}

TEST_F(ParamFilesTest, KeyFilesAtALoadWithoutJob) {
  KeyCodeTable[110] = 4711;  // the USB keypad's codes are not the key files'
  KeypadActive = 1;
  KeyFileLoaded = 1;
  ReloadKeyCodeTable();  // neither file
  EXPECT_EQ(KeyFileLoaded, 0);
  EXPECT_EQ(KeypadActive, 0);
  EXPECT_EQ(KeyCodeTable[2], 3);
  EXPECT_EQ(KeyCodeTable[110], 4711);
  EXPECT_TRUE(Logged("KeysFile not found"));

  Write("QUORVEX.KEY", "start=55\n[rest]\nstop=66\n");
  ReloadKeyCodeTable();
  EXPECT_EQ(KeyFileLoaded, 1);
  EXPECT_EQ(KeyCodeTable[2], 3);  // the defaults of the KEYS step overwrite it

  ReadKeysSection(SplitLines("start=55\n[rest]\nstop=66\n"), 0);
  EXPECT_EQ(KeyCodeTable[2], 55);
  EXPECT_EQ(KeyCodeTable[3], 4);  // reading stops at the section line
}
