// The macro offset dialog, offscreen.
#include "operations/MakroOffsetXYZ.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "components/VarEdit.h"
#include "operations/Macro.h"

namespace {

// Fixture that puts known micrometre values into all four entries of the global MacroOffset array
// and has the dialog show them before every test. Because the array is global and not part of the
// fixture, each test starts from these same values.
class MacroOffsetDialog : public testing::Test {
 protected:
  void SetUp() override {
    MacroOffset[0] = 1250;
    MacroOffset[1] = -500;
    MacroOffset[2] = 0;
    MacroOffset[3] = 42;
    dialog.ShowOffsets();
  }
  TFMakroOffsetXYZ dialog{nullptr};
};

// The dialog shows 1250 µm as 1.25 and -500 µm as -0.5. Setting Z to -0.29 and pressing OK stores
// -290 µm. The untouched X and Y keep their values, and so does the fourth entry, which the dialog
// never shows.
TEST_F(MacroOffsetDialog, ShowsMillimetresAndStoresMicrometres) {
  EXPECT_DOUBLE_EQ(dialog.OffsetX->GetErgebnis().toDouble(), 1.25);
  EXPECT_DOUBLE_EQ(dialog.OffsetY->GetErgebnis().toDouble(), -0.5);
  EXPECT_TRUE(dialog.OffsetX->text().contains("1.25")) << dialog.OffsetX->text().toStdString();
  dialog.show();
  QApplication::processEvents();
  dialog.grab().save(QStringLiteral(OPERATIONS_ARTIFACT_DIR "MacroOffsetDialog.png"));
  dialog.OffsetZ->SetInitialWert(-0.29);
  dialog.BitBtn1->click();
  EXPECT_EQ(MacroOffset[0], 1250) << "OK without a change keeps the offset";
  EXPECT_EQ(MacroOffset[1], -500);
  EXPECT_EQ(MacroOffset[2], -290);
  EXPECT_EQ(MacroOffset[3], 42) << "the fourth axis is not the dialog's";
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The second button rejects the dialog, so the 9.99 typed into X never reaches the stored offset.
TEST_F(MacroOffsetDialog, CancelKeepsTheOffsets) {
  dialog.OffsetX->SetInitialWert(9.99);
  dialog.BitBtn2->click();
  EXPECT_EQ(MacroOffset[0], 1250);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
