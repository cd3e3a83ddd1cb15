/*
 * Drives the TFProfilSelect dialog against a TEMPLATE folder made in the fixture's directory.
 * FormShow ticks and enables its three boxes according to window.TemplateName and whether
 * templates exist. B1FrageClick stores the choice in window.ProfileSaveKind and
 * window.SelectiveSaveConfirmed. Choosing a template or none marks or clears the profile marks of
 * every parameter, every input and output assignment, and the macros.
 */
#include "settings/ProfilSelect.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QListWidget>

#include "tests/settings/MachineSetupFileFixture.h"

namespace {

class ProfilSelectTest : public SetupFileTest {
 protected:
  // Each test gets an empty TEMPLATE folder under the fixture's directory, which is passed to the
  // form by SetTemplateFolder.
  void SetUp() override {
    SetupFileTest::SetUp();
    templates_ = QString::fromStdString(dir_ + "TEMPLATE");
    QDir().mkpath(templates_);
  }
  void Template(const char* name) const { qvtest::WriteFile(templates_.toStdString() + "/" + name, "x\n"); }
  // True only when every parameter's selective flag, every input and output assignment's
  // profileSelected flag, and MacrosSelected all equal mark.
  static bool AllMarked(uint8_t mark) {
    for (int n = 0; n < kParamCount; ++n)
      if (ParamTable[n].selective != mark) return false;
    for (const SignalAssignment& a : PagesDlg->InputAssignments)
      if (a.profileSelected != mark) return false;
    for (const SignalAssignment& a : PagesDlg->OutputAssignments)
      if (a.profileSelected != mark) return false;
    return MacrosSelected == mark;
  }
  QString templates_;
};

// A profile in use with templates present ticks the selective box. With no profile in use, the
// template box is ticked and the selective box is disabled. With no templates either, the all box
// is ticked and the others are disabled. The template list is enabled only while the template box
// is ticked.
TEST_F(ProfilSelectTest, TheShowingPreselectsBySelectiveProfileAndTemplates) {
  struct Case {
    const char* inUse;
    bool templates;
    bool alles, vorlagen, selective;
    bool vorlagenEnabled, selectiveEnabled;
  };
  const Case cases[] = {
      {"MILL", true, false, false, true, true, true},
      {"", true, false, true, false, true, false},
      {"", false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inUse) + (c.templates ? " with templates" : ""));
    // The folder is emptied for each case, so templates from an earlier case do not count.
    QDir(templates_).removeRecursively();
    QDir().mkpath(templates_);
    if (c.templates) Template("mill.Template");
    window.TemplateName = c.inUse;
    LoadShippedTexts();
    TFProfilSelect form(nullptr);
    form.SetTemplateFolder(templates_);
    form.FormShow();
    EXPECT_EQ(form.cbAlles->isChecked(), c.alles);
    EXPECT_EQ(form.cbVorlagen->isChecked(), c.vorlagen);
    EXPECT_EQ(form.cbSelectiveProfile->isChecked(), c.selective);
    EXPECT_EQ(form.cbVorlagen->isEnabled(), c.vorlagenEnabled);
    EXPECT_EQ(form.cbSelectiveProfile->isEnabled(), c.selectiveEnabled);
    EXPECT_EQ(form.FileListBoxVorlagen->isEnabled(), c.vorlagen);
    if (c.selective) {
      EXPECT_TRUE(form.cbSelectiveProfile->text().endsWith(" MILL"));
      // The selective case is shown and grabbed to an image file in the test artifacts folder. OK
      // then records ProfileSaveKind 2, the confirmation and the acceptance.
      form.show();
      const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
      QDir().mkpath(dir);
      EXPECT_TRUE(form.grab().toImage().save(dir + "/profile-select-dialog.png"));
      form.B1FrageClick();
      EXPECT_EQ(window.ProfileSaveKind, 2);
      EXPECT_EQ(window.SelectiveSaveConfirmed, 1);
      EXPECT_EQ(form.result(), QDialog::Accepted);
    }
  }
}

TEST_F(ProfilSelectTest, ATemplateSelectsEverythingAndNoChosenTemplateClearsEveryMark) {
  Template("mill.Template");
  Template("lathe.TEMPLATE");
  window.TemplateName.clear();
  {
    MarkAllProfileItems(false);
    TFProfilSelect form(nullptr);
    form.SetTemplateFolder(templates_);
    form.FormShow();
    // Row 1 is expected to be mill.Template, so lathe.TEMPLATE is listed before it. OK saves with
    // kind 1, takes that file as pages.TemplateFile and marks every item.
    form.FileListBoxVorlagen->setCurrentRow(1);
    form.B1FrageClick();
    EXPECT_EQ(window.ProfileSaveKind, 1);
    EXPECT_EQ(pages.TemplateFile, templates_ + "/mill.Template");
    EXPECT_TRUE(AllMarked(1));
  }
  {
    // With no template chosen, OK still saves with kind 1 but clears every mark set by the first
    // form.
    TFProfilSelect form(nullptr);
    form.SetTemplateFolder(templates_);
    form.FormShow();
    form.B1FrageClick();
    EXPECT_EQ(window.ProfileSaveKind, 1);
    EXPECT_TRUE(AllMarked(0));
  }
}

TEST_F(ProfilSelectTest, TheBoxesAreOneChoiceAndOkNeedsOneOfThem) {
  Template("mill.Template");
  window.TemplateName.clear();
  TFProfilSelect form(nullptr);
  form.SetTemplateFolder(templates_);
  form.FormShow();
  // Ticking the all box unticks the template box and disables the list.
  form.cbAlles->setChecked(true);
  EXPECT_FALSE(form.cbVorlagen->isChecked());
  EXPECT_FALSE(form.FileListBoxVorlagen->isEnabled());
  form.cbAlles->setChecked(false);
  // With no box ticked, OK does not accept the form. Key 27, Escape, then rejects it without
  // confirming a selective save.
  form.B1FrageClick();
  EXPECT_NE(form.result(), QDialog::Accepted) << "no box ticked: the form stays";
  uint16_t key = 27;
  form.FormKeyDown(key);
  EXPECT_EQ(window.SelectiveSaveConfirmed, 0);
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

}  // namespace
