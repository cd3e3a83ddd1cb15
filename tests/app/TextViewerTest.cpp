/*
 * Tests TStarterMeldung, a dialog that shows a text file from the program folder: it picks the
 * section of the language set in TX, reads a bounded number of bytes, takes its caption from the
 * file name, and can show a check box that switches its notice parameter off and saves the
 * parameters. Shown sets the language, builds a viewer and returns the text it displays.
 */
#include "app/TextViewer.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>

#include "app/QuestionBox.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/app/BoxTestSupport.h"

namespace {

class TextViewer : public testing::Test {
 protected:
  void SetUp() override {
    ExeDir = qvtest::MakeTempDir("prog");
    ExePath = ExeDir + "QUORVEX";
  }
  // Builds the viewer with the check box hidden (third argument 0) and STARTERMELD as its
  // parameter.
  QString Shown(const QString& file, int32_t language) {
    ParamTable[P::TX].value = language;
    TStarterMeldung viewer(nullptr, file, 0, P::STARTERMELD);
    return viewer.StarterMemo->toPlainText();
  }
};

TEST_F(TextViewer, ShowsTheSectionOfTheLanguage) {
  // The marker and the character after it go; German ends before the English marker,
  // English loses the file's final line end.
  qvtest::WriteFile(ExeDir + "Pin.txt", "/[Deutsch]/\r\nHallo Welt\r\n/[English]/\r\nHello world\r\n");
  // CR LF pairs turn into single line ends in both sections.
  EXPECT_EQ(Shown("Pin.txt", 0), "\nHallo Welt\n");
  EXPECT_EQ(Shown("Pin.txt", 1), "\nHello world");
  // One language only: shown whole in every language; 8-bit text.
  qvtest::WriteFile(ExeDir + "Notiz.txt", "Gr\xFC\xDF" "e\r\nzweite Zeile");
  EXPECT_EQ(Shown("Notiz.txt", 0), "Grüße\nzweite Zeile");
  // Language 3 has no section, so the whole file is shown.
  EXPECT_EQ(Shown("Notiz.txt", 3), "Grüße\nzweite Zeile");
}

TEST_F(TextViewer, ReadsAtMostEightThousandBytesUpToANul) {
  qvtest::WriteFile(ExeDir + "long.txt", std::string(9000, 'a'));
  // 9000 bytes on disk, 8000 shown.
  EXPECT_EQ(Shown("long.txt", 0).size(), 8000);
  qvtest::WriteFile(ExeDir + "nul.txt", std::string("abc\0def", 7));
  // The text ends at the NUL byte; "def" is dropped.
  EXPECT_EQ(Shown("nul.txt", 0), "abc");
}

TEST_F(TextViewer, CaptionAndAMissingFile) {
  TStarterMeldung viewer(nullptr, "KeineZugriffsrechte.txt", 0, P::STARTERMELD);
  // The caption and FileName drop the extension.
  EXPECT_EQ(viewer.windowTitle(), "KeineZugriffsrechte - Information");
  EXPECT_EQ(viewer.FileName, "KeineZugriffsrechte");
  EXPECT_TRUE(viewer.StarterMemo->toPlainText().isEmpty());
  // A missing file gives empty text, and the box stays hidden when the third argument is 0.
  EXPECT_TRUE(viewer.CheckBox1->isHidden());
  // BoxFormExists counts the viewer while it lives.
  EXPECT_EQ(BoxFormExists, 1);
  TStarterMeldung noDot(nullptr, "README", 0, P::STARTERMELD);
  EXPECT_EQ(noDot.windowTitle(), "README - Information");
}

TEST_F(TextViewer, ATickedCheckBoxSwitchesTheNoticeOff) {
  ParamTable[P::STARTERMELD].value = 1;
  TStarterMeldung viewer(nullptr, "Pin.txt", 1, P::STARTERMELD);
  EXPECT_FALSE(viewer.CheckBox1->isHidden());
  viewer.CheckBox1->setChecked(true);
  // Closing with the box ticked writes 0 into STARTERMELD and saves QUORVEX.QVI in the program
  // folder.
  viewer.done(1);
  EXPECT_EQ(ParamTable[P::STARTERMELD].value, 0);
  EXPECT_NE(qvtest::ReadFile(ExeDir + "QUORVEX.QVI").find("STARTERMELD=0"), std::string::npos);
  EXPECT_EQ(BoxFormExists, 0);
}

}  // namespace
