// The Parameter menu's profile commands and the profile button against a program folder of
// their own, every dialog answered.
#include <QCheckBox>
#include <QFileDialog>
#include <ctime>
#include <deque>
#include <functional>

#include <QDir>

#include "app/QuestionBox.h"
#include "tests/app/BoxTestSupport.h"
#include "app/WorkOffsets.h"
#include "components/SpeedButton.h"
#include "settings/ProfilSelect.h"
#include "settings/Profilform.h"
#include "settings/UserLevels.h"
#include "tests/settings/MachineSetupFileFixture.h"
#include "ui/aux/FileOpenDialog.h"
#include "ui/aux/FileSaveDialog.h"
#include "ui/touch/SaveTimeStamp.h"

namespace {

// Fixture over SetupFileTest. It gives the program folder its own PROFILE and TEMPLATE folders and
// sends every modal dialog through Route, which records what each dialog offered and answers it
// from chosen, saveFirst and selectPart.
class ProfileCommands : public SetupFileTest {
 protected:
  void SetUp() override {
    SetupFileTest::SetUp();
    ProfileDir = dir_ + "PROFILE/";
    TemplateDir = dir_ + "TEMPLATE/";
    // mkdir -p also succeeds when a folder already exists. Because this is an ASSERT, a failed
    // mkdir ends SetUp before any test body runs.
    ASSERT_EQ(std::system(("mkdir -p " + ProfileDir + " " + TemplateDir).c_str()), 0);
    // Text 1/132 is the prefix of the status bar's profile panel. The loading test expects
    // "Profil: " followed by the profile name.
    SetText(1, 132, "Profil:");
    // From here on every modal dialog the commands open reaches Route instead of waiting for a
    // user.
    SetModalAnswerer([this](QDialog* d) { return Route(d); });
  }

  // Each dialog kind goes to its own answer; the rest to the fixture's.
  int Route(QDialog* d) {
    // A question box records its kind. Kind 22 is confirmed with B1 only when saveFirst is set;
    // every other question is refused with B2. The loading test relies on this: it sees kind 22
    // while parameters are unsaved and expects ParamsModified to stay 1.
    if (auto* q = qobject_cast<TFrage*>(d)) {
      asked.push_back(q->Kind);
      if (q->Kind == 22 && saveFirst) q->B1FrageClick(); else q->B2FrageClick();
      return q->result();
    }
    // The program's own save dialog. Its proposal and kind are read from the window before it
    // answers. An empty chosen returns 0, which counts as a cancel and writes nothing.
    if (d == FSave) {
      proposals.push_back(window.ProposedSaveName.toStdString());
      saveKinds.push_back(window.SaveDialogKind);
      if (chosen.empty()) return 0;
      window.SaveDialogFile = QString::fromStdString(chosen);
      window.OpenDialogResult = 1;
      return 1;
    }
    // The own open dialog always answers with chosen, even when chosen is empty.
    if (d == FOpen) {
      openKinds.push_back(window.OpenDialogKind);
      window.OpenDialogFile = QString::fromStdString(chosen);
      window.OpenDialogResult = 1;
      return 1;
    }
    // The system file dialog. Its filters and default suffix are kept so the tests can check them.
    if (auto* f = qobject_cast<QFileDialog*>(d)) {
      filters = f->nameFilters();
      suffix = f->defaultSuffix().toStdString();
      // The dialog shows the proposal with its default suffix.
      proposals.push_back(f->selectedFiles().value(0).section('/', -1).section('.', 0, 0).toStdString());
      // An empty chosen rejects the dialog. Otherwise the typed path is selected and the dialog is
      // accepted.
      if (chosen.empty()) return QDialog::Rejected;
      f->selectFile(QString::fromStdString(chosen));
      return QDialog::Accepted;
    }
    // Each part selection is counted. With no selectPart it is cancelled with 0. Otherwise
    // selectPart ticks its boxes and B1 confirms them.
    if (auto* s = qobject_cast<TFProfilSelect*>(d)) {
      ++partSelections;
      if (!selectPart) return 0;
      selectPart(*s);
      s->B1FrageClick();
      return 1;
    }
    // The profile list is only counted and closed with 0, so the button test sees whether it was
    // opened.
    if (qobject_cast<TProfilform*>(d)) {
      ++profileForms;
      return 0;
    }
    // Every other dialog falls through to the base fixture's answer.
    return Answer(d);
  }

  std::string TemplateText(const std::string& name) const { return qvtest::ReadFile(TemplateDir + name); }

  // The path that every file dialog answers with. Empty means cancel for both save dialogs and for
  // the system dialog.
  std::string chosen;
  bool saveFirst = false;
  std::function<void(TFProfilSelect&)> selectPart;
  // One entry per question asked, per own save dialog and per own open dialog, in the order they
  // were shown.
  std::vector<int32_t> asked, saveKinds, openKinds;
  std::vector<std::string> proposals;
  QStringList filters;
  std::string suffix;
  int partSelections = 0, profileForms = 0;
};

// The date-time proposal of a save made now (a minute may turn over while it runs).
bool ProposedNow(const std::string& proposal, const std::string& before) {
  // before is taken just ahead of the command. A stamp taken afterwards covers a minute turning
  // over while the save runs.
  return proposal == before || proposal == SaveTimeStampNow();
}

TEST_F(ProfileCommands, AFullSaveProposesTheTimeAndWritesTheVariantsExtensionWithEitherDialog) {
  struct Case {
    int windowsDialog;
    const char* typed;
    const char* written;
  };
  // The USB-core variant writes the short form, whatever the dialog offered.
  const Case cases[] = {{0, "own", "own.QMS"}, {1, "sys.QVMS", "sys.QMS"}};
  // Case 0 goes through the own dialog and typed "own" gets ".QMS". Case 1 goes through the system
  // dialog, and "sys.QVMS" is still written as "sys.QMS".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.windowsDialog);
    V(P::WINDIALOG) = c.windowsDialog;
    ParamsModified = 1;
    // Kind 2 going in and 0 expected afterwards shows that a full save resets the save kind.
    window.ProfileSaveKind = 2;
    chosen = ProfileDir + c.typed;
    proposals.clear();
    const std::string before = SaveTimeStampNow();
    window.MaschineSichernClick();
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_TRUE(ProposedNow(proposals[0], before)) << proposals[0];
    EXPECT_EQ(proposals[0].size(), 13u);
    EXPECT_EQ(window.ProfileSaveKind, 0);
    EXPECT_EQ(ParamsModified, 0) << "the changed parameters were saved first";
    EXPECT_TRUE(FileReadable(ProfileDir + c.written));
    // The profile name is the written file name up to its first dot, for example "sys.QMS" gives
    // "sys".
    EXPECT_EQ(window.ProfileName.toStdString(), std::string(c.written).substr(0, std::string(c.written).find('.')));
  }
  // There is only one kind because only case 0 passes through the own save dialog. The filter and
  // suffix come from case 1's system dialog.
  EXPECT_EQ(saveKinds, (std::vector<int32_t>{2}));
  EXPECT_EQ(filters, QStringList{"Profil (*.QVMS *.QMS)"});
  EXPECT_EQ(suffix, "QVMS");
  // A cancelled dialog writes nothing.
  chosen.clear();
  // A known name, so the test can see that a cancelled save leaves it alone.
  window.ProfileName = "kept";
  window.MaschineSichernClick();
  EXPECT_EQ(window.ProfileName, "kept");
}

TEST_F(ProfileCommands, ASelectiveSaveAsksThePartsFirstAndProposesTheTemplateForTheSelectiveKind) {
  // Only the first line of the two-line template name becomes the proposal "Fraese".
  window.TemplateName = "Fraese\nzweite Zeile";
  SetText(1, 134, "Selektiv ");
  // Cancelled part selection: no file dialog at all.
  selectPart = nullptr;
  // With selectPart empty the part selection returns 0, and the command stops before any file
  // dialog.
  window.MaschineLadenSelektivClick();
  EXPECT_EQ(partSelections, 1);
  EXPECT_TRUE(proposals.empty());

  V(P::WINDIALOG) = 1;
  selectPart = [](TFProfilSelect& s) { s.cbSelectiveProfile->setChecked(true); };
  MarkAllProfileItems(true);
  chosen = ProfileDir + "typed";  // no extension typed
  window.MaschineLadenSelektivClick();
  ASSERT_EQ(proposals.size(), 1u);
  EXPECT_EQ(proposals[0], "Fraese");
  EXPECT_EQ(filters, QStringList{"Selektiv (*.QVMTS *.QMTS)"});
  // The system dialog's default suffix, recorded exactly as the dialog reports it.
  EXPECT_EQ(suffix, "QVMSS");
  EXPECT_TRUE(FileReadable(ProfileDir + "typed.QMTS")) << "the writer gives the selective kind its extension";
  EXPECT_EQ(Lines("PROFILE/typed.QMTS").at(0), "SelectiveFile");
  // After a selective save the template name becomes the saved file's stem.
  EXPECT_EQ(window.TemplateName, "typed");

  // Everything, through the own dialog: the date-time proposal, dialog kind 3.
  V(P::WINDIALOG) = 0;
  // With everything ticked, the save is a full one: the own dialog is used with kind 3 and the
  // proposal is the date-time stamp.
  selectPart = [](TFProfilSelect& s) { s.cbAlles->setChecked(true); };
  chosen = ProfileDir + "alles";
  const std::string before = SaveTimeStampNow();
  window.MaschineLadenSelektivClick();
  ASSERT_EQ(proposals.size(), 2u);
  EXPECT_TRUE(ProposedNow(proposals[1], before));
  // Only kind 3 appears, because the earlier selective save went through the system dialog.
  EXPECT_EQ(saveKinds, (std::vector<int32_t>{3}));
  EXPECT_TRUE(FileReadable(ProfileDir + "alles.QMS"));
  EXPECT_TRUE(window.TemplateName.isEmpty()) << "a full profile has no template";
}

TEST_F(ProfileCommands, LoadingShowsTheProfileKeepsPwakAndWritesATemplateOnlyForASelectiveOne) {
  V(P::USEMULTIPLE0) = 0;
  V(P::PWAK) = 0;
  window.ProfileSaveKind = 0;
  // Saved with PWAK 0 and no work offsets. The loop later sets PWAK to 1 to show that loading
  // keeps the window's value.
  SaveMachineSetupFile(ProfileDir + "full.QMS", false);
  MarkAllProfileItems(true);
  window.ProfileSaveKind = 2;
  // The name of the template that loading a selective file writes. Saving sel.QMTS here must not
  // create that template yet.
  pages.TemplateFile = QString::fromStdString(TemplateDir + "Fraese.Template");
  SaveMachineSetupFile(ProfileDir + "sel.QMTS", false);
  ASSERT_TRUE(FileReadable(ProfileDir + "sel.QMTS"));
  qvtest::BackToIdle();

  // The full file comes first, so the template is still absent when it is checked. Only the second
  // pass, sel, may create it.
  for (const char* name : {"full.QMS", "sel.QMTS"}) {
    SCOPED_TRACE(name);
    V(P::PWAK) = 1;
    V(P::MATINST) = 0;
    ParamsModified = 1;
    saveFirst = false;
    asked.clear();
    ProfileModified = 1;
    // Both files were saved with USEMULTIPLE0 0, so this caption must survive the load.
    window.bMultipleZero->SetCaption("G57");
    chosen = ProfileDir + name;
    window.MaschineLadenClick();
    qvtest::BackToIdle();
    // Kind 22 is asked because ParamsModified is 1. It is refused, which is why ParamsModified
    // stays 1 below.
    EXPECT_EQ(asked, (std::vector<int32_t>{22}));
    EXPECT_EQ(openKinds.back(), 3);
    EXPECT_EQ(V(P::PWAK), 1) << "the window's own PWAK is kept";
    EXPECT_EQ(ParamsModified, 1);
    EXPECT_EQ(ProfileModified, 0);
    const std::string stem = std::string(name).substr(0, std::string(name).find('.'));
    std::string opened;
    RegReadValue(RegValueId::LastOpenedProfile, nullptr, nullptr, &opened);
    // The stored last-opened name carries the stem followed by eight spaces, and the status panel
    // shows the same padded text.
    EXPECT_EQ(opened, stem + "        ");
    EXPECT_EQ(window.ProfileName.toStdString(), stem);
    EXPECT_EQ(window.FileStatusBarPanels[1]->text().toStdString(), "Profil: " + stem + "        ");
    EXPECT_EQ(window.bMultipleZero->Caption(), "G57") << "without work offsets the buttons stay";
    EXPECT_EQ(FileReadable(TemplateDir + "Fraese.Template"), stem == "sel");
  }
  // Only the selective load wrote the template: the header lines and bare keys.
  const std::vector<std::string> sel = Lines("PROFILE/sel.QMTS");
  const std::vector<std::string> tmpl = SplitLines(TemplateText("Fraese.Template"));
  ASSERT_GE(tmpl.size(), 4u);
  EXPECT_EQ(tmpl[0], "Quorvex Template File");
  EXPECT_EQ(tmpl[1], sel.at(4));
  EXPECT_EQ(tmpl[2], sel.at(5));
  for (size_t i = 3; i < tmpl.size(); ++i) EXPECT_EQ(tmpl[i].find('='), std::string::npos) << tmpl[i];
  EXPECT_NE(std::find(tmpl.begin(), tmpl.end(), "MX"), tmpl.end());
}

TEST_F(ProfileCommands, TheTemplateOfASelectiveFileMarksItsMacrosAndRefusesNamesOutsideItsFolder) {
  // Six header lines. The template keeps only the fifth and sixth, Header5 and Header6.
  const std::string head = "SelectiveFile\r\nUsbCore\r\nVersion:1\r\nline4\r\nHeader5\r\nHeader6\r\n";
  struct Case {
    const char* body;
    std::vector<std::string> lines;
  };
  const std::string longKey(200, 'K');
  const std::string longLine = "--- QVI ---\r\n" + longKey + "=1\r\n";
  // Case one: QVI and KEYS entries keep only their keys, and a MAC section with content becomes
  // "true". Case two: an empty MAC section becomes "false" and QVW lines are copied as they stand.
  // Case three: a 200-character key is kept whole.
  const Case cases[] = {
      {"--- QVI ---\r\nMX=1111\r\nSP=2\r\n--- MAC ---\r\n[M1]\r\nG0 X0\r\n--- KEYS ---\r\n[SS1]=x\r\nstart=1\r\n--- QVW ---\r\n",
       {"--- QVI ---", "MX", "SP", "--- MAC ---", "true", "[SS1]", "start", "--- QVW ---"}},
      {"--- MAC ---\r\n--- QVW ---\r\nplain line\r\n", {"--- MAC ---", "false", "--- QVW ---", "plain line"}},
      {longLine.c_str(), {"--- QVI ---", longKey}},
  };
  // The folder part of the name is dropped, so the template lands in TemplateDir as
  // Vorlage.Template.
  pages.TemplateFile = "/elsewhere/Vorlage.Template";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Write("in.QMTS", head + c.body);
    window.WriteProfileTemplate(QString::fromStdString(dir_ + "in.QMTS"));
    std::vector<std::string> expected = {"Quorvex Template File", "Header5", "Header6"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(SplitLines(TemplateText("Vorlage.Template")), expected);
  }
  // Not a selective file: its template goes.
  Write("in.QMTS", "Quorvex Machine Setup File\r\n");
  // A file whose first line is not the selective one deletes the template written by the cases
  // above.
  window.WriteProfileTemplate(QString::fromStdString(dir_ + "in.QMTS"));
  EXPECT_FALSE(FileReadable(TemplateDir + "Vorlage.Template"));
  // Names that would leave the template folder, or name nothing, write nothing.
  Write("in.QMTS", head + "--- QVI ---\r\nMX=1\r\n");
  for (const char* bad : {"", "/x/..", "..", "C:\\\\tmpl\\\\..", "..Template"}) {
    SCOPED_TRACE(bad);
    pages.TemplateFile = bad;
    window.WriteProfileTemplate(QString::fromStdString(dir_ + "in.QMTS"));
  }
  // Not even a hidden file is left in TemplateDir. The next check also shows that "..Template" did
  // not write ".Template" one folder up.
  EXPECT_EQ(QDir(QString::fromStdString(TemplateDir)).entryList(QDir::Files | QDir::Hidden), QStringList());
  EXPECT_FALSE(FileReadable(dir_ + ".Template"));
  // A Windows path names its file by the part after the last backslash.
  pages.TemplateFile = "C:\\tmpl\\Win.Template";
  window.WriteProfileTemplate(QString::fromStdString(dir_ + "in.QMTS"));
  EXPECT_TRUE(FileReadable(TemplateDir + "Win.Template"));
  // A full profile writes none, in either form.
  pages.TemplateFile = "Full.Template";
  // Each of these files carries the selective header, yet none writes a template, so these
  // extensions alone rule them out.
  for (const char* full : {"f.QVMS", "f.QMS", "f.QVMSS"}) {
    Write(full, head);
    window.WriteProfileTemplate(QString::fromStdString(dir_ + full));
  }
  EXPECT_FALSE(FileReadable(TemplateDir + "Full.Template"));
}

TEST_F(ProfileCommands, LoadingWithWorkOffsetsMakesTheActiveOffsetTheZeroPoint) {
  V(P::USEMULTIPLE0) = 1;
  V(P::NULLC) = 2;  // the offset in use travels with the profile
  ActiveWorkOffset = 2;
  window.ProfileSaveKind = 0;
  SaveMachineSetupFile(ProfileDir + "wo.QMS", false);
  qvtest::BackToIdle();
  // System dialogs are used. The open filter offers three entries, and the first lists all four
  // profile extensions.
  V(P::WINDIALOG) = 1;
  ParamsModified = 0;
  chosen = ProfileDir + "wo.QMS";
  window.MaschineLadenClick();
  qvtest::BackToIdle();
  EXPECT_TRUE(asked.empty()) << "no unsaved parameters, no question";
  EXPECT_EQ(filters.size(), 3);
  EXPECT_TRUE(filters.value(0).endsWith("(*.QVMS *.QMS *.QVMTS *.QMTS)"));
  EXPECT_EQ(window.bMultipleZero->Caption(), "G56");
  EXPECT_TRUE(Logged("Nullpunkt-Button G56"));
  // The loaded offset becomes the zero point: ActiveZeroX takes UX, and UX is marked dirty.
  EXPECT_EQ(ActiveZeroX, V(P::UX));
  EXPECT_EQ(ParamTable[P::UX].dirty, 1);
}

TEST_F(ProfileCommands, TheProfileButtonRefusesAtTheOperatorLevelAndElseOpensTheProfileList) {
  // User levels are on and the level is 0. The button asks question 37 and opens no profile list.
  UserLevelsOn = 1;
  CurrentUserLevel = 0;
  window.ProfilBtnClick();
  EXPECT_EQ(asked, (std::vector<int32_t>{37}));
  EXPECT_EQ(profileForms, 0);
  // At level 2 the list opens once, is freed afterwards, leaves MATINST at 2 and keeps PWAK at 1.
  CurrentUserLevel = 2;
  V(P::PWAK) = 1;
  window.ProfilBtnClick();
  EXPECT_EQ(profileForms, 1);
  EXPECT_EQ(Profilform, nullptr) << "the dialog is freed";
  EXPECT_EQ(V(P::MATINST), 2);
  EXPECT_EQ(V(P::PWAK), 1);
  // With the system dialogs the button is the load command.
  V(P::WINDIALOG) = 1;
  chosen.clear();
  // With system dialogs no list opens. The load dialog appears with its three filters and is
  // rejected because chosen is empty.
  window.ProfilBtnClick();
  EXPECT_EQ(profileForms, 1);
  EXPECT_EQ(filters.size(), 3);
}

}  // namespace
