/*
 * Tests that macro files load into MacroTable as linked command lists, and that they save and list
 * correctly. A second file is read only when DUSVAR is set, and a project file named after the job
 * file is used only when MAK2P is set. The ParamFilesTest fixture writes and reads the files, and
 * checks the log. The checks cover a missing file, a file that cannot be written for lack of disk
 * space, and saving followed by loading again. The last test checks the text that MacroCommandText
 * and MacroTriggerName give for single commands.
 */
#include "settings/MacroFiles.h"

#include "settings/MacroListing.h"
#include "tests/settings/ParamFilesFixture.h"

namespace {
// The commands of macro n as "type,a,b,c" texts.
std::vector<std::string> Macro(int n) {
  // Walks the next pointers from the head of macro n, so a macro with no head gives an empty list.
  std::vector<std::string> out;
  for (const MacroCommand* c = MacroTable[n]; c; c = c->next)
    out.push_back(std::to_string(c->type) + "," + std::to_string(c->a) + "," + std::to_string(c->b) + "," +
                  std::to_string(c->c));
  return out;
}
using Cmds = std::vector<std::string>;
}  // namespace

TEST_F(ParamFilesTest, MacroFileLines) {
  // Mixes CRLF and LF line ends. In P5, spaces, '=' and tabs also split numbers: "7 1 2 3 4" keeps
  // only type and three values, and "4=-10\tx" gives 4,-10.
  Write("QUORVEX.MAC",
        "P3\r\n1,1000\r\n8,0\r\n0\r\n"
        "P120\n1,5\n0\n"                 // no such macro: its commands are dropped
        "P5\n7 1 2 3 4\n4=-10\tx\nhello\n0\n"
        "P1\n46,9\n30,500");             // the last line without a line end
  // Set beforehand so the check below shows that loading clears it.
  MacrosModified = 1;
  LoadMacroFiles("");
  EXPECT_EQ(Macro(3), (Cmds{"1,1000,0,0", "8,0,0,0"}));
  // "hello" is kept as a 0,0,0,0 command, while the bare "0" line ends the macro.
  EXPECT_EQ(Macro(5), (Cmds{"7,1,2,3", "4,-10,0,0", "0,0,0,0"}));
  EXPECT_EQ(Macro(1), (Cmds{"46,9,0,0", "30,500,0,0"}));
  for (int n : {0, 2, 4, 99}) EXPECT_EQ(MacroTable[n], nullptr) << n;
  // A successful load records the main file's name.
  EXPECT_EQ(MacroFileName, Exe("MAC"));
  EXPECT_EQ(MacrosModified, 0);
  // Loading logs each macro as text, e.g. 1,1000 as "FahreX  1.000".
  EXPECT_TRUE(Logged("- Macro job start"));
  EXPECT_TRUE(Logged("FahreX  1.000"));
  EXPECT_TRUE(Logged("FahreAbsX  0.000"));
  EXPECT_TRUE(Logged("dummy"));
}

// In the main file, a macro named again continues after its last command, while each P line in the
// second file starts its macro over.
TEST_F(ParamFilesTest, MacroNamedAgainGoesOnAtItsEnd) {
  Write("QUORVEX.MAC", "P3\n1,1\n0\nP1\n30,1\n0\nP3\n1,2\n0\n");
  Write("QUORVEX.MAC2", "P1\n30,2\n0\nP3\n3,5\n0\nP1\n30,3\n0\n");
  LoadMacroFiles("");
  EXPECT_EQ(Macro(3), (Cmds{"1,1,0,0", "1,2,0,0"}));
  // Appends after the current last command.
  AppendMacroCommand(3, 30, 9, 0, 0);
  EXPECT_EQ(Macro(3), (Cmds{"1,1,0,0", "1,2,0,0", "30,9,0,0"}));
  ParamTable[P::DUSVAR].value = 1;
  // A reload rebuilds macro 3 from the files, so the appended command is gone.
  LoadMacroFiles("");
  EXPECT_EQ(Macro(3), (Cmds{"3,5,0,0"}));
  EXPECT_EQ(Macro(1), (Cmds{"30,3,0,0"}));  // each P line of the second file empties its macro
}

// Without any file, the loaded table stays as it was and no file name is recorded.
TEST_F(ParamFilesTest, MacroFileMissingKeepsTheTable) {
  AppendMacroCommand(2, 30, 100, 0, 0);
  LoadMacroFiles("");
  EXPECT_EQ(Macro(2), (Cmds{"30,100,0,0"}));
  EXPECT_EQ(MacroFileName, "");
}

// MAC2 replaces only the macros it names. Macro 1 from the main file survives.
TEST_F(ParamFilesTest, SecondMacroFileReplacesTheMacrosItNames) {
  Write("QUORVEX.MAC", "P1\n30,1\n0\nP3\n1,1000\n2,2000\n0\n");
  Write("QUORVEX.MAC2", "P3\n3,-500\n0\n");
  LoadMacroFiles("");
  EXPECT_EQ(Macro(3), (Cmds{"1,1000,0,0", "2,2000,0,0"}));  // DUSVAR off: MAC2 is not read
  ParamTable[P::DUSVAR].value = 1;
  LoadMacroFiles("");
  EXPECT_EQ(Macro(3), (Cmds{"3,-500,0,0"}));
  EXPECT_EQ(Macro(1), (Cmds{"30,1,0,0"}));
  EXPECT_TRUE(Logged("Get macro2 file"));
}

// A save writes CRLF and adds ",0" to single-number lines ("37" becomes "37,0"), and reloading
// gives the same commands.
TEST_F(ParamFilesTest, SavingMacrosLosesNothingThatWasRead) {
  Write("QUORVEX.MAC",
        "P2\n46,7\n12,1,2,3\n1,100,200\n35,242\n37\n14,1,2,3\n0\n"
        "P40\n49\n0\n");
  LoadMacroFiles("");
  MacrosModified = 1;
  SaveMacroFiles();
  EXPECT_EQ(MacrosModified, 0);
  EXPECT_EQ(Read("QUORVEX.MAC"),
            "P2\r\n46,7\r\n12,1,2,3\r\n1,100,200\r\n35,242\r\n37,0\r\n14,1,2,3\r\n0\r\n"
            "P40\r\n49,0\r\n0\r\n");
  const Cmds before = Macro(2);
  LoadMacroFiles("");
  EXPECT_EQ(Macro(2), before);
}

// With room for only 5 bytes the save fails. The old file stays, the flag stays set, and the next
// save with the limit lifted writes everything.
TEST_F(ParamFilesTest, MacroFileOnAFullDiskKeepsTheOldOneAndStaysModified) {
  Write("QUORVEX.MAC", "P1\n30,1\n0\n");
  LoadMacroFiles("");
  AppendMacroCommand(1, 30, 2, 0, 0);
  MacrosModified = 1;
  SetDiskSpaceForTest(5);
  SaveMacroFiles();
  SetDiskSpaceForTest(-1);
  EXPECT_EQ(Read("QUORVEX.MAC"), "P1\n30,1\n0\n");
  EXPECT_EQ(MacrosModified, 1);
  EXPECT_TRUE(Logged("Cannot write QUORVEX.MAC"));
  SaveMacroFiles();
  EXPECT_EQ(Read("QUORVEX.MAC"), "P1\r\n30,1\r\n30,2\r\n0\r\n");
  EXPECT_EQ(MacrosModified, 0);
}

// part.MAC is found from the job name part.plt. Once MAK2P is set it is loaded, and saving goes to
// it, leaving QUORVEX.MAC untouched.
TEST_F(ParamFilesTest, ProjectMacroFiles) {
  Write("QUORVEX.MAC", "P1\n30,1\n0\n");
  Write("part.MAC", "P1\n30,2\n0\n");
  JobFileName = dir_ + "part.plt";
  LoadMacroFiles(JobFileName);
  EXPECT_EQ(Macro(1), (Cmds{"30,1,0,0"}));  // MAK2P off
  ParamTable[P::MAK2P].value = 1;
  LoadMacroFiles(JobFileName);
  EXPECT_EQ(Macro(1), (Cmds{"30,2,0,0"}));
  AppendMacroCommand(1, 30, 3, 0, 0);
  SaveMacroFiles();
  EXPECT_EQ(Read("part.MAC"), "P1\r\n30,2\r\n30,3\r\n0\r\n");
  EXPECT_EQ(Read("QUORVEX.MAC"), "P1\n30,1\n0\n");
}

// With EINH 2, positions show in inches: 25400 shows as 1.000 and -50800 as -2.000. The same type
// 35 gives a fixed name for 242 but a numbered text for 17.
TEST(MacroListing, CommandTexts) {
  ParamTable[P::EINH].value = 2;
  struct Case {
    MacroCommand cmd;
    std::string text;
  } const cases[] = {
      {{4, 25400, -50800, 0}, "FahreXY  1.000 -2.000"},
      {{35, 242, 0, 0}, "SpindelAn"},
      {{36, 249, 0, 0}, "AusgangMF8Aus"},
      {{35, 17, 0, 0}, "SetzeAusgangHigh 17"},
      {{31, 255, 0, 0}, "WarteStart"},
      {{30, 2500, 0, 0}, "Warten 2500"},
      {{39, 0, 0, 0}, "ReferenzZ"},
      {{47, 1, 0, 0}, "dummy"},
  };
  for (const Case& c : cases) EXPECT_EQ(MacroCommandText(c.cmd), c.text);
  EXPECT_EQ(MacroTriggerName(26), "- Macro tool 10");
  EXPECT_EQ(MacroTriggerName(27), "- Macro prog 1");
  EXPECT_EQ(MacroTriggerName(39), "- Macro unknown");
}
