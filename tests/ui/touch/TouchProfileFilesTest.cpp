// Profiles, parameter files and recent files from the touch window: the dialog each opens,
// what it proposes, what is written or loaded, and what is refused.
#include <QCheckBox>
#include <QListWidget>
#include <filesystem>
#include <regex>

#include "app/RecentFiles.h"
#include "components/VarEdit.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "operations/CommandSequencer.h"
#include "settings/ProfilSelect.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/aux/FileSaveDialog.h"
#include "ui/aux/RecentFilesDialog.h"
#include "ui/touch/SaveTimeStamp.h"

namespace {

TEST(SaveTimeStamp, ThirteenCharactersOfTheLocalTime) {
  std::tm t{};
  t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 5, t.tm_hour = 9, t.tm_min = 7;
  EXPECT_EQ(SaveTimeStamp(t), "20261205-0907");
  t.tm_min = 8;
  EXPECT_EQ(SaveTimeStamp(t), "20261205-0908");
  t.tm_year = 2000 - 1900, t.tm_mon = 0, t.tm_mday = 31, t.tm_hour = 23, t.tm_min = 59;
  EXPECT_EQ(SaveTimeStamp(t), "20000131-2359");
}

// Each save dialog is answered with the next name of a list (empty: Cancel); the dialog's
// kind and proposal and the questions asked are recorded.
class TouchProfileFiles : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    TouchUiActive = true;
    MakeTouchAtDesignSize();
    folder = qvtest::MakeTempDir("profiles");
    // A controller whose core lies beside the program: the profile carries its file itself.
    ControllerVariant = 3;
    ProfileDir = folder;
    TemplateDir = folder;
  }
  void Answer(std::vector<QString> list) {
    names = std::move(list);
    answers.reset();
    answers = std::make_unique<ModalAnswers>([this](QDialog* d) {
      if (auto* save = qobject_cast<TFSave*>(d)) {
        kinds.push_back(save->Kind);
        proposals.push_back(save->vSaveName->text());
        const QString name = names.empty() ? QString() : names.front();
        if (!names.empty()) names.erase(names.begin());
        if (name.isEmpty()) {
          save->CancelClick();
        } else {
          save->vSaveName->SetInitialWert(name);
          save->OkClick();
        }
      } else if (auto* box = qobject_cast<TFrage*>(d)) {
        asked.push_back(box->Kind);
        box->B1FrageClick();
      } else if (auto* select = qobject_cast<TFProfilSelect*>(d)) {
        QCheckBox* box = selectKind == 2 ? select->cbSelectiveProfile : selectKind == 1 ? select->cbVorlagen : select->cbAlles;
        box->click();
        if (select->FileListBoxVorlagen->count() > 0) select->FileListBoxVorlagen->setCurrentRow(0);
        select->B1FrageClick();
      }
      return 0;
    });
  }
  std::string folder;
  std::vector<QString> names;  // the save dialog's answers, in turn
  std::unique_ptr<ModalAnswers> answers;
  std::vector<int> kinds, asked;
  std::vector<QString> proposals;
  int selectKind = 0;
};

TEST_F(TouchProfileFiles, ProfileSaveProposesTheTimeAndKeepsTheName) {
  ParamsModified = 1;
  Answer({"Mill"});
  touch->bProfilSichernClick();
  EXPECT_EQ(kinds, std::vector<int>{2});
  ASSERT_EQ(proposals.size(), 1u);
  EXPECT_TRUE(std::regex_match(proposals[0].toStdString(), std::regex("20[0-9]{6}-[0-9]{4}")));
  EXPECT_TRUE(protocol.Has("Save parameters"));  // the pending changes went first
  EXPECT_TRUE(protocol.Has("Save machine setting"));
  EXPECT_TRUE(std::filesystem::exists(folder + "Mill.QMS")) << "the extension of the variant";
  EXPECT_EQ(classic->ProfileName, "Mill");
  EXPECT_EQ(ParamsModified, 0);
  // Cancel writes nothing and keeps the name.
  Answer({});
  touch->bProfilSichernClick();
  EXPECT_EQ(classic->ProfileName, "Mill");
}

TEST_F(TouchProfileFiles, SelectiveSaveProposesByTheChoice) {
  qvtest::WriteFile(folder + "Base.TEMPLATE", "X\n");
  struct Case {
    int kind;
    QString proposal;  // empty: the time stamp
    QString templateAfter;
  };
  // A save of everything is a full profile, which forgets the selective profile in use.
  const Case cases[] = {{0, "", ""}, {2, "Router", "Sel2"}, {1, "", "Sel1"}};
  for (const Case& c : cases) {
    classic->TemplateName = "Router\nsecond line";
    selectKind = c.kind;
    proposals.clear();
    Answer({QStringLiteral("Sel%1").arg(c.kind)});
    touch->bProfilSichernSelektivClick();
    ASSERT_EQ(proposals.size(), 1u) << c.kind;
    if (c.proposal.isEmpty())
      EXPECT_EQ(proposals[0].size(), 13) << c.kind;
    else
      EXPECT_EQ(proposals[0], c.proposal);
    EXPECT_EQ(classic->TemplateName, c.templateAfter) << c.kind;
    EXPECT_EQ(kinds.back(), 3);
  }
}

TEST_F(TouchProfileFiles, ParameterSaveAsRefusesTheProtectedFile) {
  const std::string jobs = qvtest::MakeTempDir("jobs");
  std::filesystem::create_directory(jobs + "sub");
  JobFileName = jobs + "PART1.PLT";
  Answer({"part1.qvi", "sub/../PART1.QVI", "PART2.QVI"});
  touch->bParameterSichernAlsClick();
  EXPECT_EQ(asked, (std::vector<int>{15, 15}));
  EXPECT_EQ(proposals.front(), "SavedParameter");
  EXPECT_FALSE(std::filesystem::exists(jobs + "part1.qvi"));
  EXPECT_FALSE(std::filesystem::exists(jobs + "PART1.QVI"));
  EXPECT_TRUE(protocol.Has("Save parameters as"));
  EXPECT_TRUE(protocol.Has(jobs + "PART2.QVI"));
  // Without a job the main parameter file is the protected one; Cancel writes nothing.
  JobFileName.clear();
  asked.clear();
  const std::string mainFile = std::filesystem::path(ExePath).filename().string() + ".QVI";
  Answer({QString::fromStdString(mainFile), ""});
  touch->bParameterSichernAlsClick();
  EXPECT_EQ(asked, std::vector<int>{15});
}

TEST_F(TouchProfileFiles, ParameterLoadChangesTheValueAndKeepsTheView) {
  const std::string file = qvtest::WriteFile(folder + "other.QVI", "TLIFT=4321\r\n");
  ParamTable[P::TLIFT].value = 0;
  touch->cbGrafikClick();
  ModalAnswers pick([&](QDialog* d) {
    if (auto* open = qobject_cast<TOwnFileDialog*>(d)) {
      open->SetFolder(QString::fromStdString(folder));
      open->FileListBox1->setCurrentRow(open->FileRow("other.QVI"));
      open->OkClick();
    }
    return 0;
  });
  touch->bParameterLadenClick();
  EXPECT_TRUE(protocol.Has("Load parameters"));
  EXPECT_EQ(ParamTable[P::TLIFT].value, 4321);
  EXPECT_TRUE(touch->GraphicViewActive());
}

// Only a line chosen in this use of the dialog loads; a missing file is then asked about.
TEST_F(TouchProfileFiles, RecentFilesLoadOnlyAChosenEntry) {
  struct Case {
    int32_t count;
    int row;        // -1: no line selected
    bool ok;        // OK, else Cancel
    bool loaded;
  };
  const Case cases[] = {{0, 0, true, false}, {2, 1, false, false}, {2, -1, true, false}, {2, 1, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    RecentFiles[0] = folder + "none0.plt";
    RecentFiles[1] = folder + "none1.plt";
    RecentFileCount = c.count;
    touch->RecentFileChoice = 0;
    touch->RecentFilePath.clear();
    int dialogs = 0;
    asked.clear();
    ModalAnswers answer([&](QDialog* d) {
      if (auto* recent = qobject_cast<TFormZuletztGeoeffnet*>(d)) {
        ++dialogs;
        if (c.row >= 0) {
          recent->ListBox1->setCurrentRow(c.row);
        } else {
          recent->ListBox1->setCurrentRow(-1);
          recent->ListBox1->clearSelection();
        }
        c.ok ? recent->bOKClick() : recent->bCancelClick();
      } else if (auto* box = qobject_cast<TFrage*>(d)) {
        asked.push_back(box->Kind);
        box->B1FrageClick();
      }
      return 0;
    });
    touch->ImageDateiZuletztGeoeffnetClick();
    EXPECT_EQ(dialogs, c.count > 0 ? 1 : 0);
    EXPECT_EQ(touch->RecentFilePath.toStdString(), c.loaded ? folder + "none1.plt" : "");
    EXPECT_EQ(asked, c.loaded ? std::vector<int>{21} : std::vector<int>{});
  }
  // A choice beyond the list (the list shrank) loads nothing.
  RecentFileCount = 1;
  ModalAnswers outOfRange([&](QDialog* d) {
    if (qobject_cast<TFormZuletztGeoeffnet*>(d)) touch->RecentFileChoice = 5;
    return 0;
  });
  touch->RecentFilePath.clear();
  touch->ImageDateiZuletztGeoeffnetClick();
  EXPECT_TRUE(touch->RecentFilePath.isEmpty());
}

}  // namespace
