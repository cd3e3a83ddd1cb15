/*
 * Tests the user-level window, the timed lapse of a granted level, the level access check and the
 * system access code prompt. Open installs a modal answerer so that TStartPrg::Execute runs
 * without a user: each keypad box gets the next typed text, and the window itself is handed to
 * work(). PW1 holds the code of level 1 and PW2 that of level 2, and a granted level records Tick
 * in AccessGrantTime. The system access tests store a record made by SystemAccessCodeRecord and
 * fill the password panel through the answerer.
 */
#include "settings/UserLevels.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <dirent.h>
#include <functional>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "components/VarEdit.h"
#include "platform/SettingsStore.h"
#include "settings/CodeKeypad.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/Passwortpanel.h"
#include "settings/RegistryValues.h"
#include "settings/StartPrg.h"
#include "settings/SystemAccessCode.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

class UserLevelWindow : public testing::Test {
 protected:
  void SetUp() override {
    ResetParamTable();
    // F3Click with this PW1 code gives level 1, and F4Click with the PW2 code gives level 2.
    ParamTable[P::PW1].value = 6091;
    ParamTable[P::PW2].value = 5807;
    UserLevelsOn = 0;
    CurrentUserLevel = -1;
    AccessGrantTime = 0;
    Tick = 70000;
  }
  void TearDown() override { SetModalAnswerer(nullptr); }

  // Opens the window; work() acts on it, each keypad query is answered with the next typed
  // text. The level Execute returns.
  int Open(std::function<void(TStartPrg*)> work, std::vector<std::string> typed = {}) {
    // Typed texts are handed out in order; once they run out, the keypad gets an empty text.
    size_t next = 0;
    SetModalAnswerer([&](QDialog* d) {
      if (auto* pad = qobject_cast<TPEingabe*>(d)) {
        pad->Edit->setText(QString::fromStdString(next < typed.size() ? typed[next++] : std::string()));
        return 1;
      }
      auto* w = qobject_cast<TStartPrg*>(d);
      EXPECT_NE(w, nullptr);
      if (w) work(w);
      // For the window itself, the result set by whatever work() pressed is returned.
      return d->result();
    });
    TStartPrg window(nullptr);
    return window.Execute();
  }
};

// The expert choice turns UserLevelsOn on, while the service choice leaves it as it was. The
// operator choice asks for no code and grants nothing. A wrong code drops the level to 0. Codes
// compare as typed text, so "06091" fails where 6091 is the code.
TEST_F(UserLevelWindow, LevelChoices) {
  struct Case {
    const char* name;
    void (TStartPrg::*click)();
    std::string typed;
    int32_t levelBefore;
    uint8_t levelsOnBefore;
    int32_t level;
    uint8_t levelsOn;
    bool granted;
  } const cases[] = {
      {"expert", &TStartPrg::F3Click, "6091", -1, 0, 1, 1, true},
      {"service keeps the switch off", &TStartPrg::F4Click, "5807", -1, 0, 2, 0, true},
      {"service keeps the switch on", &TStartPrg::F4Click, "5807", 1, 1, 2, 1, true},
      {"operator asks nothing", &TStartPrg::F0Click, "", 2, 1, 0, 1, false},
      {"the service code does not open the expert level", &TStartPrg::F3Click, "5807", 2, 0, 0, 1, false},
      {"leading zeros do not match", &TStartPrg::F3Click, "06091", 1, 1, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurrentUserLevel = c.levelBefore;
    UserLevelsOn = c.levelsOnBefore;
    AccessGrantTime = 0;
    bool closed = false;
    const int level = Open(
        [&](TStartPrg* w) {
          (w->*c.click)();
          closed = w->result() == QDialog::Accepted;
        },
        {c.typed});
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(UserLevelsOn, c.levelsOn);
    // The grant time is set to Tick only after a correct code.
    EXPECT_EQ(AccessGrantTime, c.granted ? Tick : 0);
    // The window closes on a grant or on the operator button; after a wrong code it stays open.
    EXPECT_EQ(closed, c.granted || c.click == &TStartPrg::F0Click);
  }
}

TEST_F(UserLevelWindow, AWrongPasswordKeepsTheWindowOpenAndTheNextOperatorChoiceOnlyClearsTheMark) {
  // A wrong code sets FailureMark to 1, drops the level to 0, clears the entry and leaves the
  // window open. Key 116 only clears the mark, and F0Click then closes the window.
  const int level = Open(
      [](TStartPrg* w) {
        w->F4Click();
        EXPECT_EQ(CurrentUserLevel, 0);
        EXPECT_EQ(w->FailureMark, 1);
        EXPECT_NE(w->result(), QDialog::Accepted);
        EXPECT_TRUE(w->Passwort->text().isEmpty()) << "the typed text does not stay in the entry";
        w->FormKeyDown(116);  // F5: the operator button
        EXPECT_EQ(w->FailureMark, 0);
        EXPECT_NE(w->result(), QDialog::Accepted);
        w->F0Click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
      },
      {"1234"});
  EXPECT_EQ(level, 0);
}

TEST_F(UserLevelWindow, TheCloseBoxReturnsTheLevelInForce) {
  // With no button pressed, Execute returns CurrentUserLevel unchanged, even -1.
  for (int32_t before : {-1, 2}) {
    CurrentUserLevel = before;
    EXPECT_EQ(Open([](TStartPrg*) {}), before);
  }
  // After a wrong password the level in force is the operator's.
  CurrentUserLevel = 2;
  EXPECT_EQ(Open([](TStartPrg* w) { w->F3Click(); }, {"0"}), 0);
}

TEST_F(UserLevelWindow, ACodeOfZeroIsTheSingleDigitAndAChangedCodeCountsFromTheNextOpening) {
  ParamTable[P::PW1].value = 0;
  // Key 114 asks for the PW1 code as F3Click does; with PW1 at 0 only "0" matches and "00" does
  // not.
  EXPECT_EQ(Open([](TStartPrg* w) { w->FormKeyDown(114); }, {"00"}), 0);
  EXPECT_EQ(Open([](TStartPrg* w) { w->FormKeyDown(114); }, {"0"}), 1);
  // Changed while the window is open: the old code still holds until it opens again.
  EXPECT_EQ(Open(
                [](TStartPrg* w) {
                  // PW1 is read when the window opens, so changing it inside work() still lets "0"
                  // through; only the next opening needs 777.
                  ParamTable[P::PW1].value = 777;
                  w->F3Click();
                },
                {"0"}),
            1);
  EXPECT_EQ(Open([](TStartPrg* w) { w->F3Click(); }, {"0"}), 0);
  EXPECT_EQ(Open([](TStartPrg* w) { w->F3Click(); }, {"777"}), 1);
}

TEST_F(UserLevelWindow, AGrantedLevelLapsesAfterPwdaMinutesOnlyWithPwak) {
  struct Case {
    int32_t pwak, pwda, after;  // after: milliseconds since the grant
    int32_t level;
  } const cases[] = {
      {1, 5, 300000, 2}, {1, 5, 300001, 0}, {0, 5, 900000, 2}, {1, 60, 3600001, 0}, {1, 60, 3599999, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pwak) + "/" + std::to_string(c.pwda) + "/" + std::to_string(c.after));
    ParamTable[P::PWAK].value = c.pwak;
    ParamTable[P::PWDA].value = c.pwda;
    UserLevelsOn = 1;
    CurrentUserLevel = 2;
    AccessGrantTime = 1000;
    Tick = 1000 + c.after;
    ExpireUserLevel();
    EXPECT_EQ(CurrentUserLevel, c.level);
    EXPECT_EQ(AccessGrantTime, 1000) << "the lapse leaves the grant time";
  }
  // Near the top of the tick the sum does not wrap round into the past.
  ParamTable[P::PWAK].value = 1;
  ParamTable[P::PWDA].value = 60;
  CurrentUserLevel = 1;
  // A grant time of INT32_MAX - 1000 plus 3600000 ms would overflow int32; only 500 ms have
  // passed, so the level must stay.
  AccessGrantTime = INT32_MAX - 1000;
  Tick = INT32_MAX - 500;
  ExpireUserLevel();
  EXPECT_EQ(CurrentUserLevel, 1);
}

TEST(UserLevelAccess, GrantsOnlyExpertAndServiceWhileUserLevelsAreOn) {
  struct Case {
    uint8_t on;
    int32_t level;
    int32_t granted;
  } const cases[] = {
      {0, -1, 1}, {0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, -1, 0}, {1, 0, 0}, {1, 1, 1}, {1, 2, 1},
  };
  for (const Case& c : cases) {
    UserLevelsOn = c.on;
    CurrentUserLevel = c.level;
    EXPECT_EQ(CheckUserLevelAccess(), c.granted) << int(c.on) << "/" << c.level;
  }
}

class SystemAccess : public testing::Test {
 protected:
  void SetUp() override {
    ResetParamTable();
    // Each test gets a fresh temporary program folder and a stored record of kCode made with 50
    // iterations.
    ExeDir = qvtest::MakeTempDir("prog");
    store::CreateKey(RegProgramKey);
    store::WriteString(RegProgramKey, "SystemAccessCode", SystemAccessCodeRecord(kCode, "salt-of-test", 50));
    Tick = 100000;
    AccessGrantTime = 0;
  }
  void TearDown() override { SetModalAnswerer(nullptr); }

  // Asks the code; each window gets the typed text and the result.
  int32_t Ask(const std::string& typed, int result = QDialog::Accepted) {
    // Every panel must open empty and with password echo; the given result becomes the panel's
    // result.
    SetModalAnswerer([&](QDialog* d) {
      ++asked;
      auto* panel = qobject_cast<TPasswortpanel*>(d);
      EXPECT_NE(panel, nullptr);
      // Any other dialog counts as a failure and is answered with 0.
      if (!panel) return 0;
      EXPECT_TRUE(panel->VarEdit1->text().isEmpty());
      EXPECT_EQ(panel->VarEdit1->echoMode(), QLineEdit::Password);
      panel->VarEdit1->setText(QString::fromStdString(typed));
      return result;
    });
    return AskSystemAccessCode();
  }

  static constexpr const char* kCode = "kodexy";
  int asked = 0;
};

// A correct answer sets the grant to Tick. With PWDA at 5 the grant holds for 299999 ms without
// asking; at 300000 the panel opens again, and a wrong answer clears the grant.
TEST_F(SystemAccess, AskedOnlyOutsideAGrant) {
  ParamTable[P::PWDA].value = 5;
  EXPECT_EQ(Ask("kodexy"), 1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(AccessGrantTime, 100000);
  Tick = 100000 + 299999;
  EXPECT_EQ(Ask("wrong"), 1);
  EXPECT_EQ(asked, 1) << "the grant holds";
  Tick = 100000 + 300000;
  EXPECT_EQ(Ask("KODEXY"), 0) << "case counts";
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(AccessGrantTime, 0);
}

TEST_F(SystemAccess, ALevelPasswordGrantCountsAndARefusalOrCancelEndsIt) {
  ParamTable[P::PWDA].value = 10;
  AccessGrantTime = 90000;  // a level password was given
  // A level-password grant within PWDA also counts, so no panel opens.
  EXPECT_EQ(Ask("nothing"), 1);
  EXPECT_EQ(asked, 0);
  ParamTable[P::PWDA].value = 0;
  // Cancel refuses and clears the grant even with the right text typed.
  EXPECT_EQ(Ask("kodexy", QDialog::Rejected), 0) << "cancel";
  EXPECT_EQ(AccessGrantTime, 0);
  EXPECT_EQ(Ask("kodexy"), 1);
  EXPECT_EQ(Ask("kodexy"), 1);
  EXPECT_EQ(asked, 3) << "with PWDA 0 every request asks";
}

TEST_F(SystemAccess, TheShippedRecordCountsWhileTheStoreHasNoneAndABrokenRecordGrantsNothing) {
  store::DeleteValue(RegProgramKey, "SystemAccessCode");
  // With no record in the store and no shipped file, nothing is granted. The shipped file's first
  // line starts with '*' and is skipped, and its record is used while the store holds none.
  EXPECT_EQ(Ask("kodexy"), 0) << "no record at all";
  qvtest::WriteFile(ExeDir + "resources/SystemAccessCode.txt",
                    "* shipped\r\n" + SystemAccessCodeRecord("anders", "s2", 20) + "\r\n");
  EXPECT_EQ(Ask("anders"), 1);
  // A bare clear code, a record with a zero count and a truncated record each grant nothing.
  for (const std::string& broken : {std::string("kodexy"), std::string("pbkdf2-sha256:0:00:00"),
                                    SystemAccessCodeRecord(kCode, "s", 10).substr(0, 40)}) {
    store::WriteString(RegProgramKey, "SystemAccessCode", broken);
    EXPECT_EQ(Ask("kodexy"), 0) << broken;
  }
}

TEST(SystemAccessCodeHash, IsPbkdf2WithHmacSha256) {
  // The published vectors, so that a record made by any standard tool is accepted.
  const std::string one = SystemAccessCodeRecord("password", "salt", 1);
  EXPECT_EQ(one, "pbkdf2-sha256:1:73616c74:120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
  const std::string two = SystemAccessCodeRecord("password", "salt", 2);
  // Only the text after the last colon, the derived key, is compared for the two-iteration record.
  EXPECT_EQ(two.substr(two.rfind(':') + 1), "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
}

TEST_F(SystemAccess, TheStoreHoldsNoClearCode) {
  EXPECT_EQ(Ask("kodexy"), 1);
  // Walks every file under the store root, into each subfolder, and expects none to contain the
  // code text after a successful grant.
  std::function<void(const std::string&)> scan = [&](const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    ASSERT_NE(d, nullptr);
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      const std::string path = dir + "/" + name;
      if (e->d_type == DT_DIR)
        scan(path);
      else
        EXPECT_EQ(qvtest::ReadFile(path).find(kCode), std::string::npos) << path;
    }
    closedir(d);
  };
  scan(store::Root());
}

}  // namespace
