/*
 * Checks the recent-files file: a count line followed by one path per line, each ended by a
 * semicolon. LoadFrom writes the given content to a scratch file, empties the list and count and
 * then loads, so each case starts from nothing.
 */
#include "app/RecentFiles.h"

#include <gtest/gtest.h>

#include "app/ProgramGlobals.h"
#include "tests/support/TestEnv.h"

namespace {
void LoadFrom(const std::string& content) {
  RecentFilesFileName = qvtest::ScratchDir() + "QUORVEX.001";
  qvtest::WriteFile(RecentFilesFileName, content);
  for (auto& f : RecentFiles) f.clear();
  RecentFileCount = 0;
  LoadRecentFiles();
}
}  // namespace

TEST(RecentFiles, ReadingKeepsTheCountAndStripsSemicolons) {
  // CRLF line ends are read, and only trailing semicolons are stripped, so the one inside a path
  // stays. A count larger than the paths given leaves the remaining entries empty.
  LoadFrom("3\r\n/jobs/a;b.plt;;\r\n/jobs/c.plt;\r\n");
  EXPECT_EQ(RecentFileCount, 3);
  EXPECT_EQ(RecentFiles[0], "/jobs/a;b.plt");
  EXPECT_EQ(RecentFiles[1], "/jobs/c.plt");
  EXPECT_EQ(RecentFiles[2], "");
}

TEST(RecentFiles, ZeroOrDamagedCounts) {
  LoadFrom("0\n/jobs/a.plt;\n");
  EXPECT_EQ(RecentFileCount, 0);
  EXPECT_EQ(RecentFiles[0], "");
  // A count above ten is cut to 10, while a negative or non-numeric count reads as 0.
  LoadFrom("999\n/a;\n/b;\n");
  EXPECT_EQ(RecentFileCount, 10);
  EXPECT_EQ(RecentFiles[1], "/b");
  LoadFrom("-4\n/a;\n");
  EXPECT_EQ(RecentFileCount, 0);
  LoadFrom("junk\n/a;\n");
  EXPECT_EQ(RecentFileCount, 0);
}

TEST(RecentFiles, RoundTripKeepsPathsAndUmlauts) {
  RecentFilesFileName = qvtest::ScratchDir() + "QUORVEX.001";
  RecentFileCount = 2;
  RecentFiles[0] = "/jobs/Schild Müller.plt";
  RecentFiles[1] = "/jobs/b.nc";
  SaveRecentFiles();
  // Saving writes CRLF lines and stores the umlaut as the single Latin-1 byte 0xFC; loading turns
  // it back into the UTF-8 text.
  EXPECT_EQ(qvtest::ReadFile(RecentFilesFileName), "2\r\n/jobs/Schild M\xFCller.plt;\r\n/jobs/b.nc;\r\n");
  RecentFiles[0].clear();
  RecentFileCount = 0;
  LoadRecentFiles();
  EXPECT_EQ(RecentFileCount, 2);
  EXPECT_EQ(RecentFiles[0], "/jobs/Schild Müller.plt");
  EXPECT_EQ(RecentFiles[1], "/jobs/b.nc");
}

// A file that is not there leaves the count as it was.
TEST(RecentFiles, MissingFileChangesNothing) {
  RecentFilesFileName = qvtest::ScratchDir() + "none.001";
  RecentFileCount = 0;
  LoadRecentFiles();
  EXPECT_EQ(RecentFileCount, 0);
}
