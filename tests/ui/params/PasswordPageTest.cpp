// The user-level switches, the PIN field and the keypads of the password fields, and that the
// entered numbers reach neither the protocol nor the log.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <memory>
#include <string>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "components/VarEdit.h"
#include "core/host/Protocol.h"
#include "platform/Clock.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "settings/UserLevels.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/params/ParamsDialogFixture.h"
#include "tests/ui/manual/ManualDialogInput.h"
#include "ui/params/PagesDlg.h"

namespace {

class PasswordPage : public ParamsDialogFixture {
 protected:
  void SetUp() override {
    ParamsDialogFixture::SetUp();
    dir = qvtest::MakeTempDir("secrets");
    ProtocolFileName = dir + "QUORVEX.PRO";
    SetProtocolBuffer(1);
  }
  bool PageShown() const { return dialog->TabVisible(dialog->Sheet("TSPasswort")); }
  void Click(QWidget* w) {
    qvtest::Mouse(w, QEvent::MouseButtonPress);
    qvtest::Mouse(w, QEvent::MouseButtonRelease);
  }
  // Sets the box so that its handler runs once, whatever state it was in.
  static void Set(QCheckBox* box, bool on) {
    box->blockSignals(true);
    box->setChecked(!on);
    box->blockSignals(false);
    box->setChecked(on);
  }

  std::string dir;
};

// The table expects pwaktiv off to turn the user levels off. pwaktiv on turns them on when DKMPw
// is on or MATINST is 1: row {1, false, true} ends with levels on, while row {0, false, true} ends
// with them off. With MATINST 0 the page is shown exactly when pwaktiv is on. With MATINST 1 it
// keeps its previous state: shown after row 4, and hidden again after row 8.
TEST_F(PasswordPage, ThePasswordBoxSwitchesUserLevelsByThePinQueryMode) {
  struct Step {
    int matinst;
    bool dkmpw, pwaktiv, levelsOn, pageShown;
  };
  // The page starts shown; with MATINST 1 the box never changes it.
  const Step steps[] = {
      {0, true, false, false, false}, {0, true, true, true, true},   {0, false, false, false, false},
      {0, false, true, false, true},  {1, true, false, false, true}, {1, false, true, true, true},
      {1, true, false, false, true},  {0, true, false, false, false}, {1, false, true, true, false},
  };
  Open(false);
  // The page is made visible first, so the MATINST 1 rows that leave it unchanged start from a
  // shown page.
  dialog->SetTabVisible(dialog->Sheet("TSPasswort"), true);
  for (const Step& s : steps) {
    // The three fields print with no separator, so the row {0, true, false} appears in the trace
    // as "010".
    SCOPED_TRACE(testing::Message() << s.matinst << s.dkmpw << s.pwaktiv);
    ParamTable[P::MATINST].value = s.matinst;
    Set(dialog->DKMPw, s.dkmpw);
    // Before pwaktiv is set, DKMPw alone sets the level switch and the pending MP value to its own
    // state.
    EXPECT_EQ(UserLevelsOn, s.dkmpw ? 1 : 0);
    EXPECT_EQ(ParamTable[P::MP].editValue, s.dkmpw ? 1 : 0);
    Set(dialog->pwaktiv, s.pwaktiv);
    EXPECT_EQ(UserLevelsOn, s.levelsOn ? 1 : 0);
    EXPECT_EQ(PageShown(), s.pageShown);
  }
}

// The PIN changes only the pending editValue of PW2; value keeps 11111 until the dialog is
// confirmed. The field also shows its text masked.
TEST_F(PasswordPage, ThePinFieldWritesOnlyThePendingServicePassword) {
  ParamTable[P::PW2].value = ParamTable[P::PW2].editValue = 11111;
  Open(false);
  dialog->vServicePin->SetInitialWert(QVariant(4711));
  EXPECT_EQ(ParamTable[P::PW2].editValue, 4711);
  EXPECT_EQ(ParamTable[P::PW2].value, 11111);
  EXPECT_EQ(dialog->vServicePin->echoMode(), QLineEdit::Password);
}

// With the registry flag at either value, a single click on each password field opens exactly one
// keypad. The flag is written before Open, so the dialog's checkbox picks it up when it shows.
TEST_F(PasswordPage, ASingleClickOpensTheKeypadUnlessTheFieldsOpenItThemselves) {
  for (bool singleClick : {false, true}) {
    SCOPED_TRACE(singleClick);
    RegWriteValue(RegValueId::TastaturPanel, singleClick ? 1 : 0, 0, nullptr);
    Open(false);
    ASSERT_EQ(dialog->cbTastaturPanel->isChecked(), singleClick);
    for (TVarEdit* field : {dialog->vExpertPassWort, dialog->vServicePassWort}) {
      SCOPED_TRACE(field->objectName().toStdString());
      int opened = 0;
      // Each modal form is counted and answered with 0 without being shown, so the click returns
      // at once.
      SetModalAnswerer([&opened](QDialog*) {
        ++opened;
        return 0;
      });
      dialog->show();
      // Passing through TSSonst and back runs the password page's show path. processEvents then
      // lets queued show and layout events finish before the click.
      dialog->ShowSheet(dialog->Sheet("TSSonst"));
      dialog->ShowSheet(dialog->Sheet("TSPasswort"));
      QApplication::processEvents();
      Click(field);
      EXPECT_EQ(opened, 1);
    }
    // The dialog is destroyed before the next registry value, so the next Open starts from a fresh
    // form.
    dialog.reset();
  }
}

// Both switches are turned on and each field is checked, so that BitBtn1Click stores the numbers.
TEST_F(PasswordPage, EnteredPasswordsReachNeitherTheProtocolNorTheLog) {
  LogFileName = dir + "LOG.TXT";
  ParamTable[P::LOG].value = 1;
  Open(false);
  dialog->pwaktiv->setChecked(true);
  dialog->DKMPw->setChecked(true);
  dialog->vExpertPassWort->SetInitialWert(QVariant(73519));
  dialog->CheckParam(dialog->vExpertPassWort);
  dialog->vServicePassWort->SetInitialWert(QVariant(86247));
  dialog->CheckParam(dialog->vServicePassWort);
  dialog->vServicePin->SetInitialWert(QVariant(59384));
  dialog->CheckParam(dialog->vServicePin);
  dialog->BitBtn1Click();
  // The numbers were taken: the test would pass for nothing otherwise.
  EXPECT_EQ(ParamTable[P::PW1].value, 73519);
  // PW2 holds the PIN's number, not the service password's, while MP records that the user levels
  // are on.
  EXPECT_EQ(ParamTable[P::PW2].value, 59384);
  EXPECT_EQ(ParamTable[P::MP].value, 1);
  const std::string written = qvtest::ReadFile(ProtocolFileName) + qvtest::ReadFile(LogFileName);
  // The files must hold some text, or the search below would pass on an empty string.
  ASSERT_FALSE(written.empty());
  for (const char* secret : {"73519", "86247", "59384"}) EXPECT_EQ(written.find(secret), std::string::npos) << secret;
}

// Stored values are preset so the two fields have content to mask. The picture goes to an
// artifacts folder relative to the working directory.
TEST_F(PasswordPage, TheMaskedFieldsAreSavedAsAPicture) {
  ParamTable[P::PW1].value = 73519;
  ParamTable[P::PW2].value = 86247;
  ParamTable[P::MP].value = 1;
  Open(false);
  dialog->show();
  dialog->ShowSheet(dialog->Sheet("TSSonst"));
  dialog->ShowSheet(dialog->Sheet("TSPasswort"));
  QApplication::processEvents();
  EXPECT_EQ(dialog->vExpertPassWort->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dialog->vServicePassWort->echoMode(), QLineEdit::Password);
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  EXPECT_TRUE(dialog->grab().toImage().save(QStringLiteral("artifacts/params-passwords-masked.png")));
}

}  // namespace
