/*
 * Tests how the parameters dialog copies stored parameter values into its controls and how it
 * shows them. FillFixture gives each bound table entry a distinct value that suits its row's kind
 * of control, and sets the machine facts that let conditional rows be filled. After FormShow,
 * ExpectRowShown compares each control with what Expected computes from the stored value, and
 * Stored turns the shown number back for a round-trip check. The other tests drive single steps
 * (SetParam on one sheet, FillAllPages, UpdateUnitLabels, SetNewSpeeds, the unit boxes' activated
 * signals) and read back controls, ParamTable's value and editValue, and shared globals.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "app/WorkOffsets.h"
#include "components/ColorBut.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "settings/RegistryValues.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ParamBindings.h"
#include "ui/params/ToolPageFilled.h"

using namespace ParamBinding;

namespace {

// Hands back a reference into ParamTable, so each write here is exactly what the dialog reads when
// it fills.
int32_t& Value(int n) { return ParamTable[n].value; }

// A value of its own for every bound entry, of the kind its control shows, with the machine
// facts that let every conditional row be filled.
void FillFixture(TPagesDlg& dialog, int einh, int x4prog) {
  // Each radio group on its last button, so that no group shows its default.
  std::map<std::string, int> topRadio;
  // First pass: for each entry bound to radio rows, keep the highest radioValue among them. Rows
  // with radio values 0, 1 and 2 on one entry give topRadio 2, so that group ends on its last
  // button.
  for (int i = 0; i < kRowCount; ++i)
    if (kRows[i].radioValue >= 0) topRadio[kRows[i].entry] = std::max(topRadio[kRows[i].entry], int(kRows[i].radioValue));
  for (int i = 0; i < kRowCount; ++i) {
    const Row& row = kRows[i];
    // Only rows that store into a table entry or the tool family get a value here; message,
    // tool-name and text rows get theirs from the tables set further down.
    if (row.target != Target::Entry && row.target != Target::ToolFamily) continue;
    if (row.show == Show::TrackPosition || row.show == Show::NotFilled) continue;  // the edit's entry
    // Each row is indexed with offsets 0, 10 and 20, so that the entries of every tool group have
    // a value whichever group the dialog shows.
    for (int offset : {0, 10, 20}) {
      // A row with count 0 is one entry indexed with k = 0; a row with count c covers k = 1 to c.
      for (int k = row.count ? 1 : 0; k <= (row.count ? row.count : 0); ++k) {
        const int n = EntryIndex(row, k, offset);
        // A negative index means the row has no entry for this k and offset, so nothing is
        // written.
        if (n < 0) continue;
        // For n = 10 this gives 1000 × 11 + 123 = 11123; the non-zero last digits make the shown
        // decimals depend on rounding.
        int32_t v = 1000 * (n % 47 + 1) + 123;  // a fraction of a millimetre
        switch (row.show) {
          // A check box that belongs to a radio group takes the group's top value, so it is ticked
          // only if it is the group's last button; a plain check box gets 1.
          case Show::Check: v = row.radioValue >= 0 ? topRadio[row.entry] : 1; break;
          case Show::Radio: v = topRadio[row.entry]; break;
          case Show::ItemIndex: {
            auto* box = dialog.findChild<QComboBox*>(ControlName(row, k));
            // The combo's last item, or 0 when the box is missing or has one item or none, so the
            // index always fits the box.
            v = box && box->count() > 1 ? box->count() - 1 : 0;
            break;
          }
          // 180 / 90 gives item index 2.
          case Show::ItemIndexPer90: v = 180; break;
          // ExpectRowShown expects this as the text "0378", since 888 = 3 × 256 + 7 × 16 + 8.
          case Show::HexText: v = 888; break;
          // Adding k gives each colour row of a family a different stored value.
          case Show::Colour: v = 0x123456 + k; break;
          // Keeps integer fields in the range 5 to 94.
          case Show::Integer: v = n % 90 + 5; break;
          default: break;
        }
        Value(n) = v;
      }
    }
  }
  // The rotation angle's field limits what it shows to the angle's range.
  Value(P::WTAST) = 1234;
  // Unit and fourth-axis kind come from the caller; Expected and Stored read X4PROG back from the
  // table to choose the rate conversion.
  Value(P::EINH) = einh;
  Value(P::X4PROG) = x4prog;
  Value(P::USEMULTIPLE0) = 1;
  Value(P::NP) = 1;
  Value(P::TX) = 1;
  LastLanguageIndex = 3;
  RotaryAxisOn = TangentialOn = ProbeInputAvailable = 1;
  ControllerVersion = 16099;
  // Each input message gets its own text and both flags set, so the message family's check boxes
  // are all expected ticked.
  for (int i = 0; i < kInputMessages; ++i) {
    InputMessageTable[i].text = "Meldung " + std::to_string(i + 1);
    InputMessageTable[i].stopJob = 1;
    InputMessageTable[i].quitOnClose = 1;
  }
  // Names "Werkzeug 1" up to the last tool, looked up by k and the group offset when they are
  // checked.
  for (int i = 0; i < kToolNames; ++i) ToolNameTable[i] = "Werkzeug " + std::to_string(i + 1);
  ExternalEditorPath = "/opt/editor.exe";
  AutoMesFileName = "/tmp/surface.mes";
  RegWriteValue(RegValueId::TastaturPanel, 1, 0, nullptr);
}

// What the row's display form makes of the stored value.
double Expected(const Row& row, int32_t v) {
  // The stored value in thousandths: 11123 becomes 11.123 before the unit conversion.
  const double u = v * 0.001;
  // X4PROG 3 to 5 counts as a rotary fourth axis; only then does a Rate row use RateToDisplayUnit
  // instead of the speed conversion.
  const bool rotary = ParamTable[P::X4PROG].value >= 3 && ParamTable[P::X4PROG].value <= 5;
  switch (row.show) {
    case Show::Length: return LengthToDisplayUnit(u);
    case Show::Speed: return SpeedToDisplayUnit(u);
    case Show::Rate: return rotary ? RateToDisplayUnit(u) : SpeedToDisplayUnit(u);
    case Show::Thousandths: return u;
    // Hundredths: 11123 is shown as 111.23.
    case Show::Hundredths: return v * 0.01;
    default: return v;
  }
}

// The stored micrometres (or units) back from a shown number.
double Stored(const Row& row, double shown) {
  // The inverse of Expected, with the same rotary test on X4PROG.
  const bool rotary = ParamTable[P::X4PROG].value >= 3 && ParamTable[P::X4PROG].value <= 5;
  switch (row.show) {
    case Show::Length: return LengthFromDisplayUnit(shown) * 1000;
    case Show::Speed: return SpeedFromDisplayUnit(shown) * 1000;
    case Show::Rate:
      // For a rotary axis the shown rate is taken as is when EINH is 0 and divided by 60
      // otherwise, then scaled by 1000. Shown 600 with EINH 1 gives 10, stored as 10000.
      return (rotary ? (ParamTable[P::EINH].value == 0 ? shown : shown / 60) : SpeedFromDisplayUnit(shown)) * 1000;
    case Show::Thousandths: return shown * 1000;
    case Show::Hundredths: return shown * 100;
    default: return shown;
  }
}

// Checks one control against its entry, which is indexed with the dialog's current tool group
// offset; a row without an entry compares against 0.
void ExpectRowShown(TPagesDlg& dialog, const Row& row, int k) {
  const QString name = ControlName(row, k);
  SCOPED_TRACE(name.toStdString() + " " + row.entry);
  QWidget* w = dialog.findChild<QWidget*>(name);
  // A missing control ends only this helper; the test goes on with the next row.
  ASSERT_NE(w, nullptr);
  const int n = EntryIndex(row, k, dialog.ToolGroupOffset);
  const int32_t v = n >= 0 ? ParamTable[n].value : 0;
  switch (row.show) {
    case Show::Length: case Show::Speed: case Show::Rate: case Show::Thousandths: case Show::Hundredths:
    case Show::Integer: {
      auto* field = qobject_cast<TVarEdit*>(w);
      // The zero point comes over from its work-offset field as that field shows it.
      const double step = std::pow(10.0, -field->NachKommaStellen());
      // Half a step plus a tiny margin allows for the field rounding the value to its decimals.
      EXPECT_NEAR(field->InitialWert().toDouble(), Expected(row, v), step / 2 + 1e-9);
      // What the field shows reads back to the stored value to its shown decimals.
      const double shown = field->GetErgebnis().toDouble();
      // The same half step, converted to stored units: for a length in millimetres with three
      // decimals, Stored(0.001) − Stored(0) = 1, so the shown value must read back within 0.5 of
      // the stored one.
      EXPECT_NEAR(Stored(row, shown), v, std::abs(Stored(row, step) - Stored(row, 0)) / 2 + 1e-6) << "shown "
                                                                                                    << shown;
      break;
    }
    case Show::Check:
      // A Check row may be a radio button, which is checked exactly when the stored value equals
      // its radioValue.
      if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        EXPECT_EQ(radio->isChecked(), v == row.radioValue);
      } else if (row.target == Target::MessageFamily) {
        EXPECT_TRUE(qobject_cast<QCheckBox*>(w)->isChecked());
      } else {
        // Any non-zero stored value ticks a plain check box.
        EXPECT_EQ(qobject_cast<QCheckBox*>(w)->isChecked(), v != 0);
      }
      break;
    case Show::Radio: EXPECT_EQ(qobject_cast<QRadioButton*>(w)->isChecked(), v == row.radioValue); break;
    case Show::ItemIndex: EXPECT_EQ(qobject_cast<QComboBox*>(w)->currentIndex(), v); break;
    // Matches the ×90 of the fixture: 180 shows item 2.
    case Show::ItemIndexPer90: EXPECT_EQ(qobject_cast<QComboBox*>(w)->currentIndex(), v / 90); break;
    case Show::HexText: EXPECT_EQ(qobject_cast<QLineEdit*>(w)->text(), QStringLiteral("0378")); break;
    case Show::Colour:
      // The stored value keeps red in its low byte, green in the next and blue in the third.
      EXPECT_EQ(qobject_cast<TColorBut*>(w)->Color(), QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF));
      break;
    case Show::Text: {
      const QString text = qobject_cast<QLineEdit*>(w)->text();
      // Tool names are indexed with the group offset: k = 1 in group 10 reads ToolNameTable[10],
      // "Werkzeug 11".
      if (row.target == Target::ToolNameFamily)
        EXPECT_EQ(text.toStdString(), ToolNameTable[k - 1 + dialog.ToolGroupOffset]);
      else if (row.target == Target::MessageFamily)
        EXPECT_EQ(text.toStdString(), InputMessageTable[k - 1].text);
      else
        EXPECT_EQ(text.toStdString(), std::string(row.entry) == "EXTEDIT" ? ExternalEditorPath : AutoMesFileName);
      break;
    }
    case Show::TrackPosition: {
      const int edit = FindParam(row.entry);
      // The slider shows 100 minus its edit's entry: 30 shows as 70, as in the grey-level case
      // below.
      EXPECT_EQ(qobject_cast<QSlider*>(w)->value(), 100 - ParamTable[edit].value);
      break;
    }
    case Show::Picture: case Show::NotFilled: break;
  }
}

class PagesDlgFill : public ::testing::Test {
 protected:
  // Each test starts from a freshly reset parameter table; globals such as ToolNameTable are set
  // again by the tests that need them.
  void SetUp() override { ResetParamTable(); }
};

}  // namespace

// Every pairing of three units with a linear (0) and a rotary (4) fourth axis, each on a new
// dialog filled by FormShow.
TEST_F(PagesDlgFill, FormShowShowsEveryBoundControlInItsDisplayForm) {
  for (int einh : {0, 1, 2}) {
    for (int x4prog : {0, 4}) {
      SCOPED_TRACE("EINH " + std::to_string(einh) + " X4PROG " + std::to_string(x4prog));
      TPagesDlg dialog;
      FillFixture(dialog, einh, x4prog);
      dialog.FormShow();
      for (int i = 0; i < kRowCount; ++i) {
        const Row& row = kRows[i];
        // The visibility pass after the fill unticks the changer on the fourth axis for the
        // tangential accessory the fixture ticks.
        if (std::string(row.control) == "cbAutomatischerWechslerMitAchse4") continue;
        // The job start with I255 and digitizing need the start and probe inputs, which the
        // signal assignment gives no pin here.
        if (std::string(row.control) == "cbJobStartWithI255" || std::string(row.control) == "CBMDigitalisieren")
          continue;
        // The torch-height pass after the fill unticks the plasma option boxes while plasma
        // is not the active technology.
        if (std::string(row.control).rfind("CBZHK", 0) == 0) continue;
        // CBM3D ends on PRINT3D; the fixture gives both the same state.
        if (row.count == 0)
          ExpectRowShown(dialog, row, 0);
        else
          for (int k = 1; k <= row.count; ++k) ExpectRowShown(dialog, row, k);
      }
      // The dialog is hidden before the next pairing builds a new one.
      dialog.hide();
    }
  }
}

// SetParam on the technology sheet alone must still apply the common rules that tie entries and
// boxes together, without filling other sheets.
TEST_F(PagesDlgFill, TheCommonPartAloneAppliesItsRules) {
  struct Case {
    const char* name;
    std::map<int, int32_t> values;
    uint8_t probeInput;
    std::function<void(TPagesDlg&)> check;
  };
  // Each case names the entries it sets, whether a probe input is present, and what the dialog and
  // table must show afterwards.
  const Case cases[] = {
      {"accessory off, use on", {{P::MCR, 0}, {P::UR, 1}}, 1,
       [](TPagesDlg& d) {
         EXPECT_FALSE(d.cbTechnologieRundachse->isChecked());
         EXPECT_EQ(ParamTable[P::UR].value, 0);
         EXPECT_EQ(ParamTable[P::UR].editValue, 1);  // until the next copy
       }},
      {"no fixed probe block", {{P::TASTFIX, 0}, {P::USETFMAT, 1}, {P::SETMAXZ, 1}}, 1,
       [](TPagesDlg& d) {
         EXPECT_FALSE(d.cbUseMaterialDicke->isChecked());
         EXPECT_FALSE(d.cbSetMaxZ->isEnabled());
         EXPECT_EQ(ParamTable[P::USETFMAT].value, 0);
         EXPECT_EQ(ParamTable[P::SETMAXZ].value, 0);
       }},
      {"no probe input", {{P::MDG, 1}}, 0,
       [](TPagesDlg& d) {
         EXPECT_FALSE(d.CBMDigitalisieren->isChecked());
         EXPECT_FALSE(d.CBMDigitalisieren->isEnabled());
         EXPECT_EQ(ProbeOptionOn, 0);
       }},
      {"grey levels off", {{P::LASERUGRAY, 0}, {P::LASERB0, 30}}, 1,
       [](TPagesDlg& d) {
         EXPECT_EQ(d.vWeiss->GetErgebnis().toInt(), 30);
         EXPECT_EQ(d.tbWeiss->value(), 70);
         EXPECT_FALSE(d.Control("gbGrauStufen")->isEnabled());
         EXPECT_FALSE(d.vWeiss->isEnabled());
       }},
      {"global brake angle", {{P::USEGLBRAKEA, 1}}, 1,
       [](TPagesDlg& d) {
         EXPECT_TRUE(d.Control("gbBremswinkel")->isHidden());
         EXPECT_TRUE(d.vGlobalBrakeAngle->isEnabled());
         EXPECT_EQ(ProbeOptionOn, 1);  // the sensor box ticked and the probe input there
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetParamTable();
    TPagesDlg dialog;
    // Presetting the sensor box and the circle field lets the cases see that the common part reads
    // the box, and that the circle field, which belongs to no section of this sheet, keeps "keep".
    dialog.CBMTaster->setChecked(true);
    dialog.kreis->setText("keep");
    for (auto [n, v] : c.values) Value(n) = v;
    ProbeInputAvailable = c.probeInput;
    dialog.SetParam(dialog.Sheet("TSTechnologie"));  // a sheet without a section
    c.check(dialog);
    EXPECT_EQ(dialog.kreis->text(), QStringLiteral("keep"));
    // The filling flag is back at 0 after the call.
    EXPECT_EQ(dialog.FillingPages, 0);
  }
}

// The radio groups of both fills: their buttons, the button for any other value, and none.
TEST_F(PagesDlgFill, RadioGroupsTakeTheirDefaultsOrNone) {
  // Each case sets one entry, fills by FormShow or by FillAllPages, and names the button that must
  // end checked.
  struct Case {
    int entry;
    int32_t value;
    bool opening;
    const char* checked;  // null: no button of the group
    const char* group;    // a button of the group
  };
  const Case cases[] = {
      {P::SP, 12, true, "rbHPGL", "rbHPGL"},
      {P::AUTOMESSST, 1, true, "rbEinMitGitter", "rbEin"},
      {P::AUTOMESSST, 2, true, "rbEin", "rbEin"},
      {P::AUTOMESSST, 1, false, "rbEinMitGitter", "rbEin"},
      {P::AUTOMESSST, 2, false, "rbEin", "rbEin"},
      {P::AUTOSORT, 5, false, "RBAutoSortNie", "RBAutoSortNie"},
      {P::ZHKENA, 7, true, "RBZHKKeine", "RBZHKKeine"},
      {P::ZHKENA, 6, false, nullptr, "RBZHKKeine"},
      {P::FARB3D, 1, true, "GBFarbZ", "GBFarbAus"},
      {P::FARB3D, 1, true, nullptr, "rbKeine"},
      {P::FARB3D, 1, true, nullptr, "rbSchleifenGraustufenPWM"},
      {P::FARB3D, 7, false, nullptr, "GBFarbAus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ParamTable[c.entry].key) + "=" + std::to_string(c.value) + (c.opening ? " open" : " fill"));
    ResetParamTable();
    TPagesDlg dialog;
    // A button of the group is checked first, so a fill that leaves the group alone shows up as a
    // wrong button.
    auto* sample = dialog.findChild<QRadioButton*>(c.group);
    sample->setChecked(true);
    Value(c.entry) = c.value;
    if (c.opening)
      dialog.FormShow();
    else
      dialog.FillAllPages();
    // Every radio button under the same parent: only the named one may be checked, or none when
    // checked is null. ZHKENA 6 through FillAllPages leaves the whole group unchecked.
    for (QRadioButton* b : sample->parentWidget()->findChildren<QRadioButton*>())
      EXPECT_EQ(b->isChecked(), c.checked && b->objectName() == c.checked) << b->objectName().toStdString();
    dialog.hide();
  }
}

// With several zero points the zero-point box goes to item 1 and is locked, NP becomes 1, and the
// X zero field shows N3X (5000 → 5.0) instead of UX (1000 → 1.0). ActiveWorkOffset is 2 from NULLC
// either way.
TEST_F(PagesDlgFill, SeveralZeroPointsLockTheZeroFieldsAndShowTheOffset) {
  for (int32_t multiple : {0, 1}) {
    SCOPED_TRACE(multiple);
    ResetParamTable();
    Value(P::USEMULTIPLE0) = multiple;
    Value(P::NULLC) = 2;
    Value(P::N3X) = 5000;
    Value(P::UX) = 1000;
    Value(P::NP) = 0;
    TPagesDlg dialog;
    dialog.FormShow();
    EXPECT_EQ(dialog.nullpunkt->currentIndex(), multiple ? 1 : 0);
    EXPECT_EQ(dialog.nullpunkt->isEnabled(), !multiple);
    EXPECT_EQ(ParamTable[P::NP].value, multiple);
    EXPECT_EQ(dialog.nullx->isEnabled(), !multiple);
    EXPECT_DOUBLE_EQ(dialog.nullx->GetErgebnis().toDouble(), multiple ? 5.0 : 1.0);
    EXPECT_EQ(dialog.cbDontSaveMultipleZeroPointsToProfil->isEnabled(), multiple == 1);
    EXPECT_EQ(dialog.UseMultipleZeroPointsShown, multiple);
    EXPECT_EQ(ActiveWorkOffset, 2);
    dialog.hide();
  }
}

// Offsets 0, 10 and 20 select a tool group; 5 is no group, so the fields keep their old text.
TEST_F(PagesDlgFill, ToolRowsShowTheGroupOfTheOffset) {
  for (int offset : {0, 10, 20, 5}) {
    SCOPED_TRACE(offset);
    ResetParamTable();
    for (int t = 0; t < 30; ++t) {
      // Tool t + 1 has depth 1000 × (t + 1) and name "T" followed by its number, so at offset 10
      // the first row shows 11 and "T11".
      Value(P::WT1 + t) = 1000 * (t + 1);
      ToolNameTable[t] = "T" + std::to_string(t + 1);
    }
    TPagesDlg dialog;
    dialog.wtief[0]->setText("old");
    dialog.ToolGroupOffset = offset;
    // Cleared so the check after SetParam proves the tool sheet marked its page filled, even for
    // offset 5.
    ToolPageFilled = 0;
    // The rows are filled only while the dialog is not filling itself (as after the showing).
    dialog.SuppressCheck = 0;
    dialog.SetParam(dialog.Sheet("TSWerk"));
    EXPECT_EQ(ToolPageFilled, 1);
    if (offset == 5) {
      EXPECT_EQ(dialog.wtief[0]->text(), QStringLiteral("old"));
      continue;
    }
    EXPECT_DOUBLE_EQ(dialog.wtief[0]->GetErgebnis().toDouble(), offset + 1);
    EXPECT_DOUBLE_EQ(dialog.wtief[9]->GetErgebnis().toDouble(), offset + 10);
    EXPECT_EQ(dialog.wbez[0]->text().toStdString(), "T" + std::to_string(offset + 1));
  }
}

// With four languages loaded but LastLanguageIndex 2, a stored TX of 5 shows as item 2.
TEST_F(PagesDlgFill, TheLanguageIsClampedToTheLastLoaded) {
  for (bool opening : {true, false}) {
    SCOPED_TRACE(opening);
    ResetParamTable();
    TPagesDlg dialog;
    dialog.texte->clear();
    dialog.texte->addItems({"a", "b", "c", "d"});
    LastLanguageIndex = 2;
    Value(P::TX) = 5;
    if (opening) {
      dialog.SetParam(dialog.Sheet("TSSonst"));
      // The opening clamps only the edited value; the stored one stays 5 until FillAllPages writes
      // 2 into it.
      EXPECT_EQ(ParamTable[P::TX].editValue, 2);
      EXPECT_EQ(ParamTable[P::TX].value, 5);
    } else {
      dialog.FillAllPages();
      EXPECT_EQ(ParamTable[P::TX].value, 2);
    }
    EXPECT_EQ(dialog.texte->currentIndex(), 2);
  }
}

// Version 16098 leaves the critical area off with no command sent; 16099 sends on or off depending
// on KB2ON, and only with KB2ON 1 is the state 2 and the on image shown.
TEST_F(PagesDlgFill, CriticalAreasFollowTheControllerVersion) {
  struct Case {
    int32_t version, kb2;
    int32_t state, command;
    bool onShown;
  };
  const Case cases[] = {{16098, 1, 0, CriticalAreaSender::kNone, false},
                        {16099, 1, 2, CriticalAreaSender::kOn, true},
                        {16099, 0, 0, CriticalAreaSender::kOff, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.version) + " " + std::to_string(c.kb2));
    ResetParamTable();
    TQuorvex classic;
    TPagesDlg dialog;
    // The deactivated image is shown first so that each case can check that SetParam hides it.
    classic.imKritischerBereichDeaktiviert->show();
    ControllerVersion = c.version;
    Value(P::KB2ON) = c.kb2;
    dialog.SetParam(dialog.Sheet("TSMakro"));
    EXPECT_EQ(classic.CriticalAreaState, c.state);
    EXPECT_EQ(classic.CriticalArea.Command, c.command);
    EXPECT_EQ(!classic.imKritischerBereichAn->isHidden(), c.onShown);
    EXPECT_TRUE(classic.imKritischerBereichDeaktiviert->isHidden());
  }
}

namespace {
// Every bound control's state as text, to compare two fills.
std::map<std::string, std::string> Snapshot(TPagesDlg& d) {
  // One string per widget, keyed by object name: "1" or "0" for buttons, "index/count" for combos,
  // the text of line edits, the value of sliders, and then "+" or "-" for enabled. Widgets sharing
  // a name end on the last one found.
  std::map<std::string, std::string> s;
  for (QWidget* w : d.findChildren<QWidget*>()) {
    const std::string name = w->objectName().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) s[name] = b->isChecked() ? "1" : "0";
    else if (auto* c = qobject_cast<QComboBox*>(w)) s[name] = std::to_string(c->currentIndex()) + "/" + std::to_string(c->count());
    else if (auto* e = qobject_cast<QLineEdit*>(w)) s[name] = e->text().toStdString();
    else if (auto* t = qobject_cast<QSlider*>(w)) s[name] = std::to_string(t->value());
    s[name] += w->isEnabled() ? "+" : "-";
  }
  return s;
}
}  // namespace

// Filling twice must give the same snapshot, both while hidden and while shown; first.at throws if
// the second fill creates a name the first did not.
TEST_F(PagesDlgFill, FillAllPagesTwiceGivesTheSameContentsHiddenOrShown) {
  for (bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    TPagesDlg dialog;
    FillFixture(dialog, 1, 4);
    // As after an earlier fill: the work-offset step reads the box before refilling it.
    dialog.cbUseMultipleZeroPoints->setChecked(true);
    if (shown) dialog.show();
    dialog.FillAllPages();
    const auto first = Snapshot(dialog);
    dialog.FillAllPages();
    for (const auto& [name, state] : Snapshot(dialog)) EXPECT_EQ(state, first.at(name)) << name;
    EXPECT_EQ(ToolPageFilled, 1);
    EXPECT_EQ(dialog.FillingPages, 0);
    dialog.hide();
  }
}

TEST_F(PagesDlgFill, FillAllPagesDiffersFromTheOpeningWhereItSays) {
  // Both technologies stored on, dispensing off and 3D printing on, a focus height, and tool
  // changer kind 4.
  Value(P::MCR) = Value(P::MCT) = Value(P::UR) = Value(P::UT) = 1;
  Value(P::PRINT3D) = 1;
  Value(P::MC3) = Value(P::MCD) = 0;
  Value(P::KLFOCUSZH) = 7000;
  Value(P::WW) = 4;
  TPagesDlg dialog;
  dialog.vFocusZHoehe->setText("keep");
  ProbeOptionOn = 1;
  dialog.FillAllPages();
  // The technology handler runs in full: the later technology wins.
  EXPECT_FALSE(dialog.cbTechnologieRundachse->isChecked());
  EXPECT_TRUE(dialog.cbTechnologieTangential->isChecked());
  // The dispensing accessory shows its own flag; 3D printing ends on PRINT3D.
  EXPECT_FALSE(dialog.CBMDosieren->isChecked());
  EXPECT_TRUE(dialog.CBM3D->isChecked());
  EXPECT_EQ(dialog.vFocusZHoehe->text(), QStringLiteral("keep"));
  EXPECT_EQ(ProbeOptionOn, 1);
  EXPECT_EQ(dialog.werkwech->count(), 4);
  // Without ATW the changer box holds 4 items and a stored 4 is written back as 1, shown at index
  // 1.
  EXPECT_EQ(ParamTable[P::WW].value, 1);
  EXPECT_EQ(dialog.werkwech->currentIndex(), 1);
  Value(P::ATW) = 1;
  Value(P::WW) = 4;
  dialog.FillAllPages();
  // With ATW on the box gains a fifth item and 4 is shown as it is stored.
  EXPECT_EQ(dialog.werkwech->count(), 5);
  EXPECT_EQ(dialog.werkwech->currentIndex(), 4);
  // The opening keeps both technologies as they are stored.
  dialog.SetParam(dialog.Sheet("TSTechnologie"));
  EXPECT_TRUE(dialog.cbTechnologieRundachse->isChecked());
  EXPECT_TRUE(dialog.cbTechnologieTangential->isChecked());
}

// The main window's work-offset button follows NULLC: 2 shows "G56" with the G button at index 2
// visible, 6 shows "G53".
TEST_F(PagesDlgFill, FillAllPagesShowsTheWorkOffsetOnTheMainWindow) {
  TQuorvex classic;
  TPagesDlg dialog;
  Value(P::USEMULTIPLE0) = 1;
  Value(P::NULLC) = 2;
  dialog.cbUseMultipleZeroPoints->setChecked(true);
  dialog.FillAllPages();
  EXPECT_EQ(classic.bMultipleZero->Caption(), QStringLiteral("G56"));
  EXPECT_FALSE(classic.bG[2]->isHidden());
  EXPECT_FALSE(dialog.nullx->isEnabled());
  EXPECT_TRUE(dialog.cbDontSaveMultipleZeroPointsToProfil->isEnabled());
  Value(P::NULLC) = 6;
  dialog.FillAllPages();
  EXPECT_EQ(classic.bMultipleZero->Caption(), QStringLiteral("G53"));
}

// ---- units ---------------------------------------------------------------------------------

TEST_F(PagesDlgFill, UnitLabelsFollowTheUnitAndTheFourthAxis) {
  // The language files are loaded from the source tree so that GetText returns the same labels the
  // dialog sets.
  ExeDir = qvtest::SourceDir() + "/";
  LoadLanguageFiles();
  SetLanguage(0);
  struct Case {
    int einh, x4prog;
    int length, speed, perRev, fourthPerRev, fourthPos, fourthSpeed;
  };
  // Each case: EINH, X4PROG, then the text numbers in group 4 expected for the length, speed and
  // per-revolution labels and for the fourth axis' per-revolution, position and speed labels.
  // X4PROG 4 in the second case gives the fourth axis its own labels, while X4PROG 6 in the third
  // keeps the linear ones.
  const Case cases[] = {{0, 0, 81, 82, 80, 80, 81, 82},   {1, 4, 81, 83, 80, 298, 295, 297},
                        {2, 6, 84, 85, 427, 427, 84, 85}, {0, 3, 81, 82, 80, 298, 295, 296},
                        {2, 5, 84, 85, 427, 298, 295, 297}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.einh) + " " + std::to_string(c.x4prog));
    TPagesDlg dialog;
    // Only the edited values are set: the labels follow the unit and axis kind being edited, not
    // the stored ones.
    ParamTable[P::EINH].editValue = c.einh;
    ParamTable[P::X4PROG].editValue = c.x4prog;
    dialog.UpdateUnitLabels();
    auto text = [&](const char* label) { return dialog.findChild<QLabel*>(label)->text().toStdString(); };
    EXPECT_EQ(text("lKoordNullpunktUnit"), GetText(4, c.length));
    EXPECT_EQ(text("l4UnitG54"), GetText(4, c.length));
    EXPECT_EQ(text("lMaxGeschwindigkeitAchseXUnit"), GetText(4, c.speed));
    EXPECT_EQ(text("lWegProUmDrehungAchseZUnit"), GetText(4, c.perRev));
    EXPECT_EQ(text("lWegProUmDrehungAchse4Unit"), GetText(4, c.fourthPerRev));
    EXPECT_EQ(text("lReferenfahrtPositionUnit"), GetText(4, c.fourthPos));
    EXPECT_EQ(text("lReferenzFreifahrenAchse4Unit"), GetText(4, c.fourthSpeed));
    // This label stays "mm" whatever the unit.
    EXPECT_EQ(text("lKB1Unit1"), "mm");
  }
}

// GMX 10000 shows 10 with EINH 0, 10 × 60 = 600 with EINH 1 and 10 / 25.4 × 60 = 23.622 with EINH
// 2; EINH 5 shows as EINH 0. The fourth axis shows 600 with EINH 2 only while X4PROG 4 makes it
// rotary.
TEST_F(PagesDlgFill, SetNewSpeedsShowsTheStoredSpeedsInTheUnitBeingEdited) {
  struct Case {
    int einh, x4prog;
    double gmaxx, x4gmax;
  };
  const Case cases[] = {{0, 0, 10, 10}, {1, 0, 600, 600}, {2, 0, 23.622, 23.622}, {2, 4, 23.622, 600},
                        {0, 4, 10, 10}, {5, 0, 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.einh) + " " + std::to_string(c.x4prog));
    ResetParamTable();
    TPagesDlg dialog;
    Value(P::GMX) = 10000;
    Value(P::X4GM) = 10000;
    Value(P::X4PROG) = c.x4prog;
    // Tool group 10's entries are a fifth (2000) and three tenths (3000) of GMX, so their fields
    // must show gmaxx / 5 and gmaxx × 0.3 in every unit.
    Value(P::WE1 + 10) = 2000;
    Value(P::WAU1 + 19) = 3000;
    dialog.ToolGroupOffset = 10;
    ParamTable[P::EINH].editValue = c.einh;
    dialog.SetNewSpeeds();
    EXPECT_NEAR(dialog.gmaxx->InitialWert().toDouble(), c.gmaxx, 1e-9);
    EXPECT_NEAR(dialog.x4gmax->InitialWert().toDouble(), c.x4gmax, 1e-9);
    EXPECT_NEAR(dialog.weges[0]->InitialWert().toDouble(), c.gmaxx / 5, 1e-9);
    EXPECT_NEAR(dialog.waus[9]->InitialWert().toDouble(), c.gmaxx * 0.3, 1e-9);
  }
}

// A switch of the unit shows every length and speed again from its stored value in the new
// unit, so that leaving a field stores what it showed.
TEST_F(PagesDlgFill, SwitchingTheUnitReshowsLengthsAndSpeeds) {
  // MX 25400 shows as 1.0 in unit 2, GMX 10000 as 23.622, and ZHKZOSMESS 1000 as 1 / 25.4 × 60 =
  // 2.3622.
  TPagesDlg dialog;
  Value(P::MX) = 25400;
  Value(P::GMX) = 10000;
  Value(P::ZHKZOSMESS) = 1000;
  dialog.FormShow();
  dialog.gmaxx->SetInitialWert(99.0);  // edited, not committed
  dialog.einheit->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's choice
  // would send it.
  emit dialog.einheit->activated(2);
  EXPECT_EQ(ParamTable[P::EINH].editValue, 2);
  EXPECT_NEAR(dialog.maxx->InitialWert().toDouble(), 1.0, 1e-9);
  EXPECT_NEAR(dialog.gmaxx->InitialWert().toDouble(), 23.622, 1e-9);
  EXPECT_NEAR(dialog.VEZHKOSMess->InitialWert().toDouble(), 2.3622, 1e-9);
  EXPECT_EQ(dialog.findChild<QLabel*>("lKoordParkPositionUnit")->text().toStdString(), GetText(4, 84));
  // The fourth axis' kind from its own box, then from the linked one.
  dialog.x4prog->setCurrentIndex(4);
  emit dialog.x4prog->activated(4);
  // A choice in the fourth-axis box sets both the value and the edited value and is mirrored into
  // the link box.
  EXPECT_EQ(ParamTable[P::X4PROG].value, 4);
  EXPECT_EQ(ParamTable[P::X4PROG].editValue, 4);
  EXPECT_EQ(dialog.cbx4progLink->currentIndex(), 4);
  dialog.cbx4progLink->setCurrentIndex(1);
  emit dialog.cbx4progLink->activated(1);
  // A choice in the link box sets the edited value and moves the main box to the same item.
  EXPECT_EQ(ParamTable[P::X4PROG].editValue, 1);
  EXPECT_EQ(dialog.x4prog->currentIndex(), 1);
  dialog.hide();
}
