// Storing the dialog's fields into the edit values: every bound field through its converter,
// the special rows with their immediate effects, and the OK button's pass.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <cmath>
#include <string>

#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "components/ColorBut.h"
#include "components/VarEdit.h"
#include "core/host/Protocol.h"
#include "manual/HandwheelInput.h"
#include "manual/HidForm.h"
#include "operations/ParamTransfers.h"
#include "settings/KeyFile.h"
#include "settings/ParamFieldConverters.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "settings/UserLevels.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ParamBindings.h"

using namespace ParamBinding;

namespace {

// Both helpers return references, so tests can read and assign an entry's stored value and its
// edit value in place.
int32_t& Value(int n) { return ParamTable[n].value; }
int32_t& Edit(int n) { return ParamTable[n].editValue; }

// What the converter of a store form makes of a typed text in a field outside the dialog.
void ConvertAlone(Store store, TVarEdit& f, int n) {
  switch (store) {
    case Store::StoreLengthField: StoreLengthField(&f, n); break;
    case Store::StoreWorkAreaField: StoreWorkAreaField(&f, n); break;
    case Store::StoreTableLimitField: StoreTableLimitField(&f, n); break;
    case Store::StoreMaxSpeedField: StoreMaxSpeedField(&f, n); break;
    case Store::StoreSpeedFieldX: StoreSpeedFieldX(&f, n); break;
    case Store::StoreSpeedFieldY: StoreSpeedFieldY(&f, n); break;
    case Store::StoreSpeedFieldZ: StoreSpeedFieldZ(&f, n); break;
    case Store::StoreSpeedFieldXY: StoreSpeedFieldXY(&f, n); break;
    case Store::Store4thAxisSpeedField: Store4thAxisSpeedField(&f, n); break;
    case Store::StoreHundredthsField: StoreHundredthsField(&f, n); break;
    case Store::StoreIntegerField: StoreIntegerField(&f, n); break;
    case Store::StoreSpindleLimitField: StoreSpindleLimitField(&f, n); break;
    case Store::StoreSpindleSpeedField: StoreSpindleSpeedField(&f, n); break;
    default: FAIL() << "no converter";
  }
}

// Relies on the converter stores lying together in the Store enum, from StoreLengthField through
// StoreSpindleSpeedField.
bool IsConverter(Store s) { return s >= Store::StoreLengthField && s <= Store::StoreSpindleSpeedField; }

class PagesDlgStore : public testing::Test {
 protected:
  // Each test starts from a reset table and writes its protocol to a file in its own temporary
  // folder, so Logged sees only this test's lines.
  void SetUp() override {
    ResetParamTable();
    dir_ = qvtest::MakeTempDir("prog");
    ProtocolFileName = dir_ + "QUORVEX.PRO";
    SetProtocolBuffer(1);
  }
  // Deletes any handwheel form a test left open.
  void TearDown() override {
    delete HidForm;
    HidForm = nullptr;
  }
  // FormShow fills every field from the table before the test types into it.
  std::unique_ptr<TPagesDlg> Open() {
    auto d = std::make_unique<TPagesDlg>();
    d->FormShow();
    return d;
  }
  static void Type(TVarEdit* field, const QString& text) { field->setText(text); }
  bool Logged(const std::string& text) const {
    return qvtest::ReadFile(ProtocolFileName).find(text) != std::string::npos;
  }
  std::string dir_;
};

}  // namespace

// For each unit, every converter field must store through CheckParam exactly what its converter
// stores when run alone, and must show the same text afterwards.
TEST_F(PagesDlgStore, EveryConverterFieldStoresWhatItsConverterGivesInTheShownUnit) {
  for (int einh : {0, 1, 2}) {
    SCOPED_TRACE("EINH " + std::to_string(einh));
    ResetParamTable();
    Value(P::EINH) = einh;
    auto d = Open();
    for (int i = 0; i < kRowCount; ++i) {
      const Row& row = kRows[i];
      // Rows stored only on OK and rows without a converter are skipped; a row with count 0 has a
      // single control at k 0, otherwise k runs from 1 to count.
      if (row.onOk || !IsConverter(row.store)) continue;
      for (int k = row.count ? 1 : 0; k <= row.count; ++k) {
        auto* field = d->findChild<TVarEdit*>(ControlName(row, k));
        // Passing the dialog's ToolGroupOffset maps tool rows to the tool group the dialog
        // currently shows.
        const int n = EntryIndex(row, k, d->ToolGroupOffset);
        // The grey levels and the rotary diameter have rows of their own below.
        if (!field || n < 0 || n == P::RARAD || (n >= P::LASERB0 && n <= P::LASERMAXPWM)) continue;
        // The rotary and tangential fields of a machine without those axes are not open.
        if (!field->isEnabled() && KeptWhileDisabled(field->objectName())) continue;
        SCOPED_TRACE(field->objectName().toStdString());
        const QString typed = QStringLiteral("12.345");
        // The edit value is restored after each of the two stores, so both start from the same
        // value and the next field is unaffected.
        const int32_t before = Edit(n);
        Type(field, typed);
        ConvertAlone(row.store, *field, n);
        const int32_t expected = Edit(n);
        const double shown = field->GetErgebnis().toDouble();
        Edit(n) = before;
        Type(field, typed);
        d->CheckParam(field);
        EXPECT_EQ(Edit(n), expected);
        EXPECT_EQ(field->GetErgebnis().toDouble(), shown);
        Edit(n) = before;
      }
    }
  }
}

// A check box stores 1 or 0, and drehen stores its index times 90, so index 2 gives 180.
TEST_F(PagesDlgStore, CheckBoxesAndChoiceListsStoreTheirState) {
  auto d = Open();
  d->CBMLaser->setChecked(true);
  d->CheckParam(d->CBMLaser);
  EXPECT_EQ(Edit(P::MCL), 1);
  d->drehen->setCurrentIndex(2);
  d->CheckParam(d->drehen);
  EXPECT_EQ(Edit(P::NCDREHEN), 180);
  // A list with nothing chosen leaves its edit value: -1 is no port, angle or direction.
  Edit(P::CC) = 3;
  Edit(P::FX) = 1;
  for (QComboBox* box : {d->com, d->richtx, d->drehen}) {
    box->setCurrentIndex(-1);
    d->CheckParam(box);
  }
  EXPECT_EQ(Edit(P::CC), 3);
  EXPECT_EQ(Edit(P::FX), 1);
  EXPECT_EQ(Edit(P::NCDREHEN), 180);
  // Nothing is stored while the dialog fills itself.
  d->SuppressCheck = 1;
  d->CBMLaser->setChecked(false);
  d->CheckParam(d->CBMLaser);
  EXPECT_EQ(Edit(P::MCL), 1);
}

// These three controls change state as soon as they are used, and the changes still hold after
// BitBtn2Click.
TEST_F(PagesDlgStore, UserLevelsKeypadAndDiameterActAtOnceAndOutliveCancel) {
  Value(P::MP) = 1;
  UserLevelsOn = 1;
  auto d = Open();
  // No CheckParam is called: clearing the box alone turns UserLevelsOn and the MP edit value to 0.
  d->DKMPw->setChecked(false);
  EXPECT_EQ(UserLevelsOn, 0);
  EXPECT_EQ(Edit(P::MP), 0);

  // Cleared first, so a non-zero code after choosing keypad 4 shows that the key table was filled
  // again.
  KeyCodeTable[101] = 0;
  d->USBKeypad->setCurrentIndex(4);
  d->CheckParam(d->USBKeypad);
  EXPECT_EQ(Edit(P::USBKEYPAD), 4);
  EXPECT_NE(KeyCodeTable[101], 0);

  Value(P::UR) = 1;
  Value(P::X4AN) = 360000;
  ParamsChanged = 0;
  // Open for typing only with the rotary axis in use.
  d->RADurchmesser->setEnabled(true);
  Type(d->RADurchmesser, "100");
  d->CheckParam(d->RADurchmesser);
  // After BitBtn2Click the diameter is in the stored value, not only the edit value, and
  // ParamsChanged is set.
  d->BitBtn2Click();
  EXPECT_EQ(Value(P::RARAD), 100000);
  EXPECT_EQ(ParamsChanged, 1);
  // With RARAD 100000 and X4AN 360000 the expected factor is 100000 × π × 360000 / 360000 =
  // 100000π, which rounds to 314159.
  EXPECT_EQ(RotaryAxisFactor, static_cast<int32_t>(std::lround(100000 * M_PI * 360000 / 360000.0)));
  EXPECT_EQ(UserLevelsOn, 0);
}

// A nine-digit password is stored as the typed integer, and the field still shows what was typed.
TEST_F(PagesDlgStore, PasswordsGoInUnlimitedAndAreNotShownBack) {
  auto d = Open();
  Type(d->vExpertPassWort, "987654321");
  d->CheckParam(d->vExpertPassWort);
  EXPECT_EQ(Edit(P::PW1), 987654321);
  EXPECT_EQ(d->vExpertPassWort->text(), QStringLiteral("987654321"));
}

// Choosing a handwheel kind opens a form, another kind replaces it, and kind 0 closes it and
// clears Present; both steps write lines to the protocol.
TEST_F(PagesDlgStore, HandwheelFormIsReplacedAndClosedWithItsLogLines) {
  auto d = Open();
  const int kinds = d->CBHandrad->count();
  ASSERT_GT(kinds, 2);
  d->CBHandrad->setCurrentIndex(1);
  d->CheckParam(d->CBHandrad);
  THidForm* first = HidForm;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Edit(P::HANDRAD), 1);
  d->CBHandrad->setCurrentIndex(2);
  d->CheckParam(d->CBHandrad);
  ASSERT_NE(HidForm, nullptr);
  EXPECT_EQ(Edit(P::HANDRAD), 2);
  EXPECT_TRUE(Logged("Parameter open HidForm"));
  // Present is set by hand so that clearing it can be seen when kind 0 is chosen.
  HandwheelInput.Present = 1;
  d->CBHandrad->setCurrentIndex(0);
  d->CheckParam(d->CBHandrad);
  EXPECT_EQ(HidForm, nullptr);
  EXPECT_EQ(HandwheelInput.Present, 0);
  EXPECT_TRUE(Logged("Parameter close HidForm"));
}

// Changing a grey-level bound clamps the levels into the new range, and the bars follow.
TEST_F(PagesDlgStore, GreyLevelBoundsPullTheLevelsAndTheirBars) {
  Value(P::LASERMINPWM) = 5;
  Value(P::LASERMAXPWM) = 95;
  Value(P::LASERB0) = 20;
  Value(P::LASERB50) = 50;
  Value(P::LASERB100) = 90;
  auto d = Open();
  // A white level of 2 is below LASERMINPWM 5, so 5 is stored in both the value and the edit
  // value, and the bar shows 100 − 5 = 95.
  Type(d->vWeiss, "2");
  d->CheckParam(d->vWeiss);
  EXPECT_EQ(Value(P::LASERB0), 5);
  EXPECT_EQ(Edit(P::LASERB0), 5);
  EXPECT_EQ(d->tbWeiss->value(), 95);

  Type(d->vGraustufenMax, "40");
  d->CheckParam(d->vGraustufenMax);
  EXPECT_EQ(Edit(P::LASERMAXPWM), 40);
  // Black and grey are above the new bound, white is not.
  EXPECT_EQ(Value(P::LASERB100), 40);
  EXPECT_EQ(Value(P::LASERB50), 40);
  EXPECT_EQ(Value(P::LASERB0), 5);
  // Bars show 100 minus the level: black and grey clamped to 40 give 60.
  EXPECT_EQ(d->tbSchwarz->value(), 60);
  EXPECT_EQ(d->tbGrau->value(), 60);
  EXPECT_EQ(d->TrackBarSync, 0);
}

TEST_F(PagesDlgStore, ToolNamesAreCutAndComparedOverNineteenCharacters) {
  auto d = Open();
  // With offset 10, wbez[0] writes ToolNameTable[10].
  d->ToolGroupOffset = 10;
  ParamsModified = 0;
  d->wbez[0]->setText(QStringLiteral("Schaftfräser 6mm lang gewendelt"));
  d->CheckParam(d->wbez[0]);
  // The name is cut to its first 19 characters, "Schaftfräser 6mm la", with ä counted as one.
  EXPECT_EQ(ToolNameTable[10], "Schaftfräser 6mm la");
  EXPECT_EQ(ParamsModified, 1);
  ParamsModified = 0;
  // Storing the same text again leaves ParamsModified at 0: only a changed name counts.
  d->CheckParam(d->wbez[0]);
  EXPECT_EQ(ParamsModified, 0);
}

// Moving the minimum keeps the width of the work area while it fits the table: NX 0 and MX 100000
// give a width of 100000.
TEST_F(PagesDlgStore, WorkAreaMinimumKeepsTheSizeWithinTheTable) {
  Value(P::NX) = 0;
  Value(P::MX) = 100000;
  Value(P::ABNX) = -20000;
  Value(P::ABMX) = 95000;
  auto d = Open();
  Type(d->minx, "-10");
  d->CheckParam(d->minx);
  // A minimum of −10 becomes −10000, so the maximum becomes −10000 + 100000 = 90000.
  EXPECT_EQ(Edit(P::NX), -10000);
  EXPECT_EQ(Edit(P::MX), 90000);
  EXPECT_EQ(d->maxx->GetErgebnis().toDouble(), 90.0);
  // Moved up, the derived maximum stops at the table's end.
  Type(d->minx, "5");
  d->CheckParam(d->minx);
  // A minimum of 5 would give 5000 + 100000 = 105000, which is beyond ABMX, so the maximum stops
  // at 95000.
  EXPECT_EQ(Edit(P::MX), 95000);
  // An edited maximum survives the OK pass when the minimum was not touched again.
  Type(d->maxx, "70");
  d->CheckParam(d->maxx);
  // StoreAllEdits keeps the edited maximum of 70000 instead of deriving it again from the minimum.
  d->StoreAllEdits();
  EXPECT_EQ(Edit(P::MX), 70000);
}

// The non-hex character is skipped and 0, 3 and 8 are read as 0x0308, while LPT1Edit shows the
// text as typed; a value that is too large is clamped to the entry's maxValue.
TEST_F(PagesDlgStore, ParallelPortAddressIsReadAsHexWithinItsLimits) {
  auto d = Open();
  d->stepport->setText(QStringLiteral("03Z8"));
  d->CheckParam(d->stepport);
  EXPECT_EQ(Edit(P::LPT1PORT), 0x0308);
  EXPECT_EQ(d->LPT1Edit->text(), QStringLiteral("03Z8"));
  d->stepport->setText(QStringLiteral("FFFFFFF"));
  d->CheckParam(d->stepport);
  EXPECT_EQ(Edit(P::LPT1PORT), ParamTable[P::LPT1PORT].maxValue);
}

// After switching from EINH 0 to 2, CheckParam on untouched fields stores back PX exactly, and
// GM1X to within 2.
TEST_F(PagesDlgStore, AfterAUnitSwitchAnUntouchedFieldStoresBackItsValue) {
  Value(P::EINH) = 0;
  Value(P::PX) = 25400;
  Value(P::GM1X) = 10000;
  Value(P::GMX) = 100000;
  auto d = Open();
  d->einheit->setCurrentIndex(2);
  d->einheitChange();
  for (TVarEdit* field : {d->parkx, d->man1x}) d->CheckParam(field);
  EXPECT_EQ(Edit(P::PX), 25400);
  EXPECT_NEAR(Edit(P::GM1X), 10000, 2);
}

TEST_F(PagesDlgStore, RotaryFourthAxisSpeedsAreReadAsRates) {
  Value(P::EINH) = 2;
  Value(P::X4PROG) = 3;
  Value(P::X4GM) = 20000;
  Value(P::X4AZ) = 1;
  Value(P::X4AN) = 1000;
  auto d = Open();
  // Nothing is typed: CheckParam keeps X4GM at 20000 while the field shows 1200.
  d->CheckParam(d->x4gmax);
  EXPECT_EQ(Edit(P::X4GM), 20000);
  EXPECT_NEAR(d->x4gmax->GetErgebnis().toDouble(), 1200.0, 1e-9);
}

TEST_F(PagesDlgStore, StoreAllEditsStoresTheConditionalFieldsOnlyAsLastSender) {
  Value(P::WV1 + 2) = 10000;
  Value(P::GMX) = Value(P::GMY) = 100000;
  auto d = Open();
  Type(d->wvges[2], "20");
  Type(d->vFocusZHoehe, "3");
  // Without a last sender, the typed wvges[2] is not stored and keeps 10000, while vFocusZHoehe is
  // stored as 3000.
  d->StoreAllEdits();
  EXPECT_EQ(Edit(P::WV1 + 2), 10000);
  EXPECT_EQ(Edit(P::KLFOCUSZH), 3000);
  // Once wvges[2] is the last sender, StoreAllEdits stores its 20 as 20000.
  d->SetLastSender(d->wvges[2]);
  d->StoreAllEdits();
  EXPECT_EQ(Edit(P::WV1 + 2), 20000);
  // Its extra boxes, and no passwords.
  d->cb30Werkzeuge->setChecked(true);
  Type(d->vServicePassWort, "1234");
  d->StoreAllEdits();
  // The 30-tools box is stored, while the typed service password does not reach PW2.
  EXPECT_EQ(Edit(P::WERK30), 1);
  EXPECT_NE(Edit(P::PW2), 1234);
}
