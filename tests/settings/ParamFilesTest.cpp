// Reading the parameter files: the line forms, the texts, the project and template files,
// the pending set and the load-time rules.
#include "settings/ParamFiles.h"

#include <QLabel>
#include <sys/stat.h>

#include <cstdio>

#include "app/FileNames.h"
#include "platform/ProgramPaths.h"
#include "settings/CamParamFile.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamTextStores.h"
#include "tests/settings/ParamFilesFixture.h"
#include "ui/main/Quorvex.h"

// NY, PX and PY get values set before the read, so the checks can tell a value the file wrote from
// one that an error left alone. NY goes from 5 to 0 and PY from 66 to 42, while PX stays 77.
TEST_F(ParamFilesTest, LineFormsAndDamagedLines) {
  V(P::NY) = 5;
  V(P::PX) = 77;
  V(P::PY) = 66;
  // One text covers the line forms the reader accepts: keys in any case, a tab or spaces around
  // the value, and CR, LF or CR LF ending a line. A line starting with * is skipped, so MX ends at
  // 500 and not at 1.
  const std::string file =
      "mx=500\r\n"
      "MY\t700\n"
      "  MZ = 900\r"
      "* MX=1 a comment\n"
      "\n"
      "NX=12a\n"  // error 7, the value stays
      "NY=\n"     // an empty value is 0
      "NZ=12-3\n"  // decimal up to the first other character
      "PX\n"       // no value: error 7
      "UNKNOWNKEY=5\n"
      "PY=+42";    // the last line without a line end
  // The second argument names the file the lines belong to, here the program's own QVI.
  ReadParamFile(file, Exe("QVI"));
  EXPECT_EQ(V(P::MX), 500);
  EXPECT_EQ(V(P::MY), 700);
  EXPECT_EQ(V(P::MZ), 900);
  EXPECT_EQ(V(P::NX), 0);
  EXPECT_EQ(V(P::NY), 0);
  EXPECT_EQ(V(P::NZ), 12);
  EXPECT_EQ(V(P::PX), 77);
  EXPECT_EQ(V(P::PY), 42);
  // Each damaged line is logged as the error text set in SetUp, a dash and the key. An empty value
  // and an unknown key are not errors.
  EXPECT_TRUE(Logged("Fehler in der Parameterdatei - NX"));
  EXPECT_TRUE(Logged("Fehler in der Parameterdatei - PX"));
  EXPECT_FALSE(Logged("Fehler in der Parameterdatei - NY"));
  EXPECT_FALSE(Logged("UNKNOWNKEY"));
  EXPECT_EQ(V(P::DIGENA), 1);
}

// MainFileLoading is set, and the automatic measuring file is expected in both AutoMesFileName and
// MainAutoMesFileName.
TEST_F(ParamFilesTest, TextValues) {
  MainFileLoading = 1;
  // A name that the WB3 line must not overwrite.
  ToolNameTable[2] = "kept";
  // The editor is a real script, made runnable with chmod 0755 in a folder of its own, because
  // EXTEDIT only takes a program that exists and may be run.
  const std::string editor = qvtest::WriteFile(qvtest::MakeTempDir("editor") + "Edit.exe", "#!/bin/sh\n");
  ::chmod(editor.c_str(), 0755);
  const std::string file =
      "WB1=Mill 3\n"
      "WB2 = Drill\n"                      // the text begins after the one separator
      "WB3\n"                              // no text: the name stays
      "WB4=Fr\xe4ser 6mm\n"                // 8-bit on disk
      "WB5=12345678901234567890123\n"      // cut to 19 characters
      "MMELD1\n"
      "MMELD2=T\xfcr offen\n"
      "MBILD1=C:\\pics\\door.bmp\n"
      "ETHA=eth0\n"
      "AUTOMESSDATEI=/data/plate.mes\n"
      "EXTEDIT=" + editor + "\n";
  ReadParamFile(file, Exe("QVI"));
  EXPECT_EQ(ToolNameTable[0], "Mill 3");
  // In "WB2 = Drill" the first space is the separator, so the text keeps the equals sign and the
  // space after it.
  EXPECT_EQ(ToolNameTable[1], "= Drill");
  EXPECT_EQ(ToolNameTable[2], "kept");
  EXPECT_EQ(ToolNameTable[3], "Fräser 6mm");
  // The file holds 23 digits, and only the first 19 are kept.
  EXPECT_EQ(ToolNameTable[4], "1234567890123456789");
  // The number of a text entry stays 0, because the text goes only to ToolNameTable.
  EXPECT_EQ(V(P::WB1), 0);
  EXPECT_EQ(InputMessageTable[0].text, "---");
  EXPECT_EQ(InputMessageTable[1].text, "Tür offen");
  // MBILD1 fills the picture of the first input message, with its backslashes kept as written.
  EXPECT_EQ(InputMessageTable[0].picture, "C:\\pics\\door.bmp");
  EXPECT_EQ(EthAdapterName, "eth0");
  EXPECT_EQ(AutoMesFileName, "/data/plate.mes");
  EXPECT_EQ(MainAutoMesFileName, "/data/plate.mes");
  EXPECT_EQ(ExternalEditorPath, editor);

  // The endings are compared with case; without them the store is emptied.
  ReadParamFile("AUTOMESSDATEI=/data/PLATE.MES\n", Exe("QVI"));
  // The old /data/plate.mes is not kept either.
  EXPECT_EQ(AutoMesFileName, "");

  // The editor must be a program the user may run, named as it is on the disk.
  const std::string plain = qvtest::WriteFile(qvtest::MakeTempDir("plain") + "notes.exe", "text\n");
  ::chmod(plain.c_str(), 0644);
  // Edit.exe is the last 8 characters, so this swaps in EDIT.EXE, a name that differs from the
  // file on disk only by case.
  std::string upper = editor;
  upper.replace(upper.size() - 8, 8, "EDIT.EXE");
  // One slash followed by kParamPathLength letters, which makes the path one character longer than
  // kParamPathLength.
  const std::string longPath = "/" + std::string(kParamPathLength, 'a');
  // Each of these is rejected in turn: a file without run rights, a wrongly cased name, the
  // editor's folder, an over-long path and a path that does not exist.
  for (const std::string& rejected : {plain, upper, FolderOf(editor), longPath, std::string("/nowhere/vi")}) {
    // The path is set again before each read, so an empty result shows that the line cleared a
    // value that was there.
    ExternalEditorPath = editor;
    ReadParamFile("EXTEDIT=" + rejected + "\n", Exe("QVI"));
    EXPECT_EQ(ExternalEditorPath, "") << rejected;
  }
  // EXTEDIT without a value empties the path as well.
  ReadParamFile("EXTEDIT\n", Exe("QVI"));
  EXPECT_EQ(ExternalEditorPath, "");
}

// RMPX 5000 is above its limit of 2000 and GSX -7 is below its limit. ParamLoadAtStart lets the
// startup load keep both, and only the save writes limited values, with GSX written as 10.
TEST_F(ParamFilesTest, StartupLoadKeepsValuesOutsideTheLimitsUntilTheFirstSave) {
  Write("QUORVEX.QVI", "RMPX=5000\nGSX=-7\n");
  ParamLoadAtStart = 1;
  // An empty name loads the program's own QUORVEX files.
  LoadParamFiles("");
  EXPECT_EQ(V(P::RMPX), 5000);
  EXPECT_EQ(V(P::GSX), -7);
  ASSERT_TRUE(SaveParamFiles(""));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "RMPX=2000"));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "GSX=10"));

  // Any later load clamps and logs the change.
  ParamLoadAtStart = 0;
  // With ParamLoadAtStart cleared, 5000 is cut to 2000 at once and the change is logged.
  ReadParamFile("RMPX=5000\n", Exe("QVI"));
  EXPECT_EQ(V(P::RMPX), 2000);
  EXPECT_TRUE(Logged("Rampe X"));
}

// GMX 20000 is the X maximum. GEX and GM1X are cut to it, and GSX is cut to 20000 / 5 = 4000. A
// DREH below MINDREH swaps the two values.
TEST_F(ParamFilesTest, LoadClampsSpeedsToTheAxisMaximum) {
  Write("QUORVEX.QVI", "GMX=20000\nGEX=50000\nGM1X=30000\nGSX=9000\nDREH=500\nMINDREH=8000\n");
  Write("QUORVEX.QVW", "WE1=99999\nWE11=99999\nWV1=99999\n");
  // GMZ and GMY keep their values from before the load, because the QVI names neither. WE1 is cut
  // to GMZ 4000 and WV1 to GMY 25000.
  V(P::GMZ) = 4000;
  V(P::GMY) = 25000;
  LoadParamFiles("");
  EXPECT_EQ(V(P::GEX), 20000);
  EXPECT_EQ(V(P::GM1X), 20000);
  EXPECT_EQ(V(P::GSX), 4000);  // a fifth of the maximum
  EXPECT_EQ(V(P::DREH), 8000);
  EXPECT_EQ(V(P::MINDREH), 500);
  EXPECT_EQ(V(P::WE1), 4000);
  EXPECT_EQ(V(P::WE11), 99999);  // only the first ten tools
  EXPECT_EQ(V(P::WV1), 25000);
  // Each reload flag from 1 to 11 except 6 is expected to be set by the load.
  for (int flag : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}) EXPECT_EQ(ParamReloadFlags[flag], 1) << flag;
  EXPECT_EQ(ParamReloadFlags[6], 0);
}

// Saving to a job path writes part.QVI and part.QVW beside the job. Group 0 entries go to the QVI,
// group 2 entries and the tool names (as WB lines) go to the QVW, and group 1 goes to neither.
TEST_F(ParamFilesTest, ProjectFilesOverrideTheProjectGroupOnly) {
  const std::string job = dir_ + "jobs/part.plt";
  // Makes the jobs folder under dir_ so the save has somewhere to write.
  qvtest::MakeTempDir("prog/jobs");
  V(P::MX) = 111;    // group 0
  V(P::AZX) = 222;   // group 1
  V(P::WT1) = 333;   // group 2
  ToolNameTable[0] = "Engraver";
  ASSERT_TRUE(SaveParamFiles(job));
  EXPECT_TRUE(HasLine("jobs/part.QVI", "MX=111"));
  EXPECT_FALSE(HasKey("jobs/part.QVI", "AZX"));
  EXPECT_FALSE(HasKey("jobs/part.QVI", "WT1"));
  EXPECT_TRUE(HasLine("jobs/part.QVW", "WT1=333"));
  EXPECT_TRUE(HasLine("jobs/part.QVW", "WB1=Engraver"));
  EXPECT_FALSE(HasKey("jobs/part.QVW", "MX"));
  // ParamFileName now points at the job's QVI.
  EXPECT_EQ(ParamFileName, dir_ + "jobs/part.QVI");

  V(P::MX) = 1;
  V(P::AZX) = 2;
  V(P::WT1) = 3;
  // Loading the job brings back MX and WT1. AZX keeps the 2 set just before, because no job file
  // holds it.
  LoadParamFiles(job);
  EXPECT_EQ(V(P::MX), 111);
  EXPECT_EQ(V(P::AZX), 2);
  EXPECT_EQ(V(P::WT1), 333);
}

// A job's QVI and QVW may not set EXTEDIT, PW1, PW2 or MP. The job's MX=5 still shows that the
// files were read.
TEST_F(ParamFilesTest, AJobsFilesChooseNoEditorAndNoPasswords) {
  ExternalEditorPath = "/opt/own/edit.exe";
  V(P::PW1) = 6091;
  V(P::MP) = 1;
  const std::string planted = dir_ + "planted.exe", other = dir_ + "edit";
  Write("planted.exe", "#!/bin/sh\n");
  Write("edit", "#!/bin/sh\n");
  ::chmod(planted.c_str(), 0755);
  ::chmod(other.c_str(), 0755);
  Write("part.QVI", "EXTEDIT=" + planted + "\nPW1=1\nPW2=2\nMP=0\nMX=5\n");
  Write("part.QVW", "EXTEDIT=" + planted + "\nMP=0\n");
  LoadParamFiles(dir_ + "part.plt");
  EXPECT_EQ(V(P::MX), 5);
  EXPECT_EQ(ExternalEditorPath, "/opt/own/edit.exe");
  EXPECT_EQ(V(P::PW1), 6091);
  // PW2 stays at its earlier value of 0, not the file's 2.
  EXPECT_EQ(V(P::PW2), 0);
  EXPECT_EQ(V(P::MP), 1);

  // The program's own file still sets them.
  Write("QUORVEX.QVI", "EXTEDIT=" + other + "\nMP=0\n");
  LoadParamFiles("");
  EXPECT_EQ(ExternalEditorPath, other);
  EXPECT_EQ(V(P::MP), 0);
}

// The job has no QVI or QVW of its own. KEEPPAR, together with whether the job's QTI and QTW
// templates exist, decides what is read instead.
TEST_F(ParamFilesTest, MissingFilesFollowKeepPar) {
  const std::string job = dir_ + "part.plt";
  struct Case {
    int32_t keeppar;
    bool jobTemplate;
    int32_t mx;  // after the load
    int32_t wt1;
  } const cases[] = {
      {1, true, 300, 30},     // the job's templates
      {1, false, 1234, 1},    // nothing read: the current values stay
      {0, true, 999, 99},     // the program's own files instead
      {0, false, 999, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "KEEPPAR " << c.keeppar << " template " << c.jobTemplate);
    // The templates are removed first, so a case without them is not fed the previous case's
    // files.
    std::remove((dir_ + "part.QTI").c_str());
    std::remove((dir_ + "part.QTW").c_str());
    Write("QUORVEX.QVI", "MX=999\n");
    Write("QUORVEX.QVW", "WT1=99\n");
    if (c.jobTemplate) {
      Write("part.QTI", "MX=300\n");
      Write("part.QTW", "WT1=30\n");
    }
    V(P::KEEPPAR) = c.keeppar;
    // MX 1234 and WT1 1 are set before each load, so a file that is not read leaves them visible.
    V(P::MX) = 1234;
    V(P::WT1) = 1;
    LoadParamFiles(job);
    EXPECT_EQ(V(P::MX), c.mx);
    EXPECT_EQ(V(P::WT1), c.wt1);
  }
}

// Neither QUORVEX.QVI nor QUORVEX.QVW exists, so the QTI and QTW templates are read in their
// place. Both the miss and the find are logged.
TEST_F(ParamFilesTest, MainTemplatesStandInForMissingMainFiles) {
  Write("QUORVEX.QTI", "MX=4321\n");
  Write("QUORVEX.QTW", "WT2=55\n");
  LoadParamFiles("");
  EXPECT_EQ(V(P::MX), 4321);
  EXPECT_EQ(V(P::WT2), 55);
  EXPECT_TRUE(Logged("QUORVEX.QVI not found"));
  EXPECT_TRUE(Logged("QUORVEX.QTI found"));
}

// The QVJ values win over those of the QVI. The QVJ is then deleted and its entries are written
// into the QVI, so a reload after ResetParamTable still finds AZX 777 and GMX 12345 without it.
TEST_F(ParamFilesTest, PendingSetIsAppliedOnce) {
  Write("QUORVEX.QVI", "AZX=1000\nMX=5\n");
  Write("QUORVEX.QVJ", "AZX=777\nGMX=12345\n");
  LoadParamFiles("");
  EXPECT_EQ(V(P::AZX), 777);
  EXPECT_FALSE(FileReadable(Exe("QVJ")));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "AZX=777"));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "GMX=12345"));
  EXPECT_TRUE(Logged("QUORVEX.QVJ deleted"));

  ResetParamTable();
  LoadParamFiles("");
  EXPECT_EQ(V(P::AZX), 777);
  EXPECT_EQ(V(P::GMX), 12345);
}

TEST_F(ParamFilesTest, PendingSetArrivesWholeUnderACamHandOver) {
  // The test runs once without Quorvex.TMP and once with it, and expects the same outcome both
  // times.
  for (const bool handOver : {false, true}) {
    SCOPED_TRACE(handOver);
    ResetParamTable();
    ToolNameTable[0].clear();
    if (handOver)
      Write("Quorvex.TMP", "x");
    else
      std::remove(CamTmpFileName.c_str());
    // These are CR LF files. The QVJ names only MX, AZX and WT2, so the QVI and QVW entries it
    // leaves out must survive the rewrite.
    Write("QUORVEX.QVI", "AZX=1000\r\nMX=5\r\n");
    Write("QUORVEX.QVW", "WT1=50\r\nWB1=Mill 3\r\n");
    Write("QUORVEX.QVJ", "MX=600\r\nAZX=777\r\nWT2=70\r\n");
    LoadParamFiles("");
    EXPECT_FALSE(FileReadable(Exe("QVJ")));
    EXPECT_TRUE(HasLine("QUORVEX.QVI", "MX=600"));  // a general entry, kept by the partial update
    EXPECT_TRUE(HasLine("QUORVEX.QVI", "AZX=777"));
    EXPECT_TRUE(HasLine("QUORVEX.QVW", "WT2=70"));
    // The tool file the pending set did not name is kept as it was.
    EXPECT_TRUE(HasLine("QUORVEX.QVW", "WT1=50"));
    EXPECT_TRUE(HasLine("QUORVEX.QVW", "WB1=Mill 3"));
    EXPECT_EQ(V(P::MX), 600);
    EXPECT_EQ(V(P::WT2), 70);

    // A fresh load from the rewritten files alone gives every value back, including the tool name.
    ResetParamTable();
    ToolNameTable[0].clear();
    LoadParamFiles("");
    EXPECT_EQ(V(P::MX), 600);
    EXPECT_EQ(V(P::AZX), 777);
    EXPECT_EQ(V(P::WT1), 50);
    EXPECT_EQ(V(P::WT2), 70);
    EXPECT_EQ(ToolNameTable[0], "Mill 3");
  }
}

TEST_F(ParamFilesTest, PendingSetStaysWhenItsSaveFails) {
  Write("QUORVEX.QVI", "AZX=1000\n");
  Write("QUORVEX.QVJ", "AZX=777\n");
  // The forced rename failure makes the save fail. The QVJ values are still applied in memory, but
  // the QVJ stays for the next load and the QVI keeps 1000.
  SetAtomicRenameFailureForTest(true);
  LoadParamFiles("");
  SetAtomicRenameFailureForTest(false);
  EXPECT_EQ(V(P::AZX), 777);
  EXPECT_TRUE(FileReadable(Exe("QVJ")));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "AZX=1000"));
}

// WLSICHERN 0 takes neither line. WLEN2SYS 1 moves WLEN1 to the machine group, where the QVW's 20
// is ignored.
TEST_F(ParamFilesTest, ToolLengthsByWlsichernAndWlen2sys) {
  struct Case {
    int32_t wlsichern, wlen2sys;
    int32_t fromQvi, fromQvw;  // WLEN1 after a QVI line 10 and after a QVW line 20
    uint8_t group;
  } const cases[] = {
      {1, 0, 10, 20, ParamGroupTool},
      {0, 0, 0, 0, ParamGroupTool},
      {1, 1, 10, 10, ParamGroupMachine},  // system parameters: only the main QVI counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wlsichern << c.wlen2sys);
    ResetParamTable();
    Write("QUORVEX.QVI", "WLSICHERN=" + std::to_string(c.wlsichern) + "\nWLEN2SYS=" + std::to_string(c.wlen2sys) +
                             "\nWLEN1=10\n");
    // The QVW is removed before the first load, so WLEN1 can only come from the QVI. A QVW line of
    // 20 is then added and the files are loaded again.
    std::remove(Exe("QVW").c_str());
    LoadParamFiles("");
    EXPECT_EQ(V(P::WLEN1), c.fromQvi);
    EXPECT_EQ(ParamTable[P::WLEN1].group, c.group);
    Write("QUORVEX.QVW", "WLEN1=20\n");
    LoadParamFiles("");
    EXPECT_EQ(V(P::WLEN1), c.fromQvw);
  }
  // The protocol line is expected at least once over the cases.
  EXPECT_TRUE(Logged("Toollength skip and keep"));
}

// Without MNPR the job's N1X=200 is ignored. MNPR=1 in the main file moves N64 into the project
// group, after which the job sets N1X.
TEST_F(ParamFilesTest, WorkOffsetsFromAProjectOnlyWithMnpr) {
  Write("QUORVEX.QVI", "N1X=100\n");
  LoadParamFiles("");
  EXPECT_EQ(V(P::N1X), 100);
  Write("part.QVI", "N1X=200\n");
  LoadParamFiles(dir_ + "part.plt");
  EXPECT_EQ(V(P::N1X), 100);

  Write("QUORVEX.QVI", "MNPR=1\nN1X=100\n");
  LoadParamFiles("");
  EXPECT_EQ(ParamTable[P::N64].group, ParamGroupProject);
  LoadParamFiles(dir_ + "part.plt");
  EXPECT_EQ(V(P::N1X), 200);
}

// TELK, ORMIS and TP2P in the main file are expected to move GEZ and SURBL into the project group,
// and WWU30 (WWU1 + 29) and WWX1 into the tool group. GMX stays a machine entry.
TEST_F(ParamFilesTest, RegroupingAfterTheMainLoad) {
  Write("QUORVEX.QVI", "TELK=1\nORMIS=1\nTP2P=1\n");
  LoadParamFiles("");
  EXPECT_EQ(ParamTable[P::GEZ].group, ParamGroupProject);
  EXPECT_EQ(ParamTable[P::SURBL].group, ParamGroupProject);
  EXPECT_EQ(ParamTable[P::WWU1 + 29].group, ParamGroupTool);
  EXPECT_EQ(ParamTable[P::WWX1].group, ParamGroupTool);
  EXPECT_EQ(ParamTable[P::GMX].group, ParamGroupMachine);
}

// With PCC set, the job's MX=5 is not taken and MX is expected at 10000. With NOPRJPAR set, the
// job path is dropped and the QUORVEX QVI gives 7.
TEST_F(ParamFilesTest, ProjectParametersSwitchedOff) {
  Write("part.QVI", "MX=5\n");
  V(P::PCC) = 1;  // parameters live in the controller: a job brings none
  LoadParamFiles(dir_ + "part.plt");
  EXPECT_EQ(V(P::MX), 10000);
  V(P::PCC) = 0;
  V(P::NOPRJPAR) = 1;  // the job is dropped: the program's files are read
  Write("QUORVEX.QVI", "MX=7\n");
  LoadParamFiles(dir_ + "part.plt");
  EXPECT_EQ(V(P::MX), 7);
}

// Only a read that changes a selective entry appends * to the profile name in the second status
// panel. 10000 is MX's current value, so the first read leaves the design text.
TEST_F(ParamFilesTest, AChangedSelectiveEntryMarksTheProfile) {
  TQuorvex window;
  window.ProfileName = "router";
  ParamTable[P::MX].selective = 1;
  const QString design = window.FileStatusBarPanels[1]->text();
  ReadParamFile("MX=10000\n", Exe("QVI"));  // unchanged: no mark
  EXPECT_EQ(window.FileStatusBarPanels[1]->text(), design);
  ReadParamFile("MX=10\n", Exe("QVI"));
  // The expected tail keeps the panel's padding spaces.
  EXPECT_TRUE(window.FileStatusBarPanels[1]->text().endsWith(" router*       "));
}

// The CAM file is the job's QVO. KMFANG above its maximum is cut and logged, KMSUCHEN=x keeps its
// value and is logged, and MP in the QVO is ignored.
TEST_F(ParamFilesTest, CamParamFileReportsValuesOutsideTheLimits) {
  JobFileName = dir_ + "part.plt";
  V(P::KMRADIEN) = 0;
  Write("part.QVO", "KMRADIEN=1\nKMFANG=999999999\nKMSUCHEN=x\nMP=0\n");
  V(P::MP) = 1;
  const int32_t keep = V(P::KMSUCHEN);
  LoadCamParamFile();
  EXPECT_EQ(V(P::KMRADIEN), 1);
  EXPECT_EQ(V(P::KMFANG), ParamTable[P::KMFANG].maxValue);
  EXPECT_EQ(V(P::KMSUCHEN), keep);
  EXPECT_EQ(V(P::MP), 1);
  EXPECT_TRUE(Logged("Fehler in der Parameterdatei - KMFANG"));
  EXPECT_TRUE(Logged("Fehler in der Parameterdatei - KMSUCHEN"));

  // The save writes only CAM group entries, which is checked by finding each line's key in the
  // table.
  SaveCamParamFile();
  EXPECT_TRUE(HasLine("part.QVO", "KMRADIEN=1"));
  EXPECT_FALSE(HasKey("part.QVO", "MX"));
  for (const std::string& line : Lines("part.QVO")) {
    // The key is the text before '='. FindParam gives -1 for a key that is not in the table.
    const int n = FindParam(line.substr(0, line.find('=')));
    ASSERT_GE(n, 0) << line;
    EXPECT_EQ(ParamTable[n].group, ParamGroupCam) << line;
  }
}
