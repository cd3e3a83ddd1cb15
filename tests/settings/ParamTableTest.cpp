/*
 * Checks the built-in parameter table against its fixed contents: 1073 entries closed by a null
 * key, unique upper-case keys and their lookup, the key constants, the limits, the counts per
 * group, the start values and the log names. ClampedParamValue is tested for leaving the table
 * unchanged. ResetParamTable is tested for restoring every field kind changed here. The last tests
 * load PW1 and PW2 from a DefaultCodes.txt file, and ResetParamTable is expected to keep those
 * loaded values.
 */
#include "settings/ParamTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/BuiltInCodeDefaults.h"
#include "settings/ParamKeys.h"
#include "tests/support/TestEnv.h"

namespace {
// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). "Länge" is six bytes but five
// letters, so an umlaut does not use up two places of a name's 29-letter room.
size_t Letters(const char* utf8) {
  size_t n = 0;
  for (const char* p = utf8; *p; ++p)
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

// The walk stops at the first null key, which sits at index 1073 and marks the end of the table.
TEST(ParamTable, WalkVisitsEntriesZeroTo1072AndStopsAtTheNullKey) {
  int n = 0;
  while (ParamTable[n].key != nullptr) ++n;
  EXPECT_EQ(n, 1073);
  EXPECT_STREQ(ParamTable[0].key, "WW");
  EXPECT_STREQ(ParamTable[1072].key, "PLAYBEEP");
}

// Keys hold only A-Z and 0-9, which is why a lookup upper-cases its input before comparing.
TEST(ParamTable, KeysAreUniqueUpperCaseAndTwoToSixteenLong) {
  std::set<std::string> seen;
  for (int n = 0; n < kParamCount; ++n) {
    const std::string key = ParamTable[n].key;
    EXPECT_TRUE(seen.insert(key).second) << key;
    EXPECT_GE(key.size(), 2u) << n;
    EXPECT_LE(key.size(), 16u) << n;
    for (char c : key) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << key;
  }
}

TEST(ParamTable, KeySearchIsExactAfterUpperCasing) {
  const struct {
    const char* text;
    int n;
  } cases[] = {
      {"WW", 0},          {"ww", 0},           {"EinH", 325},     {"playbeep", 1072},
      {"WT3", 67},        {"WT30", 94},        {"n64", 936},      {"WLEN2SYS", 1028},
      {"KMWERK10", 810},  {"", -1},            {"W", -1},         {"WW ", -1},
      {" WW", -1},        {"WWX", -1},         {"PLAYBEEPS", -1},
  };
  // A match needs the whole key after upper-casing. A space, a shorter key (W), a longer one (WWX,
  // PLAYBEEPS) or an empty text each give -1.
  for (const auto& c : cases) EXPECT_EQ(FindParam(c.text), c.n) << '"' << c.text << '"';
  // A key from a file is compared in full, not up to an embedded zero byte.
  EXPECT_EQ(FindParam(std::string("WW\0X", 4)), -1);
}

TEST(ParamTable, KeyConstantsNameTheirEntries) {
  const struct {
    int constant;
    const char* key;
  } cases[] = {{P::WW, "WW"},       {P::CS_, "CS"},         {P::SS_, "SS"},
               {P::EINH, "EINH"},   {P::EXTEDIT, "EXTEDIT"}, {P::PW2, "PW2"},
               {P::PW1, "PW1"},     {P::MP, "MP"},           {P::N64, "N64"},
               {P::JOBSTARTWITHI255, "JOBSTARTWITHI255"},    {P::PLAYBEEP, "PLAYBEEP"}};
  for (const auto& c : cases) EXPECT_EQ(FindParam(c.key), c.constant) << c.key;
}

// ClampedParamValue limits the stored value to the range of its entry but leaves the stored value
// as it is. EINH 7 gives 2 and -3 gives 0, while ABNX -20000000 gives -19999999.
TEST(ParamTable, ClampedValueLimitsWithoutChangingTheTable) {
  const struct {
    int n;
    int32_t value;
    int32_t clamped;
  } cases[] = {{P::EINH, 7, 2},        {P::EINH, -3, 0},       {P::EINH, 1, 1},
               {P::WTAST, -5000, -2000}, {P::WTAST, 2000, 2000}, {P::ABNX, -20000000, -19999999}};
  for (const auto& c : cases) {
    ParamTable[c.n].value = c.value;
    EXPECT_EQ(ClampedParamValue(c.n), c.clamped) << c.n << " " << c.value;
    EXPECT_EQ(ParamTable[c.n].value, c.value);
  }
  // An index outside 0 to kParamCount-1 gives 0.
  EXPECT_EQ(ClampedParamValue(-1), 0);
  EXPECT_EQ(ClampedParamValue(kParamCount), 0);
}

// The five counts add up to 1073, so every entry has a group below 5.
TEST(ParamTable, GroupCountsAreTheStatedDefaults) {
  int count[5] = {};
  for (int n = 0; n < kParamCount; ++n) {
    ASSERT_LT(ParamTable[n].group, 5) << n;
    ++count[ParamTable[n].group];
  }
  EXPECT_EQ(count[ParamGroupProject], 139);
  EXPECT_EQ(count[ParamGroupMachine], 489);
  EXPECT_EQ(count[ParamGroupTool], 362);
  EXPECT_EQ(count[ParamGroupInterface], 17);
  EXPECT_EQ(count[ParamGroupCam], 66);
}

// RRX, RRY and RRZ start with sentValue 2 even though their value range is only 0 to 1.
TEST(ParamTable, OnlyTheHomingDirectionsStartWithSentValueTwo) {
  for (int n = 0; n < kParamCount; ++n) {
    const bool homing = n == P::RRX || n == P::RRY || n == P::RRZ;
    EXPECT_EQ(ParamTable[n].sentValue, homing ? 2 : 0) << ParamTable[n].key;
  }
  EXPECT_EQ(ParamTable[P::RRX].value, 0);
  EXPECT_EQ(ParamTable[P::RRX].maxValue, 1);
}

// Indexes 275 to 304 and 676 to 695 are the WB and the MMELD/MBILD text rows. Text entries keep
// their text outside the table, so the value and both limits are 0.
TEST(ParamTable, TextEntriesHaveLimitsZeroAndNoValue) {
  std::set<int> text;
  for (int n = 275; n <= 304; ++n) text.insert(n);  // WB1..WB30
  for (int n = 676; n <= 695; ++n) text.insert(n);  // MMELD, MBILD
  text.insert({P::EXTEDIT, P::AUTOMESSDATEI, P::ETHA});
  for (int n : text) {
    EXPECT_EQ(ParamTable[n].value, 0) << ParamTable[n].key;
    EXPECT_EQ(ParamTable[n].minValue, 0) << ParamTable[n].key;
    EXPECT_EQ(ParamTable[n].maxValue, 0) << ParamTable[n].key;
  }
  // Numbers kept beside the table all the same.
  EXPECT_EQ(ParamTable[P::MSTOP1].maxValue, 1);
}

// Every entry starts inside its limits, with editValue, dirty and selective all clear.
TEST(ParamTable, EveryEntryStartsWithinItsLimitsAndUntouched) {
  for (int n = 0; n < kParamCount; ++n) {
    const ParamEntry& e = ParamTable[n];
    EXPECT_LE(e.minValue, e.value) << e.key;
    EXPECT_LE(e.value, e.maxValue) << e.key;
    EXPECT_EQ(e.editValue, 0) << e.key;
    EXPECT_EQ(e.dirty, 0) << e.key;
    EXPECT_EQ(e.selective, 0) << e.key;
  }
}

// Spot checks of rows that are built per entry. WT3 at 67 and WT30 at 94 put the 30 tool depths at
// 65 to 94, and the log names carry the family number.
TEST(ParamTable, RowsOfRangesAndFamiliesExpandPerEntry) {
  const struct {
    int n;
    const char* key;
    int32_t value, min, max;
    int group;
    const char* log;
  } cases[] = {
      {0, "WW", 3, 0, 4, 0, "Werkzeugwechsel"},
      {2, "MY", 10000, -19999999, 19999999, 0, "Werkstückbereich MaxY"},
      {439, "SZ", 1000, 1, 99999, 0, "Skalierung Z"},
      {331, "DNY", 0, -999999999, 999999999, 3, "Joystick Delta NY"},
      {94, "WT30", 1000, 1, 1000000, 2, "Wkzg Tiefe 30"},
      {580, "WLEN30", 0, -1000000, 1000000, 2, "Wkzg Länge 30"},
      {659, "WWU30", 0, -9999999, 9999999, 1, "Wkzg Wechselpos. U 30"},
      {685, "MMELD10", 0, 0, 0, 0, "Meldungstext 10"},
      {792, "JOY3DEMP4", 100, 1, 200, 1, "3D-Maus Empfindl.4"},
      {936, "N64", 0, -19999999, 19999999, 1, "NP64"},
      {1058, "ETHA", 0, 0, 0, 3, "ETH Adapter"},
      {1071, "KEEPPAR", 1, 0, 1, 1, "aktuelle Param.bei neuer Dat."},
  };
  for (const auto& c : cases) {
    const ParamEntry& e = ParamTable[c.n];
    EXPECT_STREQ(e.key, c.key);
    EXPECT_EQ(e.value, c.value) << c.key;
    EXPECT_EQ(e.minValue, c.min) << c.key;
    EXPECT_EQ(e.maxValue, c.max) << c.key;
    EXPECT_EQ(e.group, c.group) << c.key;
    EXPECT_STREQ(ParamLogName(c.n), c.log);
  }
}

// Each log name has at most 29 letters as counted by Letters. Exactly indexes 11 to 14, 311, 376
// and 444 have empty names, and an index out of range gives an empty string.
TEST(ParamTable, LogNamesFitTheirFieldAndOnlySevenAreEmpty) {
  std::set<int> empty;
  for (int n = 0; n < kParamCount; ++n) {
    EXPECT_LE(Letters(ParamLogName(n)), 29u) << n << " " << ParamLogName(n);
    if (*ParamLogName(n) == '\0') empty.insert(n);
  }
  EXPECT_EQ(empty, (std::set<int>{11, 12, 13, 14, 311, 376, 444}));
  EXPECT_STREQ(ParamLogName(-1), "");
  EXPECT_STREQ(ParamLogName(kParamCount), "");
}

// Each field kind is changed on some entry. ResetParamTable must then restore the value,
// editValue, the limit, the group, sentValue, dirty and selective, and keep the null key at
// kParamCount.
TEST(ParamTable, ResetRestoresTheStartState) {
  ParamTable[P::EINH].value = 2;
  ParamTable[P::EINH].editValue = 1;
  ParamTable[P::RMPX].maxValue = 700;
  ParamTable[P::GEX].group = ParamGroupProject;
  ParamTable[P::RRY].sentValue = 1;
  ParamTable[P::UX].dirty = 1;
  ParamTable[P::UX].selective = 1;
  ResetParamTable();
  EXPECT_EQ(ParamTable[P::EINH].value, 0);
  EXPECT_EQ(ParamTable[P::EINH].editValue, 0);
  EXPECT_EQ(ParamTable[P::RMPX].maxValue, 2000);
  EXPECT_EQ(ParamTable[P::GEX].group, ParamGroupMachine);
  EXPECT_EQ(ParamTable[P::RRY].sentValue, 2);
  EXPECT_EQ(ParamTable[P::UX].dirty, 0);
  EXPECT_EQ(ParamTable[P::UX].selective, 0);
  EXPECT_EQ(ParamTable[kParamCount].key, nullptr);
}

// PW1 and PW2 start at 0. Loading DefaultCodes from the resources folder sets them, and a later
// ResetParamTable restores the loaded codes rather than 0.
TEST(BuiltInCodeDefaults, ShippedFileSetsTheCodesWhichTheCodeDoesNotHold) {
  EXPECT_EQ(ParamTable[P::PW1].value, 0);
  EXPECT_EQ(ParamTable[P::PW2].value, 0);
  ASSERT_TRUE(LoadBuiltInCodeDefaults(qvtest::SourceDir() + "/resources/"));
  EXPECT_EQ(ParamTable[P::PW1].value, 6091);
  EXPECT_EQ(ParamTable[P::PW2].value, 5807);
  ParamTable[P::PW1].value = 1;
  ResetParamTable();
  EXPECT_EQ(ParamTable[P::PW1].value, 6091);
  EXPECT_EQ(ParamTable[P::PW2].value, 5807);
}

// A folder without the file makes the loader return false and set nothing.
TEST(BuiltInCodeDefaults, MissingFileLeavesTheCodesAtZero) {
  EXPECT_FALSE(LoadBuiltInCodeDefaults(qvtest::MakeTempDir("nothing")));
  EXPECT_EQ(ParamTable[P::PW1].value, 0);
  EXPECT_EQ(ParamTable[P::PW2].value, 0);
}

// A line starting with * is skipped. Spaces and lower case are accepted, so pw1 gets 1234. The
// values 12a, -5 and 123456789, an empty value and a bare PW2 are all refused, so PW2 stays at 0.
// The MP and UX lines are ignored because they are not codes.
TEST(BuiltInCodeDefaults, TakesOnlyWellFormedCodesWithinTheirLimits) {
  const std::string dir = qvtest::MakeTempDir("codes");
  qvtest::WriteFile(dir + "DefaultCodes.txt",
                    "* PW2=1\r\n pw1 = 1234 \r\nPW2=12a\rPW2=-5\nPW2=123456789\nPW2=\nMP=1\nUX=5\nPW2");
  ASSERT_TRUE(LoadBuiltInCodeDefaults(dir));
  EXPECT_EQ(ParamTable[P::PW1].value, 1234);
  EXPECT_EQ(ParamTable[P::PW2].value, 0);
  EXPECT_EQ(ParamTable[P::MP].value, 0);
  EXPECT_EQ(ParamTable[P::UX].value, 0);
}
