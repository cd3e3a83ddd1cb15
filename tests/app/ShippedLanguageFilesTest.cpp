/*
 * Loads the language files shipped in the source tree, the same way the running program does, and
 * checks what they hold. It checks that there are two languages, that every section and id the
 * program addresses is filled in both, and that fixed German wordings stand as written. It also
 * checks the signal texts of section 9 and the texts forms take through their Tag, and that a
 * brand replaces the product name. The fixture points ExeDir at the sources, clears the OEM
 * parameter, loads and selects German before each test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <cstdlib>

#include "app/BrandNames.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"

namespace {

// The language files as the program ships them, loaded as the running program loads them.
class ShippedLanguageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The language files are read relative to ExeDir, so this loads the shipped copies.
    ExeDir = qvtest::SourceDir() + "/";
    // OEM 0 keeps the product name in the texts; the brand test reloads with 9.
    ParamTable[P::OEM].value = 0;
    LoadLanguageFiles();
    SetLanguage(0);
  }
};

TEST_F(ShippedLanguageFiles, HoldGermanAndEnglish) {
  ASSERT_EQ(GetLanguageCount(), 2);
  EXPECT_EQ(LanguageNames[0], "Deutsch");
  EXPECT_EQ(LanguageNames[1], "English");
  // The Lng2 list holds English at index 0, which LastLng2Index selects.
  EXPECT_EQ(LastLng2Index, 0);
  EXPECT_EQ(Lng2LanguageNames[0], "English");
}

TEST_F(ShippedLanguageFiles, EveryTextThePartsUseIsPresentInBothLanguages) {
  // Sections and id ranges the program's windows, boxes and messages address.
  const struct {
    int section, first, last;
  } used[] = {
      {1,27,41},{1,74,74},{1,95,95},{1,98,99},{1,115,126},{1,132,134},{1,139,140},{1,151,151},{1,154,156},
      {1,200,201},{1,203,205},{2,0,36},{2,39,79},{2,85,86},{2,100,101},{2,103,107},{3,0,7},{3,21,21},{3,23,23},
      {3,25,25},{3,31,31},{3,33,35},{3,38,42},{3,45,45},{3,47,47},{3,50,50},{3,62,62},{3,70,77},{4,0,1},{4,26,26},
      {4,45,45},{4,51,51},{4,54,58},{4,62,63},{4,80,85},{4,88,88},{4,92,92},{4,99,99},{4,106,106},{4,116,116},
      {4,121,134},{4,140,172},{4,186,186},{4,190,190},{4,202,202},{4,207,207},{4,217,224},{4,244,248},{4,256,256},
      {4,279,281},{4,284,286},{4,295,298},{4,308,308},{4,310,310},{4,316,316},{4,350,357},{4,361,361},{4,371,371},
      {4,378,382},{4,395,395},{4,398,398},{4,403,413},{4,422,422},{4,424,424},{4,427,427},{4,434,434},{4,437,438},
      {4,441,441},{4,445,445},{4,447,448},{4,452,453},{4,458,458},{4,479,479},{4,481,483},{4,500,500},{4,550,550},
      {4,569,569},{4,578,579},{5,0,0},{5,2,2},{5,4,5},{5,7,12},{5,14,16},{5,20,22},{5,24,26},{5,28,30},{5,32,33},
      {5,36,44},{5,46,46},{5,48,48},{6,0,59},{6,61,65},{6,67,69},{6,72,72},{6,74,75},{6,96,102},{6,108,114},
      {6,116,120},{6,122,124},{6,127,132},{6,134,134},{6,142,142},{6,144,145},{6,150,150},{6,162,166},{6,168,174},
      {6,180,183},{6,185,198},{6,201,210},{6,212,217},{6,225,225},{6,256,257},{6,260,260},{6,263,271},{6,273,273},
      {6,275,275},{6,330,331},{7,0,2},{7,4,6},{7,11,11},{7,13,23},{7,27,44},{7,46,52},{7,54,68},{7,70,72},{8,0,24},{8,28,31},
      {8,33,42},{8,50,51},{8,55,68},{9,0,122},
  };
  // Each id is counted once per language, so the floor of 1000 fails if the loop checks far fewer
  // texts than the table lists.
  int checked = 0;
  for (const auto& r : used)
    for (int id = r.first; id <= r.last; ++id)
      for (int lang = 0; lang < 2; ++lang) {
        EXPECT_FALSE(RawText(r.section, id, lang).empty()) << "(" << r.section << ", " << id << ") language " << lang;
        ++checked;
      }
  EXPECT_GT(checked, 1000);
}

TEST_F(ShippedLanguageFiles, QuotedWordingsStandAsWritten) {
  const struct {
    int section, id;
    const char* german;
  } quoted[] = {
      {4, 121, "Programmstart"}, {4, 165, "SpannzangeZu"}, {8, 20, "Quorvex Version"}, {8, 0, "Test der Ein- und Ausgänge"},
      {6, 30, "1. Joystick in Mittelstellung bringen"}, {6, 31, "und einen Knopf drücken."}, {5, 2, "Über Quorvex"},
      {3, 7, "&Sichern"}, {4, 371, "1 fach"}, {2, 1, "Kommando für diesen Modus ungültig"},
  };
  for (const auto& q : quoted) EXPECT_EQ(RawText(q.section, q.id, 0), q.german) << q.section << "," << q.id;
  // English text (0,2) must equal VersionText(), so the file and the program agree on the version.
  EXPECT_EQ(RawText(0, 2, 1), VersionText());
  EXPECT_EQ(RawText(4, 83, 1), "mm/min");
}

TEST_F(ShippedLanguageFiles, SignalLinesSplitIntoInputsAndOutputs) {
  for (int id = 0; id <= 122; ++id)
    for (int lang = 0; lang < 2; ++lang) {
      const std::string& t = RawText(9, id, lang);
      ASSERT_GE(t.size(), 2u);
      EXPECT_EQ(t[0], id <= 73 ? 'I' : 'Q') << id;
      EXPECT_TRUE(t[1] >= '0' && t[1] <= '9') << id;  // the line number follows the letter
      // Line 0 ends the parameters dialog's signal list: no text may name it.
      EXPECT_GT(std::atoi(t.c_str() + 1), 0) << id << " " << t;
    }
  // English text (9,23) must start with I.
  EXPECT_EQ(RawText(9, 23, 1).substr(0, 1), "I");
}

TEST_F(ShippedLanguageFiles, AFormShowsGermanWithTx0AndEnglishWithTx1) {
  QWidget form;
  // Each Tag names a text as section times 10000 plus id: 50000 gives (5,0), the caption "Frage",
  // and 60020 gives (6,20), the question the box test also uses.
  form.setProperty("Tag", 50000);
  auto* ok = new QPushButton(&form);
  ok->setProperty("Tag", 30000);
  auto* cancel = new QPushButton(&form);
  cancel->setProperty("Tag", 30003);
  auto* label = new QLabel(&form);
  label->setProperty("Tag", 60020);

  // The assignment sets TX and passes the same value to SetLanguage, so the parameter and the
  // loaded language agree.
  SetLanguage(ParamTable[P::TX].value = 0);
  LoadTexte(&form);
  EXPECT_EQ(form.windowTitle(), "Frage");
  EXPECT_EQ(cancel->text(), "Abbruch");
  EXPECT_EQ(label->text(), "Referenzfahrt starten?");

  SetLanguage(ParamTable[P::TX].value = 1);
  LoadTexte(&form);
  EXPECT_EQ(form.windowTitle(), "Question");
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_EQ(cancel->text(), "Cancel");
  EXPECT_EQ(label->text(), "Start the reference run?");
}

TEST_F(ShippedLanguageFiles, TheBrandReplacesTheProductNameInTheShippedTexts) {
  // Reloading with OEM 9 puts that brand's name where the product name stood, in German (8,20) as
  // in English (5,2).
  ParamTable[P::OEM].value = 9;
  LoadLanguageFiles();
  const std::string brand = OemBrandName(9);
  ASSERT_NE(brand, "Quorvex");
  EXPECT_EQ(RawText(8, 20, 0), brand + " Version");
  EXPECT_EQ(RawText(5, 2, 1), "About " + brand);
}

}  // namespace
