// The parameter files through the dialog: an unchanged OK keeps every stored value, every
// dirty byte and the files; changed fields reach the files and come back after a reload.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <memory>
#include <string>
#include <vector>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "components/VarEdit.h"
#include "core/host/Protocol.h"
#include "platform/TextFile.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamFiles.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"
#include "ui/params/PagesDlg.h"

namespace {

// Fixture that gives each test its own program folder holding copies of the shipped QVI and QVW
// files, so every save and reload in a test works on those copies.
class PagesDlgRoundTrip : public testing::Test {
 protected:
  // ExeDir and ExePath must point at the temporary folder before the copies are written and
  // loaded, since SaveParamFiles("") and LoadParamFiles("") work on the files beside ExePath; the
  // modal answerer returning 1 answers any dialog the code under test raises.
  void SetUp() override {
    dir_ = qvtest::MakeTempDir("prog");
    ExeDir = dir_;
    ExePath = dir_ + "QUORVEX";
    SetModalAnswerer([](QDialog*) { return 1; });
    for (const char* ext : {"QVI", "QVW"})
      qvtest::WriteFile(ExePath + "." + ext, qvtest::ReadFile(qvtest::SourceDir() + "resources/QUORVEX." + ext));
    Load();
  }
  // Clears the answerer so no later test inherits it.
  void TearDown() override { SetModalAnswerer(nullptr); }
  // Resetting the table before reading keeps values and dirty bytes set by an earlier test or pass
  // from surviving the load.
  static void Load() {
    ResetParamTable();
    LoadParamFiles("");
  }
  std::string File(const char* ext) const { return qvtest::ReadFile(ExePath + "." + ext); }
  // Compares whole lines exactly, so "PX=12500" does not match a line "PX=125000".
  bool HasLine(const char* ext, const std::string& line) const {
    for (const std::string& l : SplitLines(File(ext)))
      if (l == line) return true;
    return false;
  }
  std::string dir_;
};

}  // namespace

// For each unit setting the table is saved, the dialog is opened and accepted without edits, and
// both the table and the saved files must come out unchanged.
TEST_F(PagesDlgRoundTrip, UnchangedOkKeepsEveryValueDirtyByteAndFile) {
  for (int einh : {0, 1, 2}) {
    SCOPED_TRACE("EINH " + std::to_string(einh));
    Load();
    ParamTable[P::EINH].value = einh;
    // Saving first makes the files match the table with this EINH, giving the baseline that the
    // second save must reproduce byte for byte.
    ASSERT_TRUE(SaveParamFiles(""));
    const std::string qvi = File("QVI"), qvw = File("QVW");
    std::vector<int32_t> values;
    std::vector<uint8_t> dirty;
    for (int n = 0; n < kParamCount; ++n) {
      values.push_back(ParamTable[n].value);
      dirty.push_back(ParamTable[n].dirty);
    }
    // Leaving every field once, as tabbing through the dialog does, and the OK button's pass
    // store each field as it is shown: three decimals of an inch are coarser than a micrometre.
    for (int pass : {0, 1, 2}) {
      // For EINH 2 only the plain image OK of pass 0 runs, because storing the shown text there
      // would round the values.
      if (pass > 0 && einh == 2) continue;
      auto d = std::make_unique<TPagesDlg>();
      d->FormShow();
      // Pass 0 uses ImageOKClick alone, pass 1 runs CheckParam on every TVarEdit before
      // ImageOKClick, and pass 2 uses BitBtn1Click.
      const bool button = pass == 2;
      if (pass == 1)
        for (TVarEdit* field : d->findChildren<TVarEdit*>()) d->CheckParam(field);
      if (button)
        d->BitBtn1Click();
      else
        d->ImageOKClick();
      // Each mismatch names the entry's key and which OK path ran.
      for (int n = 0; n < kParamCount; ++n) {
        EXPECT_EQ(ParamTable[n].value, values[n]) << ParamTable[n].key << (button ? " button" : " image");
        EXPECT_EQ(ParamTable[n].dirty, dirty[n]) << ParamTable[n].key;
      }
    }
    ASSERT_TRUE(SaveParamFiles(""));
    EXPECT_EQ(File("QVI"), qvi);
    EXPECT_EQ(File("QVW"), qvw);
  }
}

// Typed values go through the dialog into the files, then a reload and a fresh dialog must show
// them again in the same unit.
TEST_F(PagesDlgRoundTrip, ChangedFieldsReachTheFilesAndComeBack) {
  // Set before the dialog opens so FormShow reads them; with EINH 0 a typed 12.5 is stored as
  // 12500, a factor of 1000.
  ParamTable[P::EINH].value = 0;
  ParamTable[P::GMX].value = ParamTable[P::GMY].value = 100000;
  ParamTable[P::DREH].value = 24000;
  auto d = std::make_unique<TPagesDlg>();
  d->FormShow();
  struct Change {
    TVarEdit* field;
    const char* typed;
    const char* line;
  };
  // Not every field scales: "1.25" in vWinkel becomes WTAST=125 and "77" in uzeit stays EZ=77,
  // while "-3" in minx becomes NX=-3000.
  const Change changes[] = {{d->parkx, "12.5", "PX=12500"},        {d->nullx, "7.25", "UX=7250"},
                            {d->minx, "-3", "NX=-3000"},           {d->abmaxx, "801", "ABMX=801000"},
                            {d->gmaxx, "50", "GMX=50000"},       {d->man1x, "20", "GM1X=20000"},
                            {d->wvges[0], "30", "WV1=30000"},      {d->x4gss, "2", "X4GS=2000"},
                            {d->vWinkel, "1.25", "WTAST=125"},     {d->uzeit, "77", "EZ=77"},
                            {d->mindrehzahl, "1200", "MINDREH=1200"}, {d->wdreh[0], "18000", "WD1=18000"},
                            {d->wtief[0], "1.5", "WT1=1500"},    {d->skalx, "1.5", "SX=1500"}};
  for (const Change& c : changes) {
    c.field->setText(QString::fromLatin1(c.typed));
    d->CheckParam(c.field);
  }
  // Flips the box whatever state it started in and records the result as the expected stored
  // value.
  d->zclipping->setChecked(!d->zclipping->isChecked());
  const int32_t zcl = d->zclipping->isChecked() ? 1 : 0;
  // 1 - max(0, index) turns index 0 or -1 into 1 and index 1 into 0, so the direction always
  // changes.
  d->richtx->setCurrentIndex(1 - std::max(0, d->richtx->currentIndex()));
  d->CheckParam(d->richtx);
  const int32_t fx = d->richtx->currentIndex();
  d->ParamFormOK();
  ASSERT_TRUE(SaveParamFiles(""));
  // An entry may be kept in either file, so both are searched.
  for (const Change& c : changes) EXPECT_TRUE(HasLine("QVI", c.line) || HasLine("QVW", c.line)) << c.line;
  EXPECT_TRUE(HasLine("QVI", "ZCL=" + std::to_string(zcl)));
  EXPECT_TRUE(HasLine("QVI", "FX=" + std::to_string(fx)));
  // The first dialog is destroyed before the reload so the second one fills itself only from the
  // reloaded table.
  d.reset();

  Load();
  auto again = std::make_unique<TPagesDlg>();
  again->FormShow();
  const std::pair<TVarEdit*, double> shown[] = {{again->parkx, 12.5},  {again->minx, -3},   {again->gmaxx, 50},
                                                {again->wvges[0], 30}, {again->uzeit, 77}};
  for (const auto& [field, value] : shown)
    EXPECT_DOUBLE_EQ(field->GetErgebnis().toDouble(), value) << field->objectName().toStdString();
  EXPECT_EQ(again->zclipping->isChecked(), zcl == 1);
  EXPECT_EQ(again->richtx->currentIndex(), fx);
}
