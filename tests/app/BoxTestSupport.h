#pragma once
#include <gtest/gtest.h>

#include <QDialog>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "platform/TextFile.h"
#include "settings/RegistryValues.h"
#include "tests/support/TestEnv.h"

// The protocol written line by line to a scratch file, read back as its texts.
class ProtocolCapture {
 public:
  ProtocolCapture() {
    ProtocolFileName = qvtest::ScratchDir() + "test.pro";
    SetProtocolBuffer(1);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const std::string& l : SplitLines(qvtest::ReadFile(ProtocolFileName))) {
      const size_t at = l.find(" :   ", 10);
      if (at != std::string::npos && l.find("Protocol Buffer") == std::string::npos) out.push_back(l.substr(at + 5));
    }
    return out;
  }
  bool Has(const std::string& text) const {
    const auto t = Texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  // The lines that are not state-stack traces, in order.
  std::vector<std::string> WithoutTraces() const {
    std::vector<std::string> out;
    for (const std::string& l : Texts())
      if (l.rfind("Zustand, ", 0) != 0) out.push_back(l);
    return out;
  }
};

// Language texts of the current language for a test.
inline void SetText(int section, int id, const std::string& text) {
  LanguageIndex = 0;
  TextTable[section][id][0] = text;
}

// Answers every modal form with the function while it lives.
class ModalAnswers {
 public:
  explicit ModalAnswers(ModalAnswerer answerer) { SetModalAnswerer(std::move(answerer)); }
  ~ModalAnswers() { SetModalAnswerer(nullptr); }
};

// Closes every error box with its OK picture and counts it.
class ErrorBoxesClosed {
 public:
  ErrorBoxesClosed()
      : answers_([this](QDialog* d) {
          ++count;
          static_cast<TFahrMeldung*>(d)->ImageOKClick();
          return d->result();
        }) {}
  int count = 0;

 private:
  ModalAnswers answers_;
};

inline int32_t RegInt(RegValueId id) {
  int32_t v = -12345;
  RegReadValue(id, &v, nullptr, nullptr, 0);
  return v;
}
inline void SetRegInt(RegValueId id, int32_t v) { RegWriteValue(id, v, 0, nullptr); }
