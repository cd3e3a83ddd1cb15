/*
 * Tests RegReadValue, RegWriteValue and CreateRegistryDefaults against a file-backed settings
 * store, where each value is a file named after the value inside a folder path built from its key,
 * holding "dword:" or "sz:" and the data. Values are stored under the program key, or under a
 * numbered subkey for controller values; with SULPER set, every value goes under the controller
 * switch number. NoRegistry makes each call report false without touching the store. Reads fill
 * only the place matching the value's type, report false with a per-value number fallback when a
 * value is missing or of another type, and create missing values only for the remote inputs.
 */
#include "settings/RegistryValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "platform/SettingsStore.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ScreenCheck.h"
#include "tests/support/TestEnv.h"

namespace {

// The program key path; Sub(n) appends a numbered subkey to it.
const std::string kProgram = "Software\\Talvio\\Quorvex";

enum class Slot { Int, Long, Text };

std::string Sub(int n) { return kProgram + "\\" + std::to_string(n); }

// Maps a key path to the store's file: backslashes become folder separators under store::Root(),
// and the value name is the file name.
std::string ValueFile(const std::string& key, const std::string& name) {
  std::string path = store::Root() + "/";
  for (char c : key) path += c == '\\' ? '/' : c;
  return path + "/" + name;
}

class RegistryValues : public ::testing::Test {
 protected:
  void SetUp() override {
    ParamTable[P::SULPER].value = 0;
    ParamTable[P::WINDOWRES].value = 0;
    NoRegistry = false;
    ControllerNumber = 0;
    ControllerIdNumber = 0;
  }
};

TEST_F(RegistryValues, SwitchedOffTouchesNeitherStoreNorPlaces) {
  ASSERT_TRUE(store::WriteDword(kProgram, "FileExt", 4));
  ASSERT_TRUE(store::WriteString(kProgram, "LastDir", "/jobs/a.plt"));
  // Values written before the switch is turned on must survive, so the test can tell that no call
  // reached the store.
  NoRegistry = true;

  EXPECT_FALSE(RegWriteValue(RegValueId::FileExt, 9, 9, nullptr));
  EXPECT_FALSE(RegWriteValue(RegValueId::LastTool, 3, 0, nullptr));
  // While switched off, the defaults add neither MainHeight nor controller subkey 0.
  CreateRegistryDefaults();
  EXPECT_EQ(store::ReadDword(kProgram, "FileExt"), 4);
  EXPECT_FALSE(store::ValueExists(kProgram, "MainHeight"));
  EXPECT_FALSE(store::KeyExists(Sub(0)));

  // Every place starts with a marker; each read must return false and leave all three as they
  // were, and NewParam, which a read would otherwise create, is not created.
  int32_t i = 1234, l = 5678;
  char text[32] = "unchanged";
  EXPECT_FALSE(RegReadValue(RegValueId::FileExt, &i, &l, text, sizeof text));
  EXPECT_FALSE(RegReadValue(RegValueId::LastDir, &i, &l, text, sizeof text));
  EXPECT_FALSE(RegReadValue(RegValueId::Command, &i, &l, text, sizeof text));
  EXPECT_FALSE(RegReadValue(RegValueId::NewParam, &i, &l, text, sizeof text));
  EXPECT_EQ(i, 1234);
  EXPECT_EQ(l, 5678);
  EXPECT_STREQ(text, "unchanged");
  EXPECT_FALSE(store::ValueExists(kProgram, "NewParam"));
}

TEST_F(RegistryValues, ControllerValuesFollowTheControllersOwnNumber) {
  // MachinePosition supplies the four position values checked below.
  MachinePosition[0] = 100;
  MachinePosition[1] = -200;
  MachinePosition[2] = 300;
  MachinePosition[3] = -400;

  // Before the version reply the controller's number is 0.
  ASSERT_TRUE(RegWriteValue(RegValueId::LastTool, 3, 0, nullptr));
  EXPECT_EQ(store::ReadDword(Sub(0), "LastTool"), 3);

  // From now on, controller values go to subkey 4711 while FileExt still goes to the program key;
  // the earlier LastTool 3 stays in subkey 0.
  ControllerIdNumber = 4711;
  ASSERT_TRUE(RegWriteValue(RegValueId::LastTool, 5, 0, nullptr));
  // The position writes store MachinePosition whatever the slots hold.
  for (RegValueId id : {RegValueId::LastXPos, RegValueId::LastYPos, RegValueId::LastZPos, RegValueId::LastUPos})
    ASSERT_TRUE(RegWriteValue(id, 999, 999, nullptr));
  // WVELKORBSZ1 takes the long argument, 42, and ignores the int one.
  ASSERT_TRUE(RegWriteValue(RegValueId::WVELKORBSZ1, 0, 42, nullptr));
  ASSERT_TRUE(RegWriteValue(RegValueId::FileExt, 2, 0, nullptr));

  EXPECT_EQ(store::ReadDword(Sub(0), "LastTool"), 3);
  EXPECT_EQ(store::ReadDword(Sub(4711), "LastTool"), 5);
  EXPECT_EQ(store::ReadDword(Sub(4711), "LastXPos"), 100);
  EXPECT_EQ(store::ReadDword(Sub(4711), "LastYPos"), -200);
  EXPECT_EQ(store::ReadDword(Sub(4711), "LastZPos"), 300);
  EXPECT_EQ(store::ReadDword(Sub(4711), "LastUPos"), -400);
  EXPECT_EQ(store::ReadDword(Sub(4711), "WVELKORBSZ1"), 42);
  EXPECT_FALSE(store::ValueExists(kProgram, "LastTool"));
  EXPECT_EQ(store::ReadDword(kProgram, "FileExt"), 2);
  EXPECT_FALSE(store::ValueExists(Sub(4711), "FileExt"));

  int32_t tool = -1, pos = -1;
  // Reads use the same subkey: LastTool comes back in the int place and LastYPos in the long
  // place.
  EXPECT_TRUE(RegReadValue(RegValueId::LastTool, &tool, nullptr, nullptr, 0));
  EXPECT_TRUE(RegReadValue(RegValueId::LastYPos, nullptr, &pos, nullptr, 0));
  EXPECT_EQ(tool, 5);
  EXPECT_EQ(pos, -200);
}

TEST_F(RegistryValues, SulperPutsEveryValueUnderTheSwitchNumber) {
  ParamTable[P::SULPER].value = 1;
  // With SULPER set, ControllerNumber 7 picks the subkey for every value, program-wide or not, and
  // ControllerIdNumber 3 is not used.
  ControllerNumber = 7;
  ControllerIdNumber = 3;

  ASSERT_TRUE(RegWriteValue(RegValueId::EXEPath, 0, 0, "/opt/quorvex/QUORVEX"));
  ASSERT_TRUE(RegWriteValue(RegValueId::FileExt, 2, 0, nullptr));
  ASSERT_TRUE(RegWriteValue(RegValueId::LastTool, 5, 0, nullptr));
  // Writing Command also stores Stat; here Stat in subkey 7 reads 4.
  ASSERT_TRUE(RegWriteValue(RegValueId::Command, 4, 0, nullptr));
  CreateRegistryDefaults();

  EXPECT_EQ(store::ReadString(Sub(7), "EXEPath"), "/opt/quorvex/QUORVEX");
  EXPECT_EQ(store::ReadDword(Sub(7), "FileExt"), 2);
  EXPECT_EQ(store::ReadDword(Sub(7), "LastTool"), 5);
  EXPECT_EQ(store::ReadDword(Sub(7), "Stat"), 4);
  // MainHeight is created by the defaults with 860.
  EXPECT_EQ(store::ReadDword(Sub(7), "MainHeight"), 860);
  for (const char* name : {"EXEPath", "FileExt", "LastTool", "Stat", "MainHeight"})
    EXPECT_FALSE(store::ValueExists(kProgram, name)) << name;
  EXPECT_FALSE(store::KeyExists(Sub(3)));

  int32_t ext = 0;
  EXPECT_TRUE(RegReadValue(RegValueId::FileExt, &ext, nullptr, nullptr, 0));
  EXPECT_EQ(ext, 2);
}

TEST_F(RegistryValues, DefaultsCreateOnlyWhatIsMissing) {
  ASSERT_TRUE(store::WriteDword(kProgram, "MainHeight", 700));
  ASSERT_TRUE(store::WriteString(kProgram, "LastOpenedProfile", "Fraese"));
  // MainHeight 700 and the profile name were written first, so they must keep their values while
  // the missing values get defaults.
  CreateRegistryDefaults();

  const struct {
    const char* name;
    int32_t value;
  } numbers[] = {{"MainHeight", 700},      {"FileExt", 0},   {"MainLeft", 1},      {"MainWidth_V4", 1062},
                 {"FileListHeight", 100},  {"Command", 0},   {"ScreenSize_V4", 1}, {"LaserSchneidTestLeft", 0},
                 {"LastTool", 0},          {"LastXPos", 0},  {"WVELKORBSZ5", 0},   {"TDoSt", 0},
                 {"LastToolMeasured", 0},  {"PosMoveStart", 0}};
  // Numbers missing beforehand are created with the listed defaults, e.g. MainWidth_V4 1062 and
  // FileListHeight 100.
  for (const auto& n : numbers) EXPECT_EQ(store::ReadDword(kProgram, n.name), n.value) << n.name;

  const struct {
    const char* name;
    const char* text;
  } texts[] = {{"LastOpenedProfile", "Fraese"}, {"NewFile", "nul"}, {"NewParam", "nul"},
               {"MasterCommand", "nul"},        {"LastDir", ""},    {"LastUsedTemplate", ""}};
  // Texts get "nul" for the remote inputs and an empty string for LastDir and LastUsedTemplate.
  for (const auto& t : texts) EXPECT_EQ(store::ReadString(kProgram, t.name), t.text) << t.name;

  // The defaults leave these names missing, Stat and EXEPath among them.
  for (const char* name : {"Stat", "MainWidth", "MessXDiff", "MessYDiff", "EXEPath", "State", "ManEndless",
                           "CameraWidth", "TNcSt", "OpenLeft"})
    EXPECT_FALSE(store::ValueExists(kProgram, name)) << name;
  EXPECT_FALSE(store::KeyExists(Sub(0)));
}

TEST_F(RegistryValues, ReadNeverCreatesTheProgramKey) {
  int32_t ext = 42;
  char text[16] = "keep";
  // With the key absent, reads return false and leave the caller's places alone, even for remote
  // inputs that an existing key would get created.
  EXPECT_FALSE(RegReadValue(RegValueId::FileExt, &ext, nullptr, nullptr, 0));
  EXPECT_FALSE(RegReadValue(RegValueId::NewParam, nullptr, nullptr, text, sizeof text));
  EXPECT_FALSE(RegReadValue(RegValueId::KeyCode, &ext, nullptr, nullptr, 0));
  EXPECT_FALSE(RegReadValue(RegValueId::Command, &ext, nullptr, nullptr, 0));
  EXPECT_EQ(ext, 42);
  EXPECT_STREQ(text, "keep");
  EXPECT_FALSE(store::KeyExists(kProgram));
}

TEST_F(RegistryValues, MissingValuesReadAsTheirOwnNumber) {
  ASSERT_TRUE(store::CreateKey(kProgram));
  const struct {
    RegValueId id;
    bool longSlot;
    int32_t expected;
  } cases[] = {
      {RegValueId::FileExt, false, 1},  // although the defaults create it with 0
      {RegValueId::MessRicht, false, 1},   {RegValueId::MessGes, true, 1},       {RegValueId::Viewport, false, 2},
      {RegValueId::FileListWidth, false, 1}, {RegValueId::StopWatchLeft, false, 1}, {RegValueId::MainLeft, false, 0},
      {RegValueId::State, false, 0},       {RegValueId::LastTool, false, 0},     {RegValueId::TOpTime, true, 0},
  };
  // Each missing value reads false with its fallback in its own place, e.g. Viewport 2 in the int
  // place and MessGes 1 in the long place; the other place keeps 555.
  for (const auto& c : cases) {
    int32_t i = 555, l = 555;
    EXPECT_FALSE(RegReadValue(c.id, &i, &l, nullptr, 0)) << static_cast<int>(c.id);
    EXPECT_EQ(c.longSlot ? l : i, c.expected) << static_cast<int>(c.id);
    EXPECT_EQ(c.longSlot ? i : l, 555) << "other place touched: " << static_cast<int>(c.id);
  }
  // Only the remote inputs are created on the way.
  EXPECT_FALSE(store::ValueExists(kProgram, "FileExt"));
  EXPECT_FALSE(store::ValueExists(kProgram, "MainLeft"));
}

TEST_F(RegistryValues, MissingRemoteInputsAreCreatedOnTheWay) {
  ASSERT_TRUE(store::CreateKey(kProgram));
  char text[16] = "before";
  // The first read creates NewParam as "nul" but returns false and leaves the buffer alone; the
  // second read finds it and copies "nul".
  EXPECT_FALSE(RegReadValue(RegValueId::NewParam, nullptr, nullptr, text, sizeof text));
  EXPECT_STREQ(text, "before");
  EXPECT_EQ(store::ReadString(kProgram, "NewParam"), "nul");
  EXPECT_TRUE(RegReadValue(RegValueId::NewParam, nullptr, nullptr, text, sizeof text));
  EXPECT_STREQ(text, "nul");

  int32_t code = 9;
  // A missing ManEndless is created as 0, and the int place is set to 0 although the read returns
  // false.
  EXPECT_FALSE(RegReadValue(RegValueId::ManEndless, &code, nullptr, nullptr, 0));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(store::ReadDword(kProgram, "ManEndless"), 0);
}

TEST_F(RegistryValues, CommandAndStatMergeWithTheCommandWinning) {
  ASSERT_TRUE(store::CreateKey(kProgram));
  const struct {
    std::optional<int32_t> command, stat;
    int32_t expected;
  } cases[] = {
      {5, 2, 5}, {2, 50, 50}, {0, 1, 1}, {std::nullopt, std::nullopt, -1}, {3, 3, 3},
      {9, 4, 9}, {std::nullopt, 4, 4},   {1, std::nullopt, 1},
  };
  // Rows are Command, Stat, result: 5 and 2 give 5, 2 and 50 give 50, 0 and 1 give 1; a missing
  // side is skipped, and both missing give -1.
  for (const auto& c : cases) {
    store::DeleteValue(kProgram, "Command");
    store::DeleteValue(kProgram, "Stat");
    if (c.command) {
      ASSERT_TRUE(store::WriteDword(kProgram, "Command", *c.command));
    }
    if (c.stat) {
      ASSERT_TRUE(store::WriteDword(kProgram, "Stat", *c.stat));
    }
    int32_t result = 12345;
    EXPECT_TRUE(RegReadValue(RegValueId::Command, &result, nullptr, nullptr, 0));
    EXPECT_EQ(result, c.expected) << c.command.value_or(-1) << "/" << c.stat.value_or(-1);
  }

  // Writing Command puts the acknowledgement into both Command and Stat.
  ASSERT_TRUE(RegWriteValue(RegValueId::Command, 2, 0, nullptr));
  EXPECT_EQ(store::ReadDword(kProgram, "Command"), 2);
  EXPECT_EQ(store::ReadDword(kProgram, "Stat"), 2);
}

TEST_F(RegistryValues, NegativeCoreCounterReadsAsMissing) {
  // A negative counter such as -5 reads false with 0 in the long place, while 7 reads normally.
  ASSERT_TRUE(store::WriteDword(Sub(0), "WVELKORBSZ3", -5));
  ASSERT_TRUE(store::WriteDword(Sub(0), "WVELKORBSZ4", 7));
  int32_t value = 99;
  EXPECT_FALSE(RegReadValue(RegValueId::WVELKORBSZ3, nullptr, &value, nullptr, 0));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(RegReadValue(RegValueId::WVELKORBSZ4, nullptr, &value, nullptr, 0));
  EXPECT_EQ(value, 7);
}

TEST_F(RegistryValues, IdsWithoutAReadCaseLeaveEveryPlace) {
  // Write-only values are stored but never read back; a number without a value stores nothing.
  ASSERT_TRUE(RegWriteValue(RegValueId::CurrentJobProgress, 100, 0, nullptr));
  ASSERT_TRUE(RegWriteValue(RegValueId::EXEPath, 0, 0, "/opt/QUORVEX"));
  EXPECT_EQ(store::ReadDword(kProgram, "CurrentJobProgress"), 100);
  // An id with no stored name, such as 999, still reports true on write.
  EXPECT_TRUE(RegWriteValue(static_cast<RegValueId>(999), 1, 1, "x"));

  for (RegValueId id : {RegValueId::CurrentJobProgress, RegValueId::EXEPath, static_cast<RegValueId>(999)}) {
    int32_t i = 11, l = 22;
    char text[8] = "same";
    EXPECT_FALSE(RegReadValue(id, &i, &l, text, sizeof text)) << static_cast<int>(id);
    EXPECT_EQ(i, 11);
    EXPECT_EQ(l, 22);
    EXPECT_STREQ(text, "same");
  }
}

TEST_F(RegistryValues, WritesTheSlotValueUnderItsStoredName) {
  // Each id writes from its own slot: OpenDirectoyWidth the int 320, LastToolLength the long
  // -25000, CurrentJobCommand the text; the other arguments are ignored.
  ASSERT_TRUE(RegWriteValue(RegValueId::OpenDirectoyWidth, 320, 1, "x"));
  ASSERT_TRUE(RegWriteValue(RegValueId::LastToolLength, 1, -25000, "x"));
  ASSERT_TRUE(RegWriteValue(RegValueId::Pos_4, -5, 1, nullptr));
  ASSERT_TRUE(RegWriteValue(RegValueId::CurrentJobCommand, 1, 1, "V1,X10,Y20"));
  ASSERT_TRUE(RegWriteValue(RegValueId::LastDir, 0, 0, "/jobs/Übung 1.plt"));
  // A null text for a text value stores an empty string.
  ASSERT_TRUE(RegWriteValue(RegValueId::LastCamera, 0, 0, nullptr));

  // The files show the store's format: a type prefix, the value and a newline.
  EXPECT_EQ(qvtest::ReadFile(ValueFile(kProgram, "OpenDirectoyWidth")), "dword:320\n");
  EXPECT_EQ(qvtest::ReadFile(ValueFile(kProgram, "LastToolLength")), "dword:-25000\n");
  EXPECT_EQ(qvtest::ReadFile(ValueFile(kProgram, "Pos_4")), "dword:-5\n");
  EXPECT_EQ(qvtest::ReadFile(ValueFile(kProgram, "CurrentJobCommand")), "sz:V1,X10,Y20\n");
  EXPECT_EQ(qvtest::ReadFile(ValueFile(kProgram, "LastDir")), "sz:/jobs/Übung 1.plt\n");
  EXPECT_EQ(qvtest::ReadFile(ValueFile(kProgram, "LastCamera")), "sz:\n");

  std::string dir;
  int32_t length = 0, untouched = 77;
  // The std::string overload returns the whole text; the number places stay at 77.
  EXPECT_TRUE(RegReadValue(RegValueId::LastDir, &untouched, &untouched, &dir));
  EXPECT_EQ(dir, "/jobs/Übung 1.plt");
  EXPECT_TRUE(RegReadValue(RegValueId::LastToolLength, &untouched, &length, nullptr, 0));
  EXPECT_EQ(length, -25000);
  EXPECT_EQ(untouched, 77);
}

TEST_F(RegistryValues, LongTextIsCutToTheBufferNeverPastIt) {
  const std::string longPath = "/jobs/" + std::string(300, 'a') + ".plt";
  ASSERT_TRUE(store::WriteString(kProgram, "LastDir", longPath));
  // The guard directly after the 16-byte buffer must stay all "#", which shows the read writes no
  // more than 16 bytes.
  struct {
    char text[16];
    char guard[16];
  } place;
  std::memset(&place, '#', sizeof place);

  EXPECT_TRUE(RegReadValue(RegValueId::LastDir, nullptr, nullptr, place.text, sizeof place.text));
  // 15 characters plus the terminator fill the buffer.
  EXPECT_STREQ(place.text, longPath.substr(0, 15).c_str());
  EXPECT_EQ(std::string(place.guard, sizeof place.guard), std::string(16, '#'));

  // A cut never leaves half of a character behind.
  ASSERT_TRUE(store::WriteString(kProgram, "LastDir", "/jobs/abcdefgh\xC3\xBC.plt"));  // ü at bytes 14..15
  EXPECT_TRUE(RegReadValue(RegValueId::LastDir, nullptr, nullptr, place.text, sizeof place.text));
  // At most 15 bytes fit, which would split the two-byte character at 14..15, so the cut falls
  // back to 14 bytes.
  EXPECT_STREQ(place.text, "/jobs/abcdefgh");

  std::string whole;
  ASSERT_TRUE(store::WriteString(kProgram, "LastDir", longPath));
  // The string overload has no limit and returns all 310 characters.
  EXPECT_TRUE(RegReadValue(RegValueId::LastDir, nullptr, nullptr, &whole));
  EXPECT_EQ(whole, longPath);
}

TEST_F(RegistryValues, ValueOfAnotherTypeReadsAsMissingAndIsKept) {
  // The protocol goes to a scratch file so the logged exception lines can be read back.
  const std::string pro = qvtest::ScratchDir() + "QUORVEX.PRO";
  ProtocolFileName = pro;
  SetProtocolBuffer(1);
  ASSERT_TRUE(store::CreateKey(kProgram));

  const struct {
    RegValueId id;
    const char* name;
    const char* content;
    Slot slot;
    int32_t expected;  // for number slots
  } cases[] = {
      {RegValueId::FileExt, "FileExt", "sz:5\n", Slot::Int, 1},
      {RegValueId::MainLeft, "MainLeft", "dword:12px\n", Slot::Int, 0},
      {RegValueId::KeyCode, "KeyCode", "sz:13\n", Slot::Int, 0},
      {RegValueId::TOpTime, "TOpTime", "sz:3600\n", Slot::Long, 0},
      {RegValueId::LastDir, "LastDir", "dword:5\n", Slot::Text, 0},
      {RegValueId::NewFile, "NewFile", "dword:1\n", Slot::Text, 0},
  };
  // Content of the wrong type reads false: number places get their missing fallback (FileExt 1,
  // the others 0) and the text stays; "dword:12px" also counts as the wrong type.
  for (const auto& c : cases) {
    qvtest::WriteFile(ValueFile(kProgram, c.name), c.content);
    int32_t i = 555, l = 555;
    char text[16] = "before";
    EXPECT_FALSE(RegReadValue(c.id, &i, &l, text, sizeof text)) << c.name;
    switch (c.slot) {
      case Slot::Text:
        EXPECT_STREQ(text, "before") << c.name;
        break;
      case Slot::Int:
        EXPECT_EQ(i, c.expected) << c.name;
        break;
      case Slot::Long:
        EXPECT_EQ(l, c.expected) << c.name;
        break;
    }
    // What another program wrote is not replaced.
    EXPECT_EQ(qvtest::ReadFile(ValueFile(kProgram, c.name)), c.content) << c.name;
  }

  // A Command of the wrong type is skipped in the merge, so Stat's 1 is returned, with true.
  store::DeleteValue(kProgram, "Command");
  qvtest::WriteFile(ValueFile(kProgram, "Command"), "sz:3\n");
  ASSERT_TRUE(store::WriteDword(kProgram, "Stat", 1));
  int32_t command = 0;
  EXPECT_TRUE(RegReadValue(RegValueId::Command, &command, nullptr, nullptr, 0));
  EXPECT_EQ(command, 1);

  // Only some failures are logged: the TOpTime failure is, the FileExt failure is not.
  const std::string log = qvtest::ReadFile(pro);
  EXPECT_NE(log.find(":   BDZ_Exception bei Lesen von TOpTime\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("BDZ_Exception bei Lesen von FileExt"), std::string::npos) << log;
}

TEST_F(RegistryValues, SavedLeftOffTheScreenReadsAsZero) {
  // The metrics and the saved VirtScreen/NegScreen values agree, so loading the layout leaves
  // ScreenLayoutChanged false, as the last check confirms.
  const int32_t metrics[6] = {1920, 1080, 1920, 1080, 0, 0};
  std::memcpy(ScreenMetrics, metrics, sizeof metrics);
  for (auto [name, v] : {std::pair{"VirtScreenX", 1920}, {"VirtScreenY", 1080}, {"NegScreenX", 0}, {"NegScreenY", 0}})
    ASSERT_TRUE(store::WriteDword(kProgram, name, v));
  LoadSavedScreenLayout();

  // A left of 5000 lies beyond the 1920 width, so MainLeft_V4 reads false with 0; MainTop_V4 200
  // reads normally.
  ASSERT_TRUE(store::WriteDword(kProgram, "MainLeft_V4", 5000));
  ASSERT_TRUE(store::WriteDword(kProgram, "MainTop_V4", 200));
  ASSERT_TRUE(store::WriteDword(kProgram, "EditLeft", 5000));
  int32_t left = -1, top = -1, edit = -1;
  EXPECT_FALSE(RegReadValue(RegValueId::MainLeft_V4, &left, nullptr, nullptr, 0));
  EXPECT_TRUE(RegReadValue(RegValueId::MainTop_V4, &top, nullptr, nullptr, 0));
  EXPECT_TRUE(RegReadValue(RegValueId::EditLeft, &edit, nullptr, nullptr, 0));  // not checked
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 200);
  EXPECT_EQ(edit, 5000);
  EXPECT_FALSE(ScreenLayoutChanged);
}

}  // namespace
