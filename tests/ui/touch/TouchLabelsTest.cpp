// Unit labels and hints of the touch window.
#include <QLabel>

#include "operations/ConnectionFacts.h"
#include "app/LanguageTexts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/touch/TouchLabels.h"

namespace {

class TouchLabels : public TouchWindowTest {
 protected:
  QString T(const char* name) const { return touch->Text(name)->text(); }
};

TEST_F(TouchLabels, UnitLabelsFollowTheUnitTheInvertedZAndTheFourthAxis) {
  for (int id = 81; id <= 85; ++id) SetText(4, id, "u" + std::to_string(id));
  struct Case {
    int32_t einh, x4prog, ztinvert;
    uint8_t fourth;
    const char *speed, *length, *unit4, *letter, *plus, *zUpper;
  };
  const Case cases[] = {
      {0, 3, 0, 1, "u82", "u81", "° ", "A", "A+", "Z-"},
      {1, 0, 1, 1, "u83", "u81", "u81", "U", "U+", "Z+"},
      {2, 5, 0, 1, "u85", "u84", "° ", "C", "C+", "Z-"},
      {2, 6, 0, 1, "u85", "u84", "u84", "E", "E+", "Z-"},
      // An unknown letter number gives "U" and leaves plus and minus.
      {0, 9, 0, 1, "u82", "u81", "u81", "U", "A+", "Z-"},
      // An unknown unit changes no unit label.
      {7, 4, 0, 1, "mm/s", "mm", "° ", "B", "B+", "Z-"},
      // Without a fourth axis its labels keep their texts.
      {0, 3, 0, 0, "u82", "u81", "°", "A", "A+", "Z-"},
  };
  for (const Case& c : cases) {
    ParamTable[P::EINH].value = c.einh;
    ParamTable[P::X4PROG].value = c.x4prog;
    ParamTable[P::ZTINVERT].value = c.ztinvert;
    FourthAxisOn = c.fourth;
    touch.reset();
    MakeTouch();  // the creation runs the unit labels
    const std::string at = "EINH " + std::to_string(c.einh) + " X4PROG " + std::to_string(c.x4prog);
    EXPECT_EQ(T("lGezieltFahrenGeschwindigkeitUnit"), c.speed) << at;
    EXPECT_EQ(T("lKantenTasterGeschwindigkeitUnit"), c.speed) << at;
    for (const char* axis : {"lGezieltFahrenUnitX", "lGezieltFahrenUnitY", "lGezieltFahrenUnitZ"})
      EXPECT_EQ(T(axis), c.length) << at << " " << axis;
    EXPECT_EQ(T("lGezieltFahrenUnit4"), QString::fromUtf8(c.unit4)) << at;
    EXPECT_EQ(T("Label19"), c.letter) << at;
    EXPECT_EQ(T("Label26"), c.letter) << at;
    EXPECT_EQ(T("lManuellAchsbezeichnungPlusAchse4"), c.plus) << at;
    EXPECT_EQ(T("lManuellAchsbezeichnungMinusAchse4"), QString(c.plus).replace('+', '-')) << at;
    EXPECT_EQ(T("Label5"), c.zUpper) << at;
    EXPECT_EQ(T("Label6"), c.ztinvert ? "Z-" : "Z+") << at;
  }
}

// The hint table's controls all exist, and both shipped language files give each a text.
TEST_F(TouchLabels, EveryHintedControlGetsATextInBothShippedLanguages) {
  MakeTouch();
  const QStringList names = TouchHintedControls();
  for (const QString& name : names) EXPECT_TRUE(touch->Control(name)) << name.toStdString();
  for (const char* file : {"QUORVEX.LNG", "QUORVEX.LNG2"}) {
    ResetLanguageTexts();
    const std::string path = qvtest::SourceDir() + "/resources/" + file;
    if (std::string(file).back() == '2')
      LoadLanguageFile16(path);
    else
      LoadLanguageFile8(path);
    // Each file alone holds its language in the first column: German, English.
    LanguageIndex = 0;
    touch->RefreshHints();
    for (const QString& name : names)
      if (QWidget* w = touch->Control(name))
        EXPECT_FALSE(w->toolTip().trimmed().isEmpty()) << file << " " << name.toStdString();
  }
}

TEST_F(TouchLabels, TheToolGroupHintFollowsTheColourGroup) {
  MakeTouch();
  SetText(7, 60, "to group 1");
  SetText(7, 61, "to group 2");
  SetText(7, 62, "to group 3");
  for (auto [group, hint] : {std::pair{0, "to group 2"}, {10, "to group 3"}, {20, "to group 1"}}) {
    classic->ToolGroupOffset = group;
    touch->RefreshHints();
    EXPECT_EQ(touch->Control("cbNextWerkzeugGroup")->toolTip(), hint) << group;
  }
}

}  // namespace
