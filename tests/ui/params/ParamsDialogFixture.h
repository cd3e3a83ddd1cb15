#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "app/ModalForms.h"
#include "app/ThreadedTimer.h"
#include "platform/Clock.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

// The parameters dialog as it first shows, on a manual clock, with or without the classic main
// window behind it; the parameters are set before Open.
class ParamsDialogFixture : public testing::Test {
 protected:
  void SetUp() override {
    qvclock::UseManualClock(1000);
    ResetParamTable();
  }
  void TearDown() override {
    SetModalAnswerer(nullptr);
    dialog.reset();
    classic.reset();
  }
  void Open(bool withMainWindow) {
    if (withMainWindow && !classic) {
      classic = std::make_unique<TQuorvex>();
      classic->SystemTimer->SetEnabled(false);
    }
    dialog = std::make_unique<TPagesDlg>();
    dialog->FormShow();
  }

  std::unique_ptr<TQuorvex> classic;
  std::unique_ptr<TPagesDlg> dialog;
};
