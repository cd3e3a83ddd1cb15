// Writing the parameter files: the full write, the partial update, the project files, the
// in-place line change and a save interrupted before its rename.
#include "settings/ParamFileSave.h"

#include <filesystem>

#include "app/FileNames.h"
#include "app/QuestionBox.h"
#include "app/ProgramStateStack.h"
#include "operations/CommandSequencer.h"
#include "settings/CamParamFile.h"
#include "settings/ParamFiles.h"
#include "settings/ParamTextStores.h"
#include "settings/ShippedParamFiles.h"
#include "tests/settings/ParamFilesFixture.h"
#include "ui/main/Quorvex.h"

namespace {
// The question kinds asked while a test runs.
std::vector<int> questions_;
void RecordQuestions() {
  questions_.clear();
  SetModalAnswerer([](QDialog* form) {
    if (auto* q = qobject_cast<TFrage*>(form)) questions_.push_back(q->Kind);
    return 1;
  });
}

int FilesIn(const std::string& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) n += e.is_regular_file() ? 1 : 0;
  return n;
}
}  // namespace

TEST_F(ParamFilesTest, FullWriteSplitsTheGroupsAndKeepsTheSecretsOut) {
  V(P::PW1) = 6091;
  V(P::PW2) = 5807;
  V(P::MP) = 1;
  V(P::RMPX) = 9999;  // above its limit: written clamped
  ToolNameTable[0] = "V-Nut 90\xc2\xb0";
  InputMessageTable[2].text = "Haube\noffen";  // a line break would start a line of its own
  InputMessageTable[0].stopJob = 1;
  ExternalEditorPath = "/opt/ed/ed.exe";
  MainAutoMesFileName = "/data/a.mes";
  ASSERT_TRUE(SaveParamFiles(""));
  for (const char* key : {"PW1", "PW2", "MP"}) {
    EXPECT_FALSE(HasKey("QUORVEX.QVI", key)) << key;
    EXPECT_FALSE(HasKey("QUORVEX.QVW", key)) << key;
  }
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "RMPX=2000"));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "MMELD3=Haube offen"));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "MSTOP1=1"));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "EXTEDIT=/opt/ed/ed.exe"));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "AUTOMESSDATEI=/data/a.mes"));
  EXPECT_FALSE(HasKey("QUORVEX.QVI", "WT1"));
  EXPECT_TRUE(HasLine("QUORVEX.QVW", "WB1=V-Nut 90\xb0"));  // 8-bit on disk
  EXPECT_FALSE(HasKey("QUORVEX.QVW", "MX"));
  EXPECT_NE(Read("QUORVEX.QVI").find("\r\n"), std::string::npos);
  EXPECT_EQ(Lines("QUORVEX.QVI").size(), 1073u - 362u - 3u);
  EXPECT_FALSE(Logged("6091"));
  EXPECT_FALSE(Logged("5807"));
}

TEST_F(ParamFilesTest, PartialUpdateRewritesGroupsOneAndThreeOnly) {
  Write("Quorvex.TMP", "x");  // the outside CAM program's hand-over: the partial update
  Write("QUORVEX.QVI",
        "* hand-written notes\r\n"
        "\r\n"
        "MX=1\r\n"          // group 0: copied unchanged
        "azx 5\r\n"         // group 1: rewritten
        "PW1=1234\r\n"      // dropped
        "FOO=bar\r\n"       // unknown: copied
        "CB=1\r\n"          // group 3: rewritten
        "NP=0\r\n");        // the last key: the entries after NP (310) are appended
  V(P::MX) = 600;
  V(P::AZX) = 1600;
  V(P::CB) = 7;
  V(P::OEM) = 4;  // 311 follows NP
  V(P::GMX) = 4242;  // before NP but without a line: appended too
  ASSERT_TRUE(SaveParamFiles(""));
  const auto lines = Lines("QUORVEX.QVI");
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "MX=1");
  EXPECT_EQ(lines[1], "AZX=1600");
  EXPECT_EQ(lines[2], "FOO=bar");
  EXPECT_EQ(lines[3], "CB=7");
  EXPECT_EQ(lines[4], "NP=0");
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "OEM=4"));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "GMX=4242"));
  EXPECT_FALSE(HasKey("QUORVEX.QVI", "PW1"));
  EXPECT_FALSE(HasKey("QUORVEX.QVI", "NX"));  // group 0, before the last key
  EXPECT_TRUE(Logged("Parameter sichern - QUORVEX.QVI teils"));
  EXPECT_FALSE(FileReadable(Exe("QVW")));  // only the full write writes the tool file
}

TEST_F(ParamFilesTest, PartialUpdateWithoutAnOldFileWritesItWhole) {
  Write("Quorvex.TMP", "x");
  V(P::AZX) = 1600;
  V(P::CB) = 7;
  ASSERT_TRUE(SaveParamFiles(""));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "AZX=1600"));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "CB=7"));
}

TEST_F(ParamFilesTest, ProjectSaveUpdatesTheMainFilePartially) {
  Write("QUORVEX.QVI", "MX=1\nAZX=5\n");
  V(P::MX) = 600;
  V(P::AZX) = 1600;
  ASSERT_TRUE(SaveParamFiles(dir_ + "part.plt"));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "MX=1"));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "AZX=1600"));
  EXPECT_TRUE(HasLine("part.QVI", "MX=600"));

  // A project name that is the main file itself is no project: without the hand-over file
  // it gets the partial update.
  V(P::MX) = 700;
  ASSERT_TRUE(SaveParamFiles(Exe("QVI")));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "MX=1"));
  EXPECT_TRUE(HasLine("part.QVI", "MX=600"));
}

TEST_F(ParamFilesTest, ParametersInTheControllerAreSentAfterASave) {
  V(P::PCC) = 1;
  ControllerVersion = 10010;
  ASSERT_TRUE(SaveParamFiles(dir_ + "part.plt"));
  EXPECT_FALSE(FileReadable(dir_ + "part.QVI"));
  EXPECT_EQ(CurrentZustand, ZsCommand);
  EXPECT_EQ(CommandOp, 20);
  SaveParamFiles("");
  EXPECT_EQ(ZustandDepth, 1);  // state 5 is not pushed twice
}

TEST_F(ParamFilesTest, ASaveCutOffBeforeItsRenameLeavesTheOldFile) {
  Write("QUORVEX.QVI", "AZX=1000\r\nMX=5\r\n");
  Write("QUORVEX.QVW", "WT1=50\r\n");
  const std::string oldQvi = Read("QUORVEX.QVI");
  const int files = FilesIn(dir_);
  V(P::AZX) = 2000;
  V(P::WT1) = 60;
  SetAtomicRenameFailureForTest(true);
  EXPECT_FALSE(SaveParamFiles(""));
  ChangeParamFileLine(P::AZX, 3000);
  SetAtomicRenameFailureForTest(false);
  EXPECT_EQ(Read("QUORVEX.QVI"), oldQvi);
  EXPECT_TRUE(HasLine("QUORVEX.QVW", "WT1=50"));
  EXPECT_EQ(FilesIn(dir_), files);  // no half-written copy left behind
  EXPECT_TRUE(Logged("Cannot write QUORVEX.$$$"));

  ResetParamTable();
  LoadParamFiles("");
  EXPECT_EQ(V(P::AZX), 1000);
  EXPECT_EQ(V(P::WT1), 50);
}

TEST_F(ParamFilesTest, ToolFileOnAFullDiskIsReportedAndKept) {
  RecordQuestions();
  Write("QUORVEX.QVW", "WT1=50\r\n");
  ASSERT_TRUE(SaveParamFiles(""));
  const size_t qviSize = Read("QUORVEX.QVI").size();
  const std::string oldQvw = Read("QUORVEX.QVW");
  V(P::WT1) = 60;  // a tool value: the main file's text stays the same size
  SetDiskSpaceForTest(static_cast<long long>(qviSize) + 8);  // room for the main file only
  EXPECT_FALSE(SaveParamFiles(""));
  SetDiskSpaceForTest(-1);
  EXPECT_EQ(Read("QUORVEX.QVW"), oldQvw);
  EXPECT_TRUE(Logged("Cannot write QUORVEX.QVW"));
  EXPECT_FALSE(Logged("Cannot write QUORVEX.$$$"));
  EXPECT_EQ(questions_, std::vector<int>{17});
  EXPECT_EQ(V(P::WT1), 60);
  ASSERT_TRUE(SaveParamFiles(""));
  EXPECT_TRUE(HasLine("QUORVEX.QVW", "WT1=60"));
}

TEST_F(ParamFilesTest, ProjectSaveOnAFullDiskReportsEveryFileOnce) {
  RecordQuestions();
  Write("part.QVI", "MX=1\r\n");
  Write("part.QVW", "WT1=5\r\n");
  Write("QUORVEX.QVI", "AZX=5\r\n");
  JobFileName = dir_ + "part.plt";
  Write("part.QVO", "OFS=1\r\n");
  V(P::MX) = 600;
  V(P::AZX) = 1600;
  SetDiskSpaceForTest(0);
  EXPECT_FALSE(SaveParamFiles(dir_ + "part.plt"));
  SaveCamParamFile();
  SetDiskSpaceForTest(-1);
  EXPECT_EQ(Read("part.QVI"), "MX=1\r\n");
  EXPECT_EQ(Read("part.QVW"), "WT1=5\r\n");
  EXPECT_EQ(Read("QUORVEX.QVI"), "AZX=5\r\n");
  EXPECT_EQ(Read("part.QVO"), "OFS=1\r\n");
  for (const char* name : {"part.QVI", "part.QVW", "QUORVEX.$$$", "part.QVO"})
    EXPECT_TRUE(Logged(std::string("Cannot write ") + name)) << name;
  // One question for the parameter save, one for the contour engine's file.
  EXPECT_EQ(questions_, (std::vector<int>{17, 17}));
  EXPECT_EQ(V(P::MX), 600);
  ASSERT_TRUE(SaveParamFiles(dir_ + "part.plt"));
  EXPECT_TRUE(HasLine("part.QVI", "MX=600"));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "AZX=1600"));
}

TEST_F(ParamFilesTest, ShippedDefaultsRoundTrip) {
  std::filesystem::create_directories(dir_ + "resources");
  for (const char* f : {"QUORVEX.QVI", "QUORVEX.QVW"})
    std::filesystem::copy_file(qvtest::SourceDir() + "/resources/" + f, dir_ + "resources/" + f);
  ExeDir = dir_;
  EXPECT_EQ(InstallShippedParamFiles(), 2);
  EXPECT_EQ(InstallShippedParamFiles(), 0);  // never over an existing file

  ParamLoadAtStart = 1;
  LoadParamFiles("");
  ParamLoadAtStart = 0;
  EXPECT_FALSE(Logged("*** ERROR"));
  EXPECT_EQ(V(P::GMX), 100000);  // a small router, not the bare table
  EXPECT_EQ(V(P::DREH), 24000);
  int32_t loaded[kParamCount];
  for (int n = 0; n < kParamCount; ++n) loaded[n] = V(n);
  const std::string names = ToolNameTable[0] + InputMessageTable[0].text;

  ASSERT_TRUE(SaveParamFiles(""));
  const std::string savedQvi = Read("QUORVEX.QVI");
  ResetParamTable();
  LoadParamFiles("");
  for (int n = 0; n < kParamCount; ++n) {
    if (n == P::PW1 || n == P::PW2 || n == P::MP) continue;
    EXPECT_EQ(V(n), loaded[n]) << ParamTable[n].key;
  }
  EXPECT_EQ(ToolNameTable[0] + InputMessageTable[0].text, names);
  ASSERT_TRUE(SaveParamFiles(""));
  EXPECT_EQ(Read("QUORVEX.QVI"), savedQvi);
}

TEST_F(ParamFilesTest, ChangeParamFileLineRewritesEveryMatchingLine) {
  struct Case {
    std::string before, after;
  } const cases[] = {
      {"A=1\r\nMATINST=0\r\nB=2\r\nMATINST=2\r\n", "A=1\r\nMATINST=1\r\nB=2\r\nMATINST=1\r\n"},
      // The last line without a line end is copied, and the new line does not join it.
      {"A=1\nB=2", "A=1\r\nB=2\r\nMATINST=1\r\n"},
      // Only the text before the first '=' counts, unchanged and in full.
      {"MATINST =0\nMATINSTX=0\n", "MATINST =0\r\nMATINSTX=0\r\nMATINST=1\r\n"},
  };
  for (const Case& c : cases) {
    Write("QUORVEX.QVI", c.before);
    ChangeParamFileLine(P::MATINST, 1);
    EXPECT_EQ(Read("QUORVEX.QVI"), c.after) << c.before;
  }
  EXPECT_TRUE(Logged("QVI Param Line changed MATINST=1"));
  EXPECT_TRUE(Logged("QVI Param Line added MATINST=1"));
  EXPECT_EQ(V(P::MATINST), 0);

  std::remove(Exe("QVI").c_str());
  ChangeParamFileLine(P::PWAK, 1);
  EXPECT_FALSE(FileReadable(Exe("QVI")));
  EXPECT_TRUE(Logged("Cannot change QUORVEX.QVI line"));
}
