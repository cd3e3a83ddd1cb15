/*
 * Drives the profile selection dialog against a scratch PROFILE folder inside the setup-file
 * fixture. Before each test the fixture resets the main window's profile name, the last-opened
 * registry value, the MATINST parameter and the job reload request, so each check measures only
 * what the dialog changed. Profile files are written before each dialog is built, because the list
 * is already filled when the test first reads it. The tests then toggle its radio buttons, press
 * OK or Escape, and read back the window, the registry value, the written QVI file and the error
 * list.
 */
#include "settings/Profilform.h"

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QRadioButton>

#include "job/JobLoadFlags.h"
#include "tests/settings/MachineSetupFileFixture.h"

namespace {

// Collects the entry texts in list order, so the comparisons also check the order in which the
// dialog keeps the files.
QStringList Listed(const TProfilform& form) {
  QStringList names;
  for (int i = 0; i < form.FileListBox1->count(); ++i) names << form.FileListBox1->item(i)->text();
  return names;
}

class ProfilformTest : public SetupFileTest {
 protected:
  void SetUp() override {
    SetupFileTest::SetUp();
    ProfileDir = dir_ + "PROFILE/";
    // The subfolder is created up front so that the empty-folder case lists an existing but empty
    // folder.
    QDir().mkpath(QString::fromStdString(ProfileDir));
    window.ProfileName = "old";
    window.ShowProfileText("old");
    // The stored name is "old" plus eight spaces, and the later checks compare against the same
    // padded form, so the padding is part of the expected value.
    RegWriteValue(RegValueId::LastOpenedProfile, 0, 0, "old        ");
    // Both values start at 0 so the tests can see the dialog set MATINST to 2 and raise the reload
    // request to 1.
    V(P::MATINST) = 0;
    JobReloadRequest = 0;
  }
  void Profile(const std::string& name, const std::string& text) const { qvtest::WriteFile(ProfileDir + name, text); }
  std::string LastOpened() const {
    std::string text;
    RegReadValue(RegValueId::LastOpenedProfile, nullptr, nullptr, &text);
    return text;
  }
};

TEST_F(ProfilformTest, TheListShowsTheProfilesOfTheControllerVariant) {
  // The five files cover both extension pairs, one lower-case extension and one unrelated .TXT
  // file, which must never be listed.
  for (const char* name : {"a.QVMS", "b.QVMTS", "c.QMS", "d.qmts", "e.TXT"}) Profile(name, "x\n");
  struct Case {
    int32_t variant;
    QStringList all, full, selective;
  };
  // Each row gives, for one variant, the list expected with all files shown and after each of the
  // two other buttons is checked; variant 0 keeps only the .QVMS/.QVMTS files and variant 3 only
  // the .QMS/.qmts files.
  const Case cases[] = {
      {0, {"a.QVMS", "b.QVMTS"}, {"a.QVMS"}, {"b.QVMTS"}},
      {3, {"c.QMS", "d.qmts"}, {"c.QMS"}, {"d.qmts"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    // Each row builds its own dialog after setting the variant, so the list reflects that variant
    // from the start.
    ControllerVariant = c.variant;
    TProfilform form(nullptr);
    EXPECT_TRUE(form.rbAllFiles->isChecked());
    EXPECT_EQ(Listed(form), c.all);
    // Calling setChecked alone refills the list; no refresh call comes between the toggle and the
    // check.
    form.rb->setChecked(true);
    EXPECT_EQ(Listed(form), c.full);
    form.RadioButton3->setChecked(true);
    EXPECT_EQ(Listed(form), c.selective);
  }
}

TEST_F(ProfilformTest, OkLoadsTheChosenProfileAndAFailedLoadKeepsTheNameAndPanels) {
  {  // An empty folder: nothing is loaded, but the type selection counts as done.
    TProfilform form(nullptr);
    // FormShow is called directly because the dialog is never shown on screen.
    form.FormShow();
    form.BitBtn1Click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(V(P::MATINST), 2);
    EXPECT_EQ(JobReloadRequest, 0);
    EXPECT_EQ(window.ProfileName, "old");
  }
  // The panel text is captured before any load, so the test can show that the failed load leaves
  // it exactly as it was.
  const QString panel = window.FileStatusBarPanels[1]->text();
  Profile("bad.QMS", "not a profile\n");
  // bad.QMS sorts before good.QMS, so it is the row FormShow selects, and row 1 is the good file.
  Profile("good.QMS", "Quorvex Machine Setup File\nUsbCore\nVersion:1\n--- QVI ---\nMX=5\n--- END ---\n");
  {
    TProfilform form(nullptr);
    form.FormShow();
    EXPECT_EQ(form.FileListBox1->currentItem()->text(), "bad.QMS") << "the first file is chosen";
    form.BitBtn1Click();
    // The failed load records error 54 and still raises the reload request, while the name, the
    // panel and the stored last profile keep their old values.
    EXPECT_EQ(errors, std::vector<int32_t>{54});
    EXPECT_EQ(form.result(), QDialog::Rejected) << "the dialog stays open";
    EXPECT_EQ(window.ProfileName, "old");
    EXPECT_EQ(window.FileStatusBarPanels[1]->text(), panel);
    EXPECT_EQ(LastOpened(), "old        ");
    EXPECT_EQ(JobReloadRequest, 1);

    // Set beforehand so the successful load can be seen clearing it.
    ProfileModified = 1;
    form.FileListBox1->setCurrentRow(1);
    form.BitBtn1Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(window.ProfileName, "good");
    // The panel ends with the name padded like the stored value, so only that suffix is compared.
    EXPECT_TRUE(window.FileStatusBarPanels[1]->text().endsWith(" good        "));
    EXPECT_EQ(LastOpened(), "good        ");
    EXPECT_EQ(ProfileModified, 0);
    // Only the lines between the QVI markers are written out, with CRLF line ends; the header
    // lines are not copied.
    EXPECT_EQ(Read("QUORVEX.QVI"), "MX=5\r\n");
  }
}

TEST_F(ProfilformTest, EscapeCancelsAndTheDialogIsPictured) {
  for (int i = 0; i < 14; ++i) Profile("machine" + std::to_string(10 + i) + ".QMS", "x\n");
  LoadShippedTexts();
  TProfilform form(nullptr);
  form.show();
  // Both handlers run before the grab, so the picture shows the dialog after their effect.
  form.Button1Click();
  form.Button2Click();
  const QImage shot = form.grab().toImage();
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  // QImage::save does not create folders, so the artifacts folder is made first.
  QDir().mkpath(dir);
  EXPECT_TRUE(shot.save(dir + "/profile-dialog.png"));
  // 27 is the Escape key code; FormKeyDown takes the key by reference and sets it to 0 once
  // handled, which the next check reads.
  uint16_t key = 27;
  form.FormKeyDown(key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
