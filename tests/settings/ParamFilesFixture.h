#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "platform/TextFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"

// A program folder of its own with the protocol on, every line written at once.
class ParamFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = qvtest::MakeTempDir("prog");
    ExeDir = dir_;
    ExePath = dir_ + "QUORVEX";
    CamTmpFileName = dir_ + "Quorvex.TMP";
    ProtocolFileName = dir_ + "QUORVEX.PRO";
    SetProtocolBuffer(1);
    // Error 7 shows its box: answered at once, its text known.
    SetModalAnswerer([](QDialog*) { return 1; });
    TextTable[2][6][0] = "Fehler in der Parameterdatei";
  }
  void TearDown() override { SetModalAnswerer(nullptr); }

  std::string Exe(const std::string& ext) const { return ExePath + "." + ext; }
  void Write(const std::string& name, const std::string& text) const { qvtest::WriteFile(dir_ + name, text); }
  std::string Read(const std::string& name) const { return qvtest::ReadFile(dir_ + name); }
  std::string Protocol() const { return qvtest::ReadFile(ProtocolFileName); }
  bool Logged(const std::string& text) const { return Protocol().find(text) != std::string::npos; }
  // The lines of a written file (CR LF split off).
  std::vector<std::string> Lines(const std::string& name) const { return SplitLines(Read(name)); }
  bool HasLine(const std::string& name, const std::string& line) const {
    for (const std::string& l : Lines(name))
      if (l == line) return true;
    return false;
  }
  bool HasKey(const std::string& name, const std::string& key) const {
    for (const std::string& l : Lines(name))
      if (l.rfind(key + "=", 0) == 0) return true;
    return false;
  }
  static int32_t& V(int n) { return ParamTable[n].value; }

  std::string dir_;
};
