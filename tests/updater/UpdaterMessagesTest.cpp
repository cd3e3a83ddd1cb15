/*
 * Tests the updater's message layer: the language taken from the parameter file, the text table in
 * both languages, which outputs each message channel reaches, the caption rule, the log banner and
 * time stamp, and the log's byte encoding. Each test first calls dkfix::MakeFolders, so the paths
 * point at a fresh update folder and the log is open. EnglishTexts and UpdaterWindow are globals,
 * so a test that depends on the language sets EnglishTexts itself.
 */
#include "updater/UpdaterMessages.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/TestEnv.h"
#include "tests/updater/UpdaterFixture.h"
#include "updater/UpdaterFiles.h"
#include "updater/UpdaterWindow.h"

// English is 0 only when the first "TX=" line that has a line end holds exactly "0". "TX=00", a
// trailing blank, or "TX =0" all leave the default of 1, and "\r\n" ends a line as well as "\n".
TEST(UpdaterMessages, LanguageComesFromTheFirstTxLineOfTheParameterFile) {
  const auto f = dkfix::MakeFolders();
  const struct {
    const char* qvi;
    int english;
  } cases[] = {
      {"TX=0\r\n", 0},
      {"TX=0\n", 0},
      {"A=1\nTX=0\nB=2\n", 0},
      {"TX=1\n", 1},
      {"TX=00\n", 1},
      {"TX=0 \n", 1},
      {"TX=1\nTX=0\n", 1},
      {"TX=0\nTX=1\n", 0},
      {"A=1\nTX=0", 1},  // a last line without its line end is not looked at
      {"TXX=0\nTX =0\n", 1},
  };
  for (const auto& c : cases) {
    // The parameter file is read from the update folder, beside UpdaterPath.
    qvtest::WriteFile(f.update + "QUORVEX.QVI", c.qvi);
    ReadLanguageSetting();
    EXPECT_EQ(EnglishTexts, c.english) << c.qvi;
  }
}

TEST(UpdaterMessages, MissingParameterFileGivesEnglishCaptionsAndMessage105) {
  const auto f = dkfix::MakeFolders();
  // Cleared first so the 1 afterwards proves that the missing file switched to English, not that a
  // leftover value remained.
  EnglishTexts = 0;
  ReadLanguageSetting();
  EXPECT_EQ(EnglishTexts, 1);
  EXPECT_NE(dkfix::LogText(f).find("QUORVEX.QVI - not found\r\n"), std::string::npos);
  EXPECT_EQ(UpdaterWindow.Label2.text, "Current version");
  EXPECT_EQ(UpdaterWindow.Label4.text, "Saved previous version");
  EXPECT_EQ(UpdaterWindow.RadioButton2.text, "Restore of saved version");
  EXPECT_EQ(UpdaterWindow.RadioButton4.text, "Exit");
  // BitBtn1 is compared as a plain string, unlike the labels, which carry a text field.
  EXPECT_EQ(UpdaterWindow.BitBtn1, "Run");
}

// Reading TX=0 leaves the captions the window already had; only English replaces them.
TEST(UpdaterMessages, GermanTextsKeepTheDesignCaptions) {
  const auto f = dkfix::MakeFolders();
  qvtest::WriteFile(f.update + "QUORVEX.QVI", "TX=0\n");
  ReadLanguageSetting();
  EXPECT_EQ(UpdaterWindow.Label2.text, "Aktuelle Version");
  EXPECT_EQ(UpdaterWindow.RadioButton1.text, "Update auf neue Version");
  EXPECT_EQ(UpdaterWindow.BitBtn1, "Ausführen");
}

TEST(UpdaterMessages, TextsInBothLanguages) {
  dkfix::MakeFolders();
  const struct {
    int number;
    const char* argument;
    const char* english;
    const char* german;
  } cases[] = {
      {62, "/inst/old/quorvex.41051", "File quorvex.41051 moved to OLD", "Datei quorvex.41051 nach OLD verschoben"},
      {77, "/upd/extra.txt", "File extra.txt copied", "Datei extra.txt kopiert"},
      {100, "/inst/quorvex", "/inst/quorvex - not found", "/inst/quorvex - nicht gefunden"},
      {115, "QUORVEX.QVI.41045", "QUORVEX.QVI.41045 - File deleted", "QUORVEX.QVI.41045 - Datei gelöscht"},
      {108, "", " - Version conflict", " - Variantenkonflikt"},
      {8, "", "File copy failed", "Kopieren nicht möglich"},
      {11, "", "Copied file, size/date mismatch", "Kopierte Datei, Größe/Datum ungleich"},
      {71, "", "WVELKOR.SYS appended", "WVELKOR.SYS ergänzt"},
      {74, "", "DKUPDATE.CMD not found", "DKUPDATE.CMD nicht gefunden"},
      {80, "", "File quorvex copied", "Datei quorvex kopiert"},
      {83, "", "File libwvelkor.so copied", "Datei libwvelkor.so kopiert"},
      {95, "", "QUORVEX.LNG - same or newer version already installed",
       "QUORVEX.LNG - gleiche oder neuere Version bereits vorhanden"},
      {111, "", "quorvex restored", "quorvex wiederhergestellt"},
      {119, "", "WVELKOR.SYS restored", "WVELKOR.SYS wiederhergestellt"},
      {58, "", "Quorvex Standard", "Quorvex Standard"},
  };
  // Path arguments are cut to the file name for some numbers and kept whole for others. For
  // example, 62 with "/inst/old/quorvex.41051" gives "File quorvex.41051 moved to OLD", while 100
  // keeps the full path.
  for (const auto& c : cases) {
    EnglishTexts = 1;
    EXPECT_EQ(UpdateMessageText(c.number, c.argument), c.english) << c.number;
    EnglishTexts = 0;
    EXPECT_EQ(UpdateMessageText(c.number, c.argument), c.german) << c.number;
  }
  // An argument is never a format.
  EnglishTexts = 1;
  EXPECT_EQ(UpdateMessageText(100, "%s%n%d"), "%s%n%d - not found");
  // A number without a text gives an empty string, and the argument defaults to empty.
  EXPECT_EQ(UpdateMessageText(2), "");
}

TEST(UpdaterMessages, ChannelsDecideWhereATextGoes) {
  const auto f = dkfix::MakeFolders();
  // Sizes are counted from this value because opening the log in MakeFolders already listed lines.
  const size_t before = UpdaterWindow.ListBox1.size();
  ShowUpdateMessage(74);  // S: list, log and status label
  EXPECT_EQ(UpdaterWindow.ListBox1.back(), "DKUPDATE.CMD not found");
  EXPECT_EQ(UpdaterWindow.Label8.text, "DKUPDATE.CMD not found");
  ShowUpdateMessage(104, "/x/y");  // G: log only
  // Only message 74 added a list line so far; message 104 reached the log alone.
  EXPECT_EQ(UpdaterWindow.ListBox1.size(), before + 1);
  ShowUpdateMessage(51);  // P: list, log and product label
  EXPECT_EQ(UpdaterWindow.Label1.text, "Quorvex USB (XP)");
  ShowUpdateMessage(62, "/inst/old/quorvex.41051");  // L: list and log
  // An L message leaves the status label holding the earlier S text.
  EXPECT_EQ(UpdaterWindow.Label8.text, "DKUPDATE.CMD not found");
  ShowUpdateMessage(12);  // no such message
  // Messages 74, 51 and 62 added three lines; 104 and the unknown 12 added none.
  EXPECT_EQ(UpdaterWindow.ListBox1.size(), before + 3);
  const std::string log = dkfix::LogText(f);
  // The log holds the lines in call order, including the log-only one, and gets nothing for
  // message 12.
  EXPECT_NE(log.find("DKUPDATE.CMD not found\r\n/x/y - Fileinfo not found\r\nQuorvex USB (XP)\r\n"
                     "File quorvex.41051 moved to OLD\r\n"),
            std::string::npos);
}

TEST(UpdaterMessages, TextBeginningWithDkUBecomesTheCaption) {
  dkfix::MakeFolders();
  const size_t before = UpdaterWindow.ListBox1.size();
  // A line starting with "DK-U" sets the window caption instead of adding a list line.
  ShowLine("DK-Update 4.10 special");
  EXPECT_EQ(UpdaterWindow.caption, "DK-Update 4.10 special");
  EXPECT_EQ(UpdaterWindow.ListBox1.size(), before);
  // The test is case-sensitive: a lower-case "u" makes an ordinary list line.
  ShowLine("DK-u is no caption");
  EXPECT_EQ(UpdaterWindow.ListBox1.back(), "DK-u is no caption");
}

TEST(UpdaterMessages, LogOpensWithItsBannerAndLocalTimeStamp) {
  const auto f = dkfix::MakeFolders();
  CloseUpdateLog();
  // Opening again appends, so the banner appears twice in the file.
  OpenUpdateLog();  // a second run appends
  EXPECT_EQ(UpdaterWindow.caption, "DK-Update   V2.08");
  const std::string log = dkfix::LogText(f);
  const std::string opening = "------------------\r\nDK-Update   V2.08\r\n";
  ASSERT_EQ(log.compare(0, opening.size(), opening), 0) << log;
  // Searching from behind the first banner finds the second one written by the reopen.
  EXPECT_NE(log.find(opening, opening.size()), std::string::npos);
  // The time stamp is the next line: "dd.mm.yyyy - hh:mm:ss".
  const std::string stamp = log.substr(opening.size(), 21);
  EXPECT_EQ(stamp.size(), 21u);
  EXPECT_EQ(stamp.substr(10, 3), " - ");
  EXPECT_EQ(UpdaterWindow.ListBox1.size(), 2u);
}

// POSIX rule: UTC+1, and summer time UTC+2 from the last March Sunday to the last October Sunday.
// These are EXPECTs, not ASSERTs, so the reset to UTC0 below always runs.
TEST(UpdaterMessages, TimeStampIsLocalTimeWithTheDateCarriedOver) {
  ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  ::tzset();
  // 10.03.2025 23:30:00 UTC is 00:30 on the 11th in Central Europe.
  EXPECT_EQ(UpdateLogTimeStamp(1741649400), "11.03.2025 - 00:30:00");
  // 30.06.2025 23:30:00 UTC, summer time: 01:30 on the 1st of July.
  EXPECT_EQ(UpdateLogTimeStamp(1751326200), "01.07.2025 - 01:30:00");
  ::setenv("TZ", "UTC0", 1);
  ::tzset();
  // The same instant in UTC keeps the 10th.
  EXPECT_EQ(UpdateLogTimeStamp(1741649400), "10.03.2025 - 23:30:00");
}

TEST(UpdaterMessages, LogIsWindows1252WithGermanTexts) {
  const auto f = dkfix::MakeFolders();
  EnglishTexts = 0;
  ShowUpdateMessage(8);
  // In Windows-1252, ö is the single byte 0xF6, while the list shows the UTF-8 text.
  EXPECT_NE(dkfix::LogText(f).find("Kopieren nicht m\xF6glich\r\n"), std::string::npos);
  EXPECT_EQ(UpdaterWindow.ListBox1.back(), "Kopieren nicht möglich");
}

TEST(UpdaterMessages, LogThatCannotOpenLosesOnlyItsLines) {
  const auto f = dkfix::MakeFolders();
  CloseUpdateLog();
  // The folder does not exist, so the open fails.
  UpdateLogFileName = f.update + "no/such/folder/DKUPDATE.LOG";
  OpenUpdateLog();
  EXPECT_EQ(UpdateLog, nullptr);
  ShowUpdateMessage(3);
  // Without a log, message 3 still reaches the list.
  EXPECT_EQ(UpdaterWindow.ListBox1.back(), "Done");
}
