// The OEM modes' reduced interfaces and the variant and workpiece-area switches.
#include <QAction>
#include <QMenu>

#include "components/Image.h"
#include "operations/Macro.h"
#include "operations/NamedControls.h"
#include "tests/ui/main/CommandFixture.h"
#include "ui/params/PagesDlg.h"

namespace {

using qvtest::CommandTest;

// Each case starts from a new window and parameters dialog. Fresh also runs once in SetUp, so
// every test begins with both.
class OemMode : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    Fresh();
  }
  void TearDown() override {
    // The dialog is built on window_, so it is released before the base fixture tears down.
    dialog.reset();
    CommandTest::TearDown();
  }
  // A window and dialog that no earlier mode has touched.
  void Fresh() {
    // The old dialog is released before the window it was built on is replaced.
    dialog.reset();
    window_ = std::make_unique<TQuorvex>();
    // With the system timer off, no beat changes controls between SetOEMMode and the checks.
    window_->SystemTimer->SetEnabled(false);
    dialog = std::make_unique<TPagesDlg>(window_.get());
  }
  QObject* Find(const char* name) {
    // The dialog first: a few of its names are the window's too (RadioButton2, Label20).
    QObject* c = NamedControl(dialog.get(), name);
    return c ? c : NamedControl(window_.get(), name);
  }
  // Hidden: a tab by its tab, an item or picture by its own visibility.
  bool Hidden(const char* name) {
    QObject* c = Find(name);
    EXPECT_NE(c, nullptr) << name;
    // A sheet that belongs to a page control counts as hidden by its tab alone. An action counts
    // by its own visibility, and a widget by isHidden, so a control inside a hidden parent is not
    // counted as hidden.
    if (auto* sheet = qobject_cast<QWidget*>(c); sheet && dialog->PageControlOf(sheet))
      return !dialog->TabVisible(sheet);
    if (auto* a = qobject_cast<QAction*>(c)) return !a->isVisible();
    auto* w = qobject_cast<QWidget*>(c);
    // A name found nowhere reads as not hidden, after the EXPECT above has failed.
    return w && w->isHidden();
  }
  bool Disabled(const char* name) {
    QObject* c = Find(name);
    EXPECT_NE(c, nullptr) << name;
    if (auto* a = qobject_cast<QAction*>(c)) return !a->isEnabled();
    auto* w = qobject_cast<QWidget*>(c);
    // A name found nowhere reads as not disabled.
    return w && !w->isEnabled();
  }
  std::unique_ptr<TPagesDlg> dialog;
};

TEST_F(OemMode, EachModeTakesItsControlsAwayAndForcesItsParameters) {
  struct Case {
    int32_t mode;
    std::vector<const char*> hidden, disabled, shown, enabled;
  };
  const std::vector<const char*> always = {"Maschine1", "TSMaschine"};
  const std::vector<const char*> viewer = {"JoystickFahren1", "Oeffnen2", "joycal1", "teachin", "joystickbtn",
                                           "acenterbtnNormal", "a100btnNormal", "a90btnNormal", "aundobtnNormal"};
  const std::vector<const char*> viewerOff = {"ParameterBtn", "zoombtn", "drehbtn", "movebtn", "posbtn", "ansichtbtn",
                                              "acenterbtn", "a90btn", "a100btn", "aundobtn"};
  const std::vector<const char*> fixedFormat = {"Oeffnen1", "NullpunktXY1", "Parken1", "Werkzeugwaehlen1",
                                                "GroupBox21", "GroupBox24", "GroupBox63", "GroupBox17", "GroupBox19",
                                                "TSMaschineFunktionen", "TSMaschineMeldungen", "stddrehzahl",
                                                "lSpindelDrehzahl"};
  const std::vector<const char*> formats = {"RadioButton2", "RadioButton3", "RadioButton5",
                                            "rbMulticam2d", "rbIsel", "RadioButton8"};
  const std::vector<const char*> area = {"minx", "maxx", "skalz", "masseinheit", "einheit", "Label23", "Label80"};
  auto join = [](std::vector<const char*> a, const std::vector<const char*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Each case lists what mode N must hide, disable, show and leave enabled. Modes 6 and 7 share
  // the viewer set, and modes 5 and 8 share the fixed-format set.
  const Case cases[] = {
      {1, always, {}, {"Oeffnen1", "JoystickFahren1", "Makro1"}, {"ParameterBtn", "minx"}},
      {2, always, {}, {"rehoming"}, {"zoombtn"}},
      {3, join(always, {"rehoming"}), area, {"Oeffnen1"}, {"ParameterBtn"}},
      {4, join(always, {"Makro1", "Motortest1", "TSMakro"}), {}, {"Oeffnen1"}, {"minx"}},
      {5, join(always, fixedFormat), formats, {"Oeffnen2"}, {"ParameterBtn"}},
      {6, join(always, viewer), viewerOff, {"Oeffnen1", "movebtnDisabled", "posbtnDisabled", "aundobtnDisabled"}, {}},
      {7, join(always, viewer), viewerOff, {"sbWinkelSkalierungDisabled", "acenterbtnDisabled"}, {"minx"}},
      {8, join(always, fixedFormat), formats, {"rehoming"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Fresh();
    ParamTable[P::OEM].value = c.mode;
    // The parameters that some modes force are preset to other values, so forcing can be seen: AC
    // 1, SP 3 and BAHNFAKTOR's group 1.
    ParamTable[P::AD].value = 1;
    ParamTable[P::AC].value = 1;
    ParamTable[P::SP].value = 3;
    ParamTable[P::BAHNFAKTOR].group = 1;
    // The macro item and rehoming are shown first, so a mode that hides them can be told from one
    // that leaves them.
    for (const char* n : {"Makro1", "rehoming"}) SetControlShown(window_.get(), n, true);
    const size_t mark = Mark();
    W().SetOEMMode();
    EXPECT_TRUE(LoggedSince(mark, "SetOEMMode ok"));
    for (const char* n : c.hidden) EXPECT_TRUE(Hidden(n)) << n;
    for (const char* n : c.disabled) EXPECT_TRUE(Disabled(n)) << n;
    for (const char* n : c.shown) EXPECT_FALSE(Hidden(n)) << n;
    for (const char* n : c.enabled) EXPECT_FALSE(Disabled(n)) << n;
    // Only modes 6 and 7 disable the Parameter menu.
    EXPECT_EQ(W().Parameter1->menuAction()->isEnabled(), c.mode != 6 && c.mode != 7);
    // Mode 4 forces AC to 0, and modes 5 and 8 force SP and BAHNFAKTOR's group to 0.
    EXPECT_EQ(ParamTable[P::AC].value, c.mode == 4 ? 0 : 1);
    const bool fixed = c.mode == 5 || c.mode == 8;
    EXPECT_EQ(ParamTable[P::SP].value, fixed ? 0 : 3);
    EXPECT_EQ(ParamTable[P::BAHNFAKTOR].group, fixed ? 0 : 1);
  }
}

TEST_F(OemMode, ModeZeroShowsTheFullSetAgainButNotWhatModeFiveHid) {
  MacrosEnabled = 1;
  ParamTable[P::OMAK].value = 0;
  ParamTable[P::AD].value = 1;
  // Modes 5, 3 and 4 run one after another before mode 0. Mode 0 does not write "SetOEMMode ok".
  ParamTable[P::OEM].value = 5;
  W().SetOEMMode();
  ParamTable[P::OEM].value = 3;
  W().SetOEMMode();
  ParamTable[P::OEM].value = 4;
  W().SetOEMMode();
  ParamTable[P::OEM].value = 0;
  const size_t mark = Mark();
  W().SetOEMMode();
  EXPECT_FALSE(LoggedSince(mark, "SetOEMMode ok"));
  for (const char* n : {"Maschine1", "Motortest1", "Makro1", "TSMakro"}) EXPECT_FALSE(Hidden(n)) << n;
  for (const char* n : {"minx", "skalx", "einheit", "Label29"}) EXPECT_FALSE(Disabled(n)) << n;
  // The controls mode 5 hid stay hidden after mode 0, and rbIsel stays disabled.
  for (const char* n : {"Oeffnen1", "NullpunktXY1", "GroupBox17", "TSMaschineFunktionen", "rehoming"})
    EXPECT_TRUE(Hidden(n)) << n;
  EXPECT_TRUE(Disabled("rbIsel"));
  // Without macros the macro page and item keep what they had.
  Fresh();
  // With macros off, mode 0 leaves the macro item and page hidden as they were set.
  MacrosEnabled = 0;
  SetControlShown(window_.get(), "Makro1", false);
  dialog->SetTabVisible(dialog->Sheet("TSMakro"), false);
  W().SetOEMMode();
  EXPECT_TRUE(Hidden("Makro1"));
  EXPECT_TRUE(Hidden("TSMakro"));
}

TEST_F(OemMode, TheVariantAndTheMissingWorkpieceAreaApplyInEveryMode) {
  for (int32_t mode : {0, 6}) {
    SCOPED_TRACE(mode);
    Fresh();
    ParamTable[P::OEM].value = mode;
    // KORVANIT 1 and AD 0 are applied both in mode 0 and in viewer mode 6. The Z-related controls
    // are hidden, and the angle pictures show their disabled copies.
    ParamTable[P::KORVANIT].value = 1;
    ParamTable[P::AD].value = 0;
    W().SetOEMMode();
    for (const char* n : {"auflz", "gmaxz", "refposz", "ref2z", "minz", "maxz", "nullz", "parkz", "skalz", "tlift",
                          "Label78", "lKoordSicherheitsAbstandUnit", "abcheck"})
      EXPECT_TRUE(Hidden(n)) << n;
    for (const char* n : {"lTastermass", "lKoordTasterMassUnit", "surfaceblock", "gbDosierenDosieren", "acenterbtn",
                          "a100btn", "a90btn"})
      EXPECT_TRUE(Disabled(n)) << n;
    for (const char* n : {"acenterbtnNormal", "a100btnNormal", "a90btnNormal"}) EXPECT_TRUE(Hidden(n)) << n;
    for (const char* n : {"acenterbtnDisabled", "a100btnDisabled", "a90btnDisabled"}) EXPECT_FALSE(Hidden(n)) << n;
    // The undo picture is the viewer modes' alone.
    EXPECT_EQ(Disabled("aundobtn"), mode == 6);
    EXPECT_FALSE(Hidden("minx"));
  }
}

}  // namespace
