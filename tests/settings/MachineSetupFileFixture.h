#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/FileNames.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "core/host/CoreFileTransfer.h"
#include "core/host/Protocol.h"
#include "core/host/ReceivePump.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "platform/Clock.h"
#include "platform/SerialLine.h"
#include "platform/TextFile.h"
#include "settings/MachineSetupFile.h"
#include "settings/MacroFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "sim/SimOwnCoreController.h"
#include "tests/support/OwnCorePeer.h"
#include "tests/settings/ParamFilesFixture.h"
#include "tests/support/StateStackReset.h"
#include "tests/support/TestEnv.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

// A program folder of its own with the main window and the parameters dialog, the protocol
// on and every modal box answered: error boxes are recorded by number, the saved message is
// counted, and a core-file transfer box runs its transfer against the controller peer.
class SetupFileTest : public ParamFilesTest {
 protected:
  void SetUp() override {
    ParamFilesTest::SetUp();
    // The window's creation opened the channel and pushed its connection check: neither
    // belongs to these tests.
    TQuorvex::ControllerChannel.Close();
    qvtest::BackToIdle();
    LanguageIndex = 0;
    TextTable[6][120][0] = "Profil gesichert";
    ControllerVariant = 3;
    SetModalAnswerer([this](QDialog* d) { return Answer(d); });
  }

 public:
  using ParamFilesTest::Write;
  void TearDown() override {
    ParamFilesTest::TearDown();
    qvtest::BackToIdle();
  }

  int Answer(QDialog* d) {
    if (CurrentZustand == ZsCoreUpload || CurrentZustand == ZsCoreDownload) {
      for (int i = 0; i < 40000 && (CurrentZustand == ZsCoreUpload || CurrentZustand == ZsCoreDownload); ++i)
        TransferStep();
      return 1;
    }
    if (CurrentZustand == ZsErrorMessage && d == Meldung) {
      int32_t number = 0;
      RegReadValue(RegValueId::ErrorNo, &number, nullptr, nullptr, 0);
      if (Meldung->Label1->text() == "Profil gesichert")
        ++savedMessages;
      else
        errors.push_back(number);
    }
    return 1;
  }
  // One heartbeat of a transfer; the fixture with a peer serves it.
  virtual void TransferStep() { RunCoreFileTransfer(); }

  bool Exists(const std::string& name) const { return FileReadable(dir_ + name); }
  // The German texts as the program ships them, for the pictures.
  static void LoadShippedTexts() {
    ResetLanguageTexts();
    LoadLanguageFile8(qvtest::SourceDir() + "/resources/QUORVEX.LNG");
    SetLanguage(0);
  }
  // The lines of a section of a setup file, header excluded.
  std::vector<std::string> Section(const std::string& name, const std::string& header) const {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& l : Lines(name)) {
      if (!l.empty() && l[0] == '-') {
        in = l == header;
        continue;
      }
      if (in) out.push_back(l);
    }
    return out;
  }
  SignalAssignment& Input(int k, const char* text, int32_t signal) {
    SignalAssignment& a = pages.InputAssignments[k];
    a.text = text;
    a.line = signal;
    return a;
  }
  SignalAssignment& Output(int k, const char* text, int32_t signal) {
    SignalAssignment& a = pages.OutputAssignments[k];
    a.text = text;
    a.line = signal;
    return a;
  }

  TQuorvex window;
  TPagesDlg pages;
  std::vector<int32_t> errors;
  int savedMessages = 0;
};

// The same against a controller with its own core (variant 0) on a pseudo-terminal, on the
// manual clock.
class OwnCoreSetupFileTest : public SetupFileTest {
 protected:
  void SetUp() override {
    SetupFileTest::SetUp();
    ControllerVariant = 0;
    ASSERT_TRUE(link.Open());
  }
  void TearDown() override {
    link.Close();
    SetupFileTest::TearDown();
  }
  void TransferStep() override { link.Step(); }

  qvtest::OwnCorePeer link;
  SimOwnCoreController& peer = link.peer;
};
