// The line lists of the signal assistant built from the language texts: the input/output
// split, line numbers, the fallback rows, the end marks and a second build over the first.
#include <QCheckBox>
#include <QLabel>

#include "tests/ui/params/SignalAssistantFixture.h"

namespace {

using SignalLines = SignalAssistantTest;

int Used(const std::array<SignalAssignment, 256>& table) {
  int n = 0;
  while (table[n].line != 0) ++n;
  return n;
}

// The 123 texts split at 74: texts 0..73 become the 74 input rows and texts 74..122 the 49 output
// rows. The line number is the digits after the letter. For example, output row 0 is text 74,
// "Q174 Ausgang", so its line is 174.
TEST_F(SignalLines, TheTextsSplitIntoInputsAndOutputsWithTheirLineNumbers) {
  EXPECT_EQ(dialog->VLEEingang->rowCount(), 74);
  EXPECT_EQ(dialog->VLEAusgang->rowCount(), 49);
  EXPECT_EQ(Used(dialog->InputAssignments), 74);
  EXPECT_EQ(Used(dialog->OutputAssignments), 49);
  EXPECT_EQ(dialog->VLEEingang->item(0, 0)->text(), QStringLiteral("I255 Start"));
  EXPECT_EQ(InValue(0), QStringLiteral("n/a"));
  EXPECT_EQ(In(0).line, 255);
  EXPECT_EQ(In(0).text, "I255 Start");
  EXPECT_EQ(In(23).line, 221);
  EXPECT_EQ(Out(0).line, 174);
  EXPECT_EQ(Out(29).line, 218);
  EXPECT_EQ(dialog->VLEAusgang->item(4, 0)->text(), QStringLiteral("Q242 Spindel"));
  EXPECT_EQ(dialog->lStartEingang->text(), QStringLiteral("I255 Start = n/a"));
  // Spaces are added only around the first '='; the rest of the text is kept as it is.
  EXPECT_EQ(dialog->SpacedAssignmentText(QStringLiteral("I1 a=b=c")), QStringLiteral("I1 a = b=c"));
}

TEST_F(SignalLines, AMissingTextGetsTheFallbackRowAndEndsTheWalks) {
  TextTable[9][5][0].clear();
  TextTable[9][80][0].clear();
  dialog->CBEinAusAlleClick();
  EXPECT_EQ(dialog->VLEEingang->item(5, 0)->text(), QStringLiteral("I - Line 9,5 No Text"));
  EXPECT_EQ(dialog->VLEAusgang->item(6, 0)->text(), QStringLiteral("Q - Line 9,80 No Text"));
  // The fallback starts with "I - ": no number follows its first character.
  EXPECT_EQ(In(5).line, 0);
  EXPECT_EQ(In(5).text, "");
  EXPECT_EQ(Out(6).line, 0);
  EXPECT_EQ(Used(dialog->InputAssignments), 5);
  EXPECT_EQ(Used(dialog->OutputAssignments), 6);
}

// The leading 'I' alone decides the kind. "Output 7" is text 90 and so lands among the outputs at
// row 16, and its number is read after the first character.
TEST_F(SignalLines, ATextWithoutADigitAfterItsLetterHasLineZero) {
  TextTable[9][3][0] = "Ix Eingang";
  TextTable[9][90][0] = "Output 7";  // no leading "I": an output
  dialog->CBEinAusAlleClick();
  EXPECT_EQ(In(3).line, 0);
  EXPECT_EQ(dialog->VLEEingang->item(3, 0)->text(), QStringLiteral("Ix Eingang"));
  EXPECT_EQ(Out(16).text, "Output 7");
  EXPECT_EQ(Out(16).line, 0) << "\"utput 7\" holds no number at its start";
}

// Two rebuilds in a row must give the same row counts and keep the pins, both marks and the
// current output row. Port 889, bit 6 reads LPT1 Pin10, and port 890, bit 0 reads LPT1 Pin1.
TEST_F(SignalLines, ARebuildReplacesTheRowsAndKeepsPinsAndUnsentMarks) {
  Wire(In(2), 889, 6, 0);
  Wire(Out(4), 890, 0, 1);
  Out(4).sendPending = 1;
  Out(4).profileSelected = 1;
  dialog->VLEAusgang->setCurrentCell(4, 0);
  dialog->CBEinAusAlleClick();
  dialog->CBEinAusAlleClick();
  EXPECT_EQ(dialog->VLEEingang->rowCount(), 74);
  EXPECT_EQ(dialog->VLEAusgang->rowCount(), 49);
  EXPECT_EQ(dialog->VLEEingang->item(0, 0)->text(), QStringLiteral("I255 Start"));
  EXPECT_EQ(InValue(2), QStringLiteral("LPT1 Pin10"));
  EXPECT_EQ(OutValue(4), QStringLiteral("LPT1 Pin1"));
  EXPECT_EQ(Out(4).sendPending, 1) << "an applied pin not yet sent stays marked";
  EXPECT_EQ(Out(4).profileSelected, 1);
  EXPECT_EQ(dialog->VLEAusgang->currentRow(), 4);
  EXPECT_EQ(dialog->cbausgang->currentText(), QStringLiteral("LPT1 Pin1"));
}

// With the start input row unwired, the rebuild unticks and disables cbJobStartWithI255, even
// though the box was enabled and ticked before.
TEST_F(SignalLines, TheStartInputRowDisablesTheStartBox) {
  dialog->cbJobStartWithI255->setEnabled(true);
  dialog->cbJobStartWithI255->setChecked(true);
  dialog->CBEinAusAlleClick();
  EXPECT_FALSE(dialog->cbJobStartWithI255->isEnabled());
  EXPECT_FALSE(dialog->cbJobStartWithI255->isChecked());
}

}  // namespace
