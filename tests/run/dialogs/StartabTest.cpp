/*
 * Builds the start-from dialog and checks its captions, field texts, font and minimum size, the
 * picture swap of its hover image pair, and that F1 without a help file raises the question box
 * for a missing file. Each test makes its own dialog on the stack.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "app/ButtonDesign.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "run/dialogs/Startab.h"
#include "tests/app/BoxTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

QString Artifact(const char* name) {
  const QString dir = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(dir);
  return dir + "/" + name;
}

TEST(Startab, ShowsItsChoicesWithTheirFieldsAndBothButtons) {
  // GraphicButtonDesign 0 is set before construction so the buttons carry the text captions
  // checked below.
  GraphicButtonDesign = 0;
  Tstartab d;
  EXPECT_EQ(d.windowTitle(), "Start ab...");
  EXPECT_EQ(d.Label1->text(), "Starte Job ab Programmstelle...");
  EXPECT_EQ(d.RadioButton1->text(), "Prozent %");
  EXPECT_EQ(d.RadioButton4->text(), "Abbruchstelle minus Zeilen");
  EXPECT_EQ(d.VarEdit1->text(), "__0.00");
  EXPECT_EQ(d.VarEdit3->text(), "_____0");
  EXPECT_EQ(d.BitBtn1->text(), "Start");
  EXPECT_EQ(d.BitBtn2->text(), "Abbruch");
  EXPECT_GE(d.width(), 392);
  EXPECT_GE(d.height(), 229);
  EXPECT_EQ(d.VarEdit1->font().family(), "Arial");
  d.show();
  QApplication::processEvents();
  EXPECT_TRUE(d.grab().toImage().save(Artifact("startab.png")));
}

// Entering the plain start image shows the enabled image over it, so the enabled image is the
// child found at the same centre point. Leaving the enabled image puts the plain one back on top.
TEST(Startab, TheHoverPairsSwapTheirPictures) {
  Tstartab d;
  d.show();
  d.ImageStart->show();
  d.ImageStart->raise();
  d.ImageStartMouseEnter();
  EXPECT_TRUE(d.ImageStartEnabled->isVisible());
  EXPECT_EQ(d.ImageStartEnabled->parentWidget()->childAt(d.ImageStart->geometry().center()), d.ImageStartEnabled);
  d.ImageStartEnabledMouseLeave();
  EXPECT_EQ(d.ImageStart->parentWidget()->childAt(d.ImageStart->geometry().center()), d.ImageStart);
}

// Both folders are new and empty, so no help file can be found. The answerer records the Kind of
// each question box and answers 1, and exactly one box, of kind 17, is expected.
TEST(Startab, F1WithoutAHelpFileAsksTheMissingFileQuestion) {
  PdfDir = qvtest::MakeTempDir("pdf");
  ExeDir = qvtest::MakeTempDir("exe");
  std::vector<int32_t> kinds;
  ModalAnswers answers([&kinds](QDialog* form) {
    if (auto* q = qobject_cast<TFrage*>(form)) kinds.push_back(q->Kind);
    return 1;
  });
  Tstartab d;
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(&d, &f1);
  EXPECT_EQ(kinds, (std::vector<int32_t>{17}));
}

}  // namespace
