#pragma once
// The error boxes a test function shows, answered with OK and their numbers noted; every
// other box is closed with OK.
#include <QDialog>
#include <cstdint>
#include <vector>

#include "app/MotionMessageBox.h"
#include "settings/RegistryValues.h"
#include "tests/app/BoxTestSupport.h"

struct ErrorBoxAnswers {
  std::vector<int32_t> errors;
  ModalAnswers boxes{[this](QDialog* d) {
    if (auto* box = qobject_cast<TFahrMeldung*>(d)) {
      errors.push_back(RegInt(RegValueId::ErrorNo));
      box->ImageOKClick();
    } else {
      d->done(QDialog::Accepted);
    }
    return d->result();
  }};
};
