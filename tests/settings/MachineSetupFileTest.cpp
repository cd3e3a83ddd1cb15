/*
 * Saves machine setup profiles and loads them back through the fixture's main window and
 * parameters dialog, with every modal box answered and every error number recorded. A full profile
 * holds the parameter, key, system and counter files in sections headed by '---' lines; a
 * selective one carries only the marked items and is laid over the machine. The tests check the
 * file layout, what a target machine keeps for itself, the .1st copies of the files it replaced,
 * that a failed load changes nothing and reports one error, and the files moved through the
 * transfer for a controller with its own core.
 */
#include "settings/MachineSetupFile.h"

#include <unistd.h>

#include <QAbstractButton>
#include <filesystem>

#include "operations/Macro.h"
#include "settings/MacroFiles.h"
#include "operations/ParamTransfers.h"
#include "tests/settings/MachineSetupFileFixture.h"
#include "ui/aux/OperatingCounters.h"

namespace {

// Returns at most the first n lines; an n beyond the size returns all of them instead of running
// past the end.
std::vector<std::string> Head(const std::vector<std::string>& lines, size_t n) {
  return {lines.begin(), lines.begin() + static_cast<long>(std::min(n, lines.size()))};
}

TEST_F(SetupFileTest, AFullProfileCarriesTheMachineFilesAndLoadsBackKeepingTheMachinesOwnSettings) {
  // MX and ATW are values the profile must carry. CC, N1X and TX are values that the later loads
  // keep or take depending on MNPNOT2PROF and JobLoaded. BDZ 902 is set to 77 so it can be found
  // in the counter section.
  V(P::MX) = 1111;
  V(P::CC) = 11;
  V(P::ATW) = 1;
  V(P::N1X) = 5000;
  V(P::TX) = 1;
  V(P::MNPNOT2PROF) = 0;
  Write("QUORVEX.KEYS", "[SS1]\r\nstart=1\r\n");
  Write("WVELKOR.SYS", "SPORT=1\r\nRZ1=1\r\n");
  MacroFileName = dir_ + "QUORVEX.MAC";
  SetBDZ(902, 77);
  ControllerVersion = 40102;
  ControllerHardwareNumber = 3456;
  window.ProfileSaveKind = 0;
  window.TemplateName = "old";
  // The .xyz extension gives way to .QMS for variant 3, which the fixture sets. The save counts as
  // one saved message and no error.
  SaveMachineSetupFile(dir_ + "router.xyz", false);
  ASSERT_TRUE(Exists("router.QMS")) << "the extension follows the variant";
  EXPECT_EQ(savedMessages, 1);
  EXPECT_TRUE(errors.empty());
  // A full save clears the template name and puts the profile name, padded to 14 characters
  // (router plus eight spaces), in the second status panel and in the registry.
  EXPECT_TRUE(window.TemplateName.isEmpty());
  EXPECT_TRUE(window.FileStatusBarPanels[1]->text().endsWith(" router        "));
  std::string opened;
  RegReadValue(RegValueId::LastOpenedProfile, nullptr, nullptr, &opened);
  EXPECT_EQ(opened, "router        ");

  // Layout: a fixed title line, one word for the variant, a version line holding the controller
  // version and hardware serial, then the sections.
  const auto lines = Lines("router.QMS");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Quorvex Machine Setup File");
  EXPECT_EQ(lines[1].find(' '), std::string::npos) << "one word names the variant";
  EXPECT_EQ(lines[2].rfind("Version:", 0), 0u);
  EXPECT_NE(lines[2].find(" Version:40102 HWSerial:3456"), std::string::npos);
  const auto qvi = Section("router.QMS", "--- QVI ---");
  EXPECT_NE(std::find(qvi.begin(), qvi.end(), "MX=1111"), qvi.end()) << "the parameters were saved first";
  for (const std::string& l : qvi) EXPECT_NE(l.rfind("PW1=", 0), 0u) << "passwords never leave the machine";
  EXPECT_FALSE(Section("router.QMS", "--- QVW ---").empty());
  EXPECT_EQ(Section("router.QMS", "--- KEYS ---"), (std::vector<std::string>{"[SS1]", "start=1"}));
  EXPECT_EQ(Section("router.QMS", "--- SYS ---"), (std::vector<std::string>{"SPORT=1", "RZ1=1"}));
  // The END section holds the eight counters as "name: value" lines. The third is the spindle time
  // taken from BDZ 902, so 77 appears there.
  const std::vector<std::string> counters = Section("router.QMS", "--- END ---");
  ASSERT_EQ(counters.size(), 8u);
  EXPECT_EQ(counters[0].rfind("Quorvex_gZeit: ", 0), 0u);
  EXPECT_EQ(counters[2], "Spindel_gZeit: 77");
  EXPECT_EQ(counters[7].rfind("Dosieren_gKlicks: ", 0), 0u);
  EXPECT_TRUE(Logged("QUORVEX.QVI saved"));
  EXPECT_TRUE(Logged("WVELKOR.SYS saved"));

  // Another machine: its own CC, port line, zero points (kept by MNPNOT2PROF) and language
  // (kept while a job is loaded).
  Write("QUORVEX.QVI", "MX=2\r\n");
  // The machine's local files now differ from the profile, and they are what the .1st copies must
  // hold after the load.
  Write("WVELKOR.SYS", "SPORT=2\r\nRZ1=2\r\n");
  V(P::CC) = 12;
  V(P::MNPNOT2PROF) = 1;
  V(P::N1X) = 9000;
  V(P::TX) = 2;
  // JobLoaded 1 together with MNPNOT2PROF 1 makes the load keep the machine's N1X 9000 and TX 2.
  // The changed variant does not stop the load.
  window.JobLoaded = 1;
  ControllerVariant = 5;
  SetBDZ(902, 5);
  // After the load, MX and ATW come from the profile, CC stays 12, SYS keeps its own SPORT line
  // and takes RZ1, each replaced file has a .1st copy of its old contents, the dialog shows ATW
  // checked, and the load ends by pushing command 4.
  LoadMachineSetupFile(dir_ + "router.QMS");
  EXPECT_EQ(ProfileLoadFailed, 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(CurrentZustand, ZsCommand);
  EXPECT_EQ(CommandOp, 4);
  for (const char* line : {"MX=1111", "CC=12", "ATW=1", "N1X=9000", "TX=2", "MNPNOT2PROF=1"})
    EXPECT_TRUE(HasLine("QUORVEX.QVI", line)) << line;
  EXPECT_EQ(Lines("WVELKOR.SYS"), (std::vector<std::string>{"SPORT=2", "RZ1=1"}));
  EXPECT_EQ(Read("QUORVEX.QVI.1st"), "MX=2\r\n");
  EXPECT_EQ(Read("WVELKOR.SYS.1st"), "SPORT=2\r\nRZ1=2\r\n");
  auto* atw = qobject_cast<QAbstractButton*>(pages.Control("cbAutomatischerWechsler"));
  ASSERT_NE(atw, nullptr);
  EXPECT_TRUE(atw->isChecked());
  EXPECT_EQ(GetBDZ(902), 5) << "the counter lines are never read";
  EXPECT_EQ(ParamTable[P::MX].selective, 1) << "after a full load everything is selected";

  // A second load keeps the first copy.
  qvtest::BackToIdle();
  // A second load leaves the existing .1st copies alone, so they still hold the machine's files
  // from before the first profile.
  LoadMachineSetupFile(dir_ + "router.QMS");
  EXPECT_EQ(ProfileLoadFailed, 0);
  EXPECT_EQ(Read("QUORVEX.QVI.1st"), "MX=2\r\n");

  // Zero points and language come from the profile when the machine lets them.
  qvtest::BackToIdle();
  // With both switches off, the profile's N1X 5000 and TX 1 are taken.
  V(P::MNPNOT2PROF) = 0;
  window.JobLoaded = 0;
  LoadMachineSetupFile(dir_ + "router.QMS");
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "N1X=5000"));
  EXPECT_TRUE(HasLine("QUORVEX.QVI", "TX=1"));
}

// A .QVMS file with an OwnCore header loads although the fixture's variant is 3. An empty QVW
// section leaves the machine's QVW and makes no .1st copy, an empty MAC section creates no macro
// file, an unknown XYZ section and the counter lines are passed over, and only MX=4 is written.
TEST_F(SetupFileTest, EmptySectionsLeaveTheirTargetsAndOtherVariantsFilesLoadByTheirHeaders) {
  Write("QUORVEX.QVW", "WLEN1=3\r\n");
  Write("p.QVMS",
        "Quorvex Machine Setup File\nOwnCore\nVersion:40000 Serial:x Version:0 HWSerial:0\n"
        "--- QVI ---\nMX=4\nPW1=1234\n--- QVW ---\n--- MAC ---\n--- KEYS ---\n--- XYZ ---\nignored\n--- END ---\n"
        "Quorvex_gZeit: 99\n");
  LoadMachineSetupFile(dir_ + "p.QVMS");
  EXPECT_EQ(ProfileLoadFailed, 0);
  EXPECT_EQ(Read("QUORVEX.QVI"), "MX=4\r\n") << "a password line is never taken";
  EXPECT_EQ(Read("QUORVEX.QVW"), "WLEN1=3\r\n");
  EXPECT_FALSE(Exists("QUORVEX.QVW.1st"));
  EXPECT_FALSE(Exists("QUORVEX.MAC"));
  EXPECT_FALSE(Exists("QUORVEX.QVI.1st")) << "there was nothing to keep";
}

// Each case starts from the same local files and MX 7. It must end with exactly one error number,
// ProfileLoadFailed 1, those files and MX unchanged, no .1st copy, no command pushed and no
// temporary .QVI. file left behind.
TEST_F(SetupFileTest, FailedLoadsChangeNoLocalFileAndReportTheirError) {
  struct Case {
    const char* what;
    std::string file;
    int error;
    bool coreFileUnwritable;  // the core system file's folder does not exist
  };
  const std::string head = "Quorvex Machine Setup File\nUsbCore\nVersion:1\n";
  const std::string selective = "SelectiveFile\nsel\n\nQuorvex Template File\nUsbCore\nVersion:1\n";
  // Error 56 is expected for a missing file, a profile cut off before END, and a selective file
  // with too few sections or no END. Error 54 is expected for an unknown first line or a selective
  // file without its template title line. Error 41 is expected when the SYS target's folder does
  // not exist.
  const Case cases[] = {
      {"missing file", "", 56, false},
      {"unknown first line", "Something else\n--- QVI ---\nMX=1\n--- END ---\n", 54, false},
      {"selective without its fourth line", "SelectiveFile\nsel\n\nnot a template\n", 54, false},
      {"profile ending before END", head + "--- QVI ---\nMX=1\n--- QVW ---\nWLEN1=1\n", 56, false},
      {"target not created", head + "--- QVI ---\nMX=1\n--- SYS ---\nRZ1=1\n--- END ---\n", 41, true},
      {"selective with four sections", selective + "--- QVI ---\nMX=1\n--- QVW ---\n--- MAC ---\nM\n--- KEYS ---\n--- END ---\n", 56,
       false},
      {"selective ending before END", selective + "--- QVI ---\nMX=1\n--- QVW ---\n--- MAC ---\nM\n", 56, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors.clear();
    qvtest::BackToIdle();
    Write("QUORVEX.QVI", "MX=7\r\n");
    Write("QUORVEX.MAC", "M old\r\n");
    std::filesystem::remove(dir_ + "QUORVEX.QVI.1st");
    V(P::MX) = 7;
    const std::string path = dir_ + "case.QMS";
    std::filesystem::remove(path);
    if (!c.file.empty()) Write("case.QMS", c.file);
    // ExeDir points at a missing folder only for the unwritable case and is set back after the
    // call, so the next case writes normally.
    if (c.coreFileUnwritable) ExeDir = dir_ + "missing/";
    LoadMachineSetupFile(path);
    ExeDir = dir_;
    EXPECT_EQ(errors, std::vector<int32_t>{c.error});
    EXPECT_EQ(ProfileLoadFailed, 1);
    EXPECT_EQ(Read("QUORVEX.QVI"), "MX=7\r\n");
    EXPECT_EQ(Read("QUORVEX.MAC"), "M old\r\n");
    EXPECT_FALSE(Exists("QUORVEX.QVI.1st"));
    EXPECT_EQ(V(P::MX), 7);
    EXPECT_NE(CurrentZustand, ZsCommand);
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      EXPECT_EQ(entry.path().filename().string().find(".QVI."), std::string::npos) << "no temporary file left";
  }
}

TEST_F(SetupFileTest, ASetupFileThatCannotBeCreatedShowsError41) {
  // Creating the file in a folder that does not exist reports 41 and shows no saved message.
  SaveMachineSetupFile(dir_ + "missing/folder/p.QMS", false);
  EXPECT_EQ(errors, std::vector<int32_t>{41});
  EXPECT_EQ(savedMessages, 0);
}

// A backup is written as a full profile whatever ProfileSaveKind holds. It shows no saved message
// and pops the backup state it was pushed with, which leaves the idle state.
TEST_F(SetupFileTest, ABackupIsAFullProfileAndLeavesItsState) {
  window.ProfileSaveKind = 2;  // left over from a selective save
  ZustandOp(PUSH, ZsBackup);
  SaveMachineSetupFile(dir_ + "20261216-030000.QMS", true);
  EXPECT_EQ(CurrentZustand, ZsIdle);
  EXPECT_EQ(savedMessages, 0);
  EXPECT_EQ(Lines("20261216-030000.QMS").front(), "Quorvex Machine Setup File");
}

TEST_F(SetupFileTest, ASelectiveFileCarriesTheSelectionAndLaysItOverTheMachine) {
  // Only the marked items are saved: MX at its maximum, WLEN1, PW1, CC and TX, inputs 0 and 1,
  // output 0 and the macros. I9 and Q218 stay unmarked.
  MarkAllProfileItems(false);
  for (int n : {P::MX, P::WLEN1, P::PW1, P::CC, P::TX}) ParamTable[n].selective = 1;
  ParamTable[P::MX].value = ParamTable[P::MX].maxValue;
  const int32_t mx = ParamTable[P::MX].maxValue;
  V(P::WLEN1) = 1234;
  V(P::CC) = 3;
  // The initializer fields are the text, line number, port, bit, a flag written as the third
  // number, two further fields, and profileSelected last.
  Input(0, "I12 Start", 12) = {"I12 Start", 12, 5, 3, 1, 0, 0, 1};
  Input(1, "I7  Stop", 7) = {"I7  Stop", 7, 0, 4, 1, 0, 0, 1};
  Input(2, "I9", 9).profileSelected = 0;
  Output(0, "Q213 Spindel", 213) = {"Q213 Spindel", 213, 0x379, 2, 0, 0, 0, 1};
  Output(1, "Q218 Kuehlung", 218) = {"Q218 Kuehlung", 218, 0x379, 3, 0, 0, 0, 0};
  pages.TemplateFile = "/x/TEMPLATE/mill.Template";
  MacrosSelected = 1;
  AppendMacroCommand(1, 1, 2, 3, 4);
  MacroFileName = dir_ + "QUORVEX.MAC";
  window.ProfileSaveKind = 1;
  // ProfileSaveKind 1 saves selectively and changes the extension to .QMTS. The first four lines
  // are the marker, the profile name, the template path and the template title.
  SaveMachineSetupFile(dir_ + "mill.QMS", false);
  ASSERT_TRUE(Exists("mill.QMTS"));
  const auto lines = Lines("mill.QMTS");
  EXPECT_EQ(Head(lines, 4), (std::vector<std::string>{"SelectiveFile", "mill", "/x/TEMPLATE/mill.Template",
                                                       "Quorvex Template File"}));
  const auto qvi = Section("mill.QMTS", "--- QVI ---");
  EXPECT_NE(std::find(qvi.begin(), qvi.end(), "MX=" + std::to_string(mx)), qvi.end());
  const auto keys = Section("mill.QMTS", "--- KEYS ---");
  // CC is written to KEYS, not QVI, because it is a local setting; no line anywhere carries PW1
  // although it was marked.
  EXPECT_NE(std::find(keys.begin(), keys.end(), "CC=3"), keys.end()) << "the local settings go to KEYS";
  for (const std::string& l : Lines("mill.QMTS")) EXPECT_NE(l.rfind("PW1=", 0), 0u) << l;
  EXPECT_EQ(Section("mill.QMTS", "--- QVW ---"), std::vector<std::string>{"WLEN1=1234"});
  const std::string macros = Read("QUORVEX.MAC");
  ASSERT_FALSE(macros.empty());
  EXPECT_EQ(Section("mill.QMTS", "--- MAC ---"), SplitLines(macros));
  // SYS lists the selected signals ordered by line number, with the port as three hex digits and
  // an h. I7 sits on port 0, so all of its numbers are written as zeros.
  EXPECT_EQ(Section("mill.QMTS", "--- SYS ---"),
            (std::vector<std::string>{"I7=000h,0,0", "I12=005h,3,1", "Q213=379h,2,0"}))
      << "by line number, an unwired line with zeros";
  EXPECT_EQ(savedMessages, 1);

  // The machine it is laid over.
  V(P::MX) = 100;
  // The target machine differs in every marked value. It has PW1 55, I12 and Q213 unwired, Q218 on
  // port 379h bit 2, and macros of its own.
  V(P::WLEN1) = 1;
  V(P::CC) = 9;
  V(P::PW1) = 55;
  Input(0, "I12 Start", 12) = {"I12 Start", 12, 0, 0, 0, 0, 0, 0};
  Output(0, "Q213 Spindel", 213) = {"Q213 Spindel", 213, 0, 0, 0, 0, 0, 0};
  Output(1, "Q218 Kuehlung", 218) = {"Q218 Kuehlung", 218, 0x379, 2, 1, 0, 0, 0};
  Write("QUORVEX.MAC", "M1 other\r\n");
  std::string text = Read("mill.QMTS");
  // Three lines are slipped into the QVI section: an unknown key, a non-numeric MX and a password
  // line. The first two are logged as rejected, and none of them changes a value.
  text.insert(text.find("--- QVW ---"), "NOSUCHKEY=1\nMX=abc\nPW1=1\n");
  Write("crafted.QMTS", text);
  window.JobLoaded = 1;
  LoadMachineSetupFile(dir_ + "crafted.QMTS");
  EXPECT_EQ(ProfileLoadFailed, 0);
  EXPECT_TRUE(errors.empty());
  // The template name and file come from the header lines. MX takes the saved maximum and WLEN1
  // takes 1234, while CC stays unmarked.
  EXPECT_EQ(window.TemplateName, "mill");
  EXPECT_EQ(pages.TemplateFile, "/x/TEMPLATE/mill.Template");
  EXPECT_EQ(V(P::MX), mx);
  EXPECT_EQ(V(P::WLEN1), 1234);
  EXPECT_EQ(V(P::CC), 9) << "a machine-local key keeps its value";
  EXPECT_EQ(ParamTable[P::CC].selective, 0);
  EXPECT_EQ(V(P::PW1), 55) << "a profile never sets a password";
  EXPECT_EQ(ParamTable[P::MX].selective, 1);
  EXPECT_TRUE(Logged("Profile-Parameter nigefu NOSUCHKEY=1"));
  EXPECT_TRUE(Logged("Profile-Parameter nigefu MX=abc"));
  // I12 takes port 5 bit 3, stays marked and is flagged to be sent. Q218 is flagged to be sent as
  // well, because its port changed.
  EXPECT_EQ(pages.InputAssignments[0].port, 5);
  EXPECT_EQ(pages.InputAssignments[0].bit, 3);
  EXPECT_EQ(pages.InputAssignments[0].profileSelected, 1);
  EXPECT_EQ(pages.InputAssignments[0].sendPending, 1);
  EXPECT_EQ(pages.OutputAssignments[0].port, 0x379);
  EXPECT_EQ(pages.OutputAssignments[1].port, 0) << "the Q line freed the other output on port 379h, bit 2";
  EXPECT_EQ(pages.OutputAssignments[1].sendPending, 1);
  // The macros are replaced, with a .1st copy of the machine's own. Both change flags are set, and
  // the selective load pushes command 3 where the full load pushed 4.
  EXPECT_EQ(Read("QUORVEX.MAC"), macros);
  EXPECT_EQ(Read("QUORVEX.MAC.1st"), "M1 other\r\n");
  EXPECT_EQ(SignalsChanged, 1);
  EXPECT_EQ(ParamsChanged, 1);
  EXPECT_EQ(CurrentZustand, ZsCommand);
  EXPECT_EQ(CommandOp, 3);
}

TEST_F(SetupFileTest, TheSelectiveKeySectionIsMergedIntoTheKeyFile) {
  // A selective KEYS section is merged line by line: B=20 replaces B=2 in place, and Z=9, which
  // matches no line, is logged and not added. The old file is kept both as .2 and as .1st.
  Write("QUORVEX.KEYS", "[SS1]\r\nA=1\r\nB=2\r\nC=3\r\n");
  Write("k.QMTS",
        "SelectiveFile\nk\n\nQuorvex Template File\nUsbCore\nVersion:1\n--- QVI ---\n--- QVW ---\n--- MAC ---\n"
        "--- KEYS ---\nB=20\nZ=9\n--- SYS ---\n--- END ---\n");
  LoadMachineSetupFile(dir_ + "k.QMTS");
  EXPECT_EQ(ProfileLoadFailed, 0) << "an empty SYS section still counts";
  EXPECT_EQ(Read("QUORVEX.KEYS"), "[SS1]\r\nA=1\r\nB=20\r\nC=3\r\n");
  EXPECT_EQ(Read("QUORVEX.KEYS.2"), "[SS1]\r\nA=1\r\nB=2\r\nC=3\r\n");
  EXPECT_EQ(Read("QUORVEX.KEYS.1st"), "[SS1]\r\nA=1\r\nB=2\r\nC=3\r\n");
  EXPECT_TRUE(Logged("Profile key line without match Z=9"));
}

TEST_F(OwnCoreSetupFileTest, TheControllersFilesTravelThroughTheTransfer) {
  // The controller's files are fetched through the transfer into C sections: SYS lines as they
  // are, the one-byte PLO file as two hex digits, the absent AWL file as an empty section plus a
  // log line, and STR without its carriage return. The temporary QUORVEX.CCC is gone afterwards.
  peer.SetFile("VELKOR.SYS", "AA=5\r\nBB=1\r\n");
  peer.SetFile("VELKOR.PLO", std::string("\x3A", 1));
  peer.RemoveFile("VELKOR.AWL");
  peer.SetFile("VELKOR.STR", "s1\r");
  window.ProfileSaveKind = 0;
  SaveMachineSetupFile(dir_ + "own", false);
  ASSERT_TRUE(Exists("own.QVMS"));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(Section("own.QVMS", "--- CSYS ---"), (std::vector<std::string>{"AA=5", "BB=1"}));
  EXPECT_EQ(Section("own.QVMS", "--- CPLO ---"), std::vector<std::string>{"3A"});
  EXPECT_TRUE(Section("own.QVMS", "--- CAWL ---").empty()) << "a file the controller lacks leaves its section empty";
  EXPECT_TRUE(Logged("VELKOR.AWL nicht vorhanden"));
  EXPECT_EQ(Section("own.QVMS", "--- CSTR ---"), std::vector<std::string>{"s1"});
  EXPECT_FALSE(Exists("QUORVEX.CCC"));

  // Loading sends them back: AA kept at 0, '0' lines left out, an empty section deletes.
  Write("load.QVMS",
        "Quorvex Machine Setup File\nOwnCore\nVersion:1\n--- QVI ---\nMX=3\n--- CSYS ---\nAA=5\n0skip\nBB=2\n"
        "--- CPLO ---\n--- CAWL ---\nU E1\n0x\n--- CSTR ---\nt\n--- END ---\n");
  // On loading, AA is written as 0 and lines starting with '0' are left out. The empty CPLO
  // section deletes the controller's PLO, AWL and SYS lines end in CR LF, and STR ends in a bare
  // CR.
  peer.SetFile("VELKOR.PLO", "keep?");
  LoadMachineSetupFile(dir_ + "load.QVMS");
  EXPECT_EQ(ProfileLoadFailed, 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(peer.File("VELKOR.SYS"), "AA=0\r\nBB=2\r\n");
  EXPECT_FALSE(peer.HasFile("VELKOR.PLO"));
  EXPECT_EQ(peer.File("VELKOR.AWL"), "U E1\r\n");
  EXPECT_EQ(peer.File("VELKOR.STR"), "t\r");
  EXPECT_EQ(Read("QUORVEX.QVI"), "MX=3\r\n");
  EXPECT_TRUE(Logged("VELKOR.PLO gelöscht"));
  EXPECT_FALSE(Exists("QUORVEX.CCC"));
}

TEST_F(OwnCoreSetupFileTest, AFailedTransferGives56AndChangesNoLocalFile) {
  Write("QUORVEX.QVI", "MX=7\r\n");
  Write("load.QVMS", "Quorvex Machine Setup File\nOwnCore\nVersion:1\n--- QVI ---\nMX=3\n--- CSYS ---\nBB=2\n--- END ---\n");
  // Refusing 100 blocks makes the upload fail: one error 56, and QVI keeps MX 7 with no .1st copy.
  peer.NakBlocks(100);
  LoadMachineSetupFile(dir_ + "load.QVMS");
  EXPECT_EQ(errors, std::vector<int32_t>{56});
  EXPECT_EQ(ProfileLoadFailed, 1);
  EXPECT_EQ(Read("QUORVEX.QVI"), "MX=7\r\n");
  EXPECT_FALSE(Exists("QUORVEX.QVI.1st"));

  // A failed fetch while saving: error 56 and no file.
  errors.clear();
  peer.NakBlocks(0);
  // During a save, 1000 wrong checksums make the fetch fail: one error 56 and no profile file.
  peer.WrongSums(1000);
  SaveMachineSetupFile(dir_ + "own.QVMS", false);
  EXPECT_EQ(errors, std::vector<int32_t>{56});
  EXPECT_FALSE(Exists("own.QVMS"));
}

// For a controller with its own core, the selective signal lines go to CSYS in table order (I12
// before I7), with the ports in lowercase hex and no leading zeros.
TEST_F(OwnCoreSetupFileTest, TheSelectiveSignalLinesOfAnOwnCoreGoToCsysInTableOrder) {
  MarkAllProfileItems(false);
  Input(0, "I12 Start", 12) = {"I12 Start", 12, 0x379, 3, 0, 0, 0, 1};
  Input(1, "I7  Stop", 7) = {"I7  Stop", 7, 0x1a, 4, 1, 0, 0, 1};
  Output(0, "Q213 Spindel", 213) = {"Q213 Spindel", 213, 0x37a, 2, 0, 0, 0, 1};
  window.ProfileSaveKind = 1;
  SaveMachineSetupFile(dir_ + "s", false);
  ASSERT_TRUE(Exists("s.QVMTS"));
  EXPECT_EQ(Section("s.QVMTS", "--- CSYS ---"),
            (std::vector<std::string>{"I12=379h,3,0", "I7=1ah,4,1", "Q213=37ah,2,0"}));

  // Read back: a Q line is found by its name alone and takes the line number too.
  Output(0, "Q213 Spindel", 200) = {"Q213 Spindel", 200, 0, 0, 0, 0, 0, 0};
  LoadMachineSetupFile(dir_ + "s.QVMTS");
  EXPECT_EQ(ProfileLoadFailed, 0);
  EXPECT_EQ(pages.OutputAssignments[0].line, 213);
  EXPECT_EQ(pages.OutputAssignments[0].port, 0x37a);
}

}  // namespace
