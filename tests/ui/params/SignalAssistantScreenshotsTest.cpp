// The signal assistant under each connector scheme, a pin test window, the messages page and
// an option page, saved as pictures (artifacts/params-*.png) for a look by eye.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "operations/CommandSequencer.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/aux/SigTestRK2.h"
#include "ui/params/PagesDlg.h"

namespace {

// Pending events are processed first so the picture shows the latest layout. The artifacts folder
// is made relative to the current working directory, and a failed save reports the full path. The
// ASSERTs here return from Save only, so the calling test goes on after a failure.
void Save(QWidget* w, const char* name) {
  QApplication::processEvents();
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  const QString path = QDir::current().absoluteFilePath(QStringLiteral("artifacts/%1.png").arg(name));
  ASSERT_TRUE(w->grab().toImage().save(path)) << path.toStdString();
}

// Sets only the three pin fields and leaves the row's line, text and marks as they are. The table
// shows the change only after a rebuild, which is why each use below is followed by
// CBEinAusAlleClick or LPT1EditExit.
void Wire(SignalAssignment& a, int32_t port, int32_t bit, int32_t invert) {
  a.port = port;
  a.bit = bit;
  a.invert = invert;
}

class Screenshots : public testing::Test {
 protected:
  // The shipped texts and both port parameters are set before the dialog is constructed. The
  // dialog is shown so that grab() captures widgets that have been laid out.
  void SetUp() override {
    LoadShippedTexts();
    ParamTable[P::LPT1PORT].value = 0x378;
    ParamTable[P::LPT2PORT].value = 0x278;
    dialog = std::make_unique<TPagesDlg>();
    dialog->show();
  }
  // Switches to the TSMaschine sheet first, then makes the target tab visible before switching to
  // it.
  void ShowPage(const char* page) {
    dialog->ShowSheet(dialog->Sheet("TSMaschine"));
    dialog->SetTabVisible(dialog->Sheet(page), true);
    dialog->ShowSheet(dialog->Sheet(page));
  }
  // Sets the controller facts but rebuilds nothing; each case calls a rebuild itself. The version
  // is 16204 for every scheme.
  void Controller(int32_t variant, int32_t usb, int32_t hardware, int32_t generation) {
    ControllerVariant = variant;
    ControllerIsUsbType = usb;
    ControllerHardwareNumber = hardware;
    ControllerIdNumber = generation;
    ControllerVersion = 16204;
  }
  std::unique_ptr<TPagesDlg> dialog;
};

TEST_F(Screenshots, SignalAssistantUnderEachScheme) {
  ShowPage("TSMaschineSignalAssistent");
  // First scheme: four rows are wired, two inputs and two outputs, and they appear in the table
  // only after the CBEinAusAlleClick rebuild.
  Controller(3, 1, 40000, 1);
  Wire(dialog->InputAssignments[0], 1, 6, 0);
  Wire(dialog->InputAssignments[23], 1, 3, 1);
  Wire(dialog->OutputAssignments[4], 1, 2, 0);
  Wire(dialog->OutputAssignments[1], 3, 4, 1);
  // Output row 4 is selected before the rebuild. This checks that the rebuild keeps the selection
  // on row 4 and sets the output combo to that row's pin, here port 1, bit 2, shown as LPT1 Pin16.
  dialog->VLEAusgang->setCurrentCell(4, 0);
  dialog->CBEinAusAlleClick();
  EXPECT_EQ(dialog->VLEAusgang->currentRow(), 4);
  EXPECT_EQ(dialog->VLEAusgang->item(4, 1)->text(), QStringLiteral("LPT1 Pin16"));
  EXPECT_EQ(dialog->cbausgang->currentText(), QStringLiteral("LPT1 Pin16"));
  Save(dialog.get(), "params-signal-assistant-usb");

  // Second scheme: the two port edits get the same hex values as the parameters from SetUp and are
  // enabled, then LPT1EditExit rebuilds. Input row 0 keeps port 1, bit 6 from the first scheme and
  // now reads LPT1 Pin10.
  Controller(2, 0, 0, 0);
  dialog->LPT1Edit->setText(QStringLiteral("0378"));
  dialog->LPT2Edit->setText(QStringLiteral("0278"));
  dialog->LPT1Edit->setEnabled(true);
  dialog->LPT2Edit->setEnabled(true);
  dialog->LPT1EditExit();
  EXPECT_EQ(dialog->VLEEingang->item(0, 1)->text(), QStringLiteral("LPT1 Pin10"));
  Save(dialog.get(), "params-signal-assistant-pc-ports");

  // Third scheme: EAKARTE is 4 and two more rows are wired. Input row 3, at port 768 and bit 2, is
  // expected to read EA25 Pin16 after the rebuild.
  Controller(0, 0, 0, 2);
  ParamTable[P::EAKARTE].value = 4;
  Wire(dialog->InputAssignments[3], 768, 2, 0);
  Wire(dialog->OutputAssignments[6], 773, 1, 1);
  dialog->LPT1EditExit();
  EXPECT_EQ(dialog->VLEEingang->item(3, 1)->text(), QStringLiteral("EA25 Pin16"));
  Save(dialog.get(), "params-signal-assistant-extension");
}

TEST_F(Screenshots, PinTestWindowMessagesAndOptionPages) {
  // The pin test window is parented to the dialog. Its title, finish button and captions are
  // filled from the shipped texts here, and the picture is taken from that state.
  TSigTestRK2 window(dialog.get());
  window.setWindowTitle(QString::fromStdString(GetText(4, 284)));
  window.fertigbtn->setText(QString::fromStdString(GetText(3, 39)));
  for (const char* name : {"Label2", "Label57", "Label63"}) window.Caption(name)->setText(QString::fromStdString(GetText(4, 279)));
  for (const char* name : {"Label1", "Label58", "Label40"}) window.Caption(name)->setText(QString::fromStdString(GetText(4, 280)));
  window.Caption("Label22")->setText(QString::fromStdString(GetText(4, 285)));
  window.Caption("Label21")->setText(QString::fromStdString(GetText(4, 286)));
  window.Caption("Label231")->setText(QStringLiteral("LPT1"));
  window.show();
  Save(&window, "params-pin-test-window");
  window.hide();

  ShowPage("TSMaschineMeldungen");
  Save(dialog.get(), "params-messages-page");

  // For the option page, input row 0 is wired under the USB facts before the rebuild. With that
  // row wired, the rebuild leaves cbJobStartWithI255 enabled, unlike the unwired start row in
  // SignalLinesTest.
  Controller(3, 1, 40000, 0);
  Wire(dialog->InputAssignments[0], 1, 6, 0);
  dialog->CBEinAusAlleClick();
  ShowPage("TSJobSpeicherung");
  // The page's show handler is called directly after ShowSheet, and the start box's state is
  // checked after it.
  dialog->TSJobSpeicherungShow();
  EXPECT_TRUE(dialog->cbJobStartWithI255->isEnabled());
  Save(dialog.get(), "params-option-pages");
}

}  // namespace
