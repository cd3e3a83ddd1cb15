// The joystick dialog on its own: its place kept in the registry values 14 and 15, Esc as
// Ende, the axis buttons' block look.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "manual/JoystickJog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "settings/ScreenCheck.h"
#include "app/ProgramGlobals.h"
#include "manual/ManJoyPanel.h"

namespace {

TEST(ManJoyPanel, KeepsItsPlaceInTheRegistry) {
  ParamTable[P::JSTCK].value = 1;
  // A screen on which the place lies.
  const int32_t screen[6] = {1920, 1080, 1920, 1080, 0, 0};
  std::copy(screen, screen + 6, ScreenMetrics);
  SavedScreenLayout = {1920, 1080, 0, 0};
  {
    TManJoyPanel first;
    first.move(123, 77);
  }
  int32_t left = 0, top = 0;
  ASSERT_TRUE(RegReadValue(RegValueId::ManualJoyLeft, &left, nullptr, nullptr, 0));
  ASSERT_TRUE(RegReadValue(RegValueId::ManualJoyTop, &top, nullptr, nullptr, 0));
  EXPECT_EQ(left, 123);
  EXPECT_EQ(top, 77);
  TManJoyPanel second;
  EXPECT_EQ(second.pos(), QPoint(123, 77));
  EXPECT_EQ(ManJoyPanel, &second);
}

TEST(ManJoyPanel, EscEndsLikeEndeAndAxisButtonsShowTheirBlock) {
  ParamTable[P::JSTCK].value = 1;
  TManJoyPanel dialog;
  dialog.show();
  dialog.setResult(QDialog::Accepted);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&dialog, &esc);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  StickJog.AxisBlocked.fill(0);
  dialog.BitBtn1Click(dialog.BitBtn3);
  EXPECT_EQ(StickJog.AxisBlocked[2], 1);
  EXPECT_EQ(dialog.BitBtn3->font().pointSize(), 6);
  dialog.BitBtn1Click(dialog.BitBtn3);
  EXPECT_EQ(StickJog.AxisBlocked[2], 0);
  EXPECT_EQ(dialog.BitBtn3->font().pointSize(), 16);
  dialog.BitBtn1Click(&dialog);
  EXPECT_EQ(StickJog.AxisBlocked, (std::array<uint8_t, 4>{0, 0, 0, 0})) << "not an axis button";
}

}  // namespace
