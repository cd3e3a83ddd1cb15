/*
 * Shows the start-up welcome bitmap in a window sized from its header and closes it when the
 * connection check allows. ShowWelcomeLogo builds the form and stamps WelcomeStartTick. The main
 * window's timer runs ShowPendingWelcome, which shows the form modally once the sequencer flags a
 * pending message. CloseWelcomeWhenDue accepts it after kWelcomeMinimumTicks, and EndWelcomeSoon
 * cuts that wait short.
 */
#include "operations/WelcomeLogo.h"

#include <QDialog>
#include <QStatusBar>
#include <cstdio>

#include "app/FileNames.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/SplashWindow.h"
#include "operations/CommandSequencer.h"
#include "ui/main/Quorvex.h"

std::string WelcomePictureFileName;
uint8_t WelcomeShown = 0;
int32_t WelcomeStartTick = 0;

namespace {

void BringMainWindowToFront() {
  if (!Quorvex) return;
  Quorvex->raise();
  Quorvex->activateWindow();
}

}  // namespace

bool WelcomePictureSize(const std::string& file, int32_t& width, int32_t& height) {
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  unsigned char header[24];
  const size_t got = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  if (got < sizeof header) return false;
  // Only the low 16 bits of the width and height fields are read, little-endian.
  width = header[18] | (header[19] << 8);
  height = header[22] | (header[23] << 8);
  if (width == 0 || height == 0) return false;
  // Width first, then height: 1000 x 600 becomes 750 x 450; 600 x 800 becomes 600*550/800 = 412 x
  // 550.
  if (width > 750) {
    height = height * 750 / width;
    width = 750;
  }
  if (height > 550) {
    width = width * 550 / height;
    height = 550;
  }
  return width > 0 && height > 0;
}

void ShowWelcomeLogo() {
  if (WelcomePictureFileName.empty()) WelcomePictureFileName = MakeExeDirFileName(ExePath, "WINLOGO", "BMP");
  int32_t width = 0, height = 0;
  // Failure clears both globals, so CloseWelcomeWhenDue never waits for a window that was not
  // made.
  if (!WelcomePictureSize(WelcomePictureFileName, width, height)) {
    WelcomeShown = 0;
    WelcomeStartTick = 0;
    return;
  }
  // An earlier form is freed before the new one replaces it.
  delete WelcomeForm;
  WelcomeForm = new TWelcomeForm(nullptr);
  WelcomeForm->resize(width + 8, height + 46);
  WelcomeForm->StatusBar1->showMessage(QString::fromStdString(GetText(6, 17)));
  WelcomeShown = 1;
  WelcomeStartTick = Tick;
}

void EndWelcomeSoon() {
  // Tick - WelcomeStartTick then reads 5000, past the 2000 minimum.
  if (WelcomeShown) WelcomeStartTick = Tick - 5000;
}

void ShowPendingWelcome() {
  if (!SequencerMessagePending) return;
  // Cleared first: the sequencer's waiting steps go on while the window is up.
  SequencerMessagePending = 0;
  // The welcome form takes precedence over the sequencer's box; each is deleted and nulled after
  // its modal show, so no later call frees it twice.
  if (WelcomeShown && WelcomeForm) {
    ShowModalForm(WelcomeForm);
    delete WelcomeForm;
    WelcomeForm = nullptr;
    BringMainWindowToFront();
  } else if (FahrMeldung) {
    ShowModalForm(FahrMeldung);
    delete FahrMeldung;
    FahrMeldung = nullptr;
    BringMainWindowToFront();
  }
}

bool CloseWelcomeWhenDue() {
  if (SequencerMessagePending) return false;
  if (WelcomeShown && Tick - WelcomeStartTick < kWelcomeMinimumTicks) return false;
  if (WelcomeShown) {
    // Accepting ends the modal show; ShowPendingWelcome then frees the form.
    if (WelcomeForm) WelcomeForm->done(QDialog::Accepted);
    WelcomeShown = 0;
  } else if (FahrMeldung && FahrMeldung->isVisible()) {
    FahrMeldung->done(QDialog::Accepted);
  }
  return true;
}
