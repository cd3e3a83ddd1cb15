// The NC text editor: files read in their own encoding and left alone until saved, the save
// and its reload flags, the untitled text and Save as, the close question, the editor
// command's reload, printing, the stored geometry and the touch layout.
#include "ui/aux/NcTextEditor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <memory>
#include <string>

#include "app/DocumentOpen.h"
#include "app/FormScaling.h"
#include "components/Image.h"
#include "job/JobLoadFlags.h"
#include "settings/RegistryValues.h"
#include "tests/ui/aux/WindowPlaces.h"
#include "tests/ui/params/ShippedTexts.h"
#include "tests/ui/touch/TouchTestSupport.h"

namespace {

// Fixture with the title, untitled and close-question texts set, a fresh temp folder, and both
// reload flags cleared so each test checks them from zero.
class NcTextEditor : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    SetText(5, 12, "Quorvex");
    SetText(6, 23, "Unbenannt");
    SetText(6, 24, "Änderungen speichern?");
    dir = qvtest::MakeTempDir("editor");
    JobReloadRequest = 0;
    NewJobMark = 0;
  }
  void TearDown() override {
    // The editor is destroyed before the base teardown runs, while the window it was built with as
    // parent still exists.
    form.reset();
    TouchWindowTest::TearDown();
  }
  TEditForm& Open(const std::string& path) {
    // Each Open replaces the form and destroys the one before it.
    form = std::make_unique<TEditForm>(classic.get());
    form->LoadFile(QString::fromStdString(path));
    return *form;
  }
  void Type(const char* text) {
    // Text is typed at the end, after the loaded text; this is what makes Modified() report true
    // in the tests.
    form->Editor->moveCursor(QTextCursor::End);
    form->Editor->insertPlainText(QString::fromUtf8(text));
  }
  std::string dir;
  std::unique_ptr<TEditForm> form;
};

TEST_F(NcTextEditor, OpeningAFileLeavesItOnDiskAsItWas) {
  const struct {
    const char* name;
    std::string bytes;
    const char* shown;
    bool noConversion;
  } cases[] = {
      {"job.nc", "G01 X10 (Gr\xC3\xB6\xC3\x9F" "e)\n", "G01 X10 (Größe)\n", false},
      {"job.plt", "IN;PU0,0;\r\nPD100,0;\r\n", "IN;PU0,0;\nPD100,0;\n", false},
      {"job.din", "(Ma\xDF \xF6l)\r\nM30\r\n", "(Maß öl)\nM30\n", true},
  };
  for (const auto& c : cases) {
    const std::string path = qvtest::WriteFile(dir + c.name, c.bytes);
    TEditForm& f = Open(path);
    // Opening must not rewrite the file, however the shown text differs from it.
    EXPECT_EQ(qvtest::ReadFile(path), c.bytes) << c.name;
    EXPECT_EQ(f.Editor->toPlainText().toStdString(), c.shown) << c.name;
    EXPECT_EQ(f.windowTitle(), QString("Quorvex Editor [%1]").arg(c.name));
    EXPECT_FALSE(f.Modified());
    EXPECT_EQ(f.Editor->textCursor().position(), 0);
    EXPECT_EQ(protocol.Has("Editor - Keine Konvertierung"), c.noConversion) << c.name;
  }
}

TEST_F(NcTextEditor, SaveWritesTheFileInItsOwnEncodingAndMarksTheJobForReloading) {
  const struct {
    const char* name;
    std::string before, after;
  } cases[] = {
      {"a.nc", "G1 X1\n", "G1 X1\r\n(ä)"},
      {"b.nc", "\xEF\xBB\xBFG1\r\n", "\xEF\xBB\xBFG1\r\n(\xC3\xA4)"},
      {"c.nc", "(\xF6)\r\n", "(\xF6)\r\n(\xE4)"},
  };
  for (const auto& c : cases) {
    // Both flags are cleared each round so that every save shows it sets them to 1.
    JobReloadRequest = NewJobMark = 0;
    const std::string path = qvtest::WriteFile(dir + c.name, c.before);
    TEditForm& f = Open(path);
    Type("(ä)");
    EXPECT_TRUE(f.Modified());
    f.Save1Click();
    EXPECT_EQ(qvtest::ReadFile(path), c.after) << c.name;
    EXPECT_FALSE(f.Modified());
    EXPECT_EQ(JobReloadRequest, 1);
    EXPECT_EQ(NewJobMark, 1);
  }
  EXPECT_TRUE(protocol.Has("Plotten ClearSaved"));
}

TEST_F(NcTextEditor, NewKeepsTheNameButTheNextSaveAsksForOneAndAReplaceIsAsked) {
  const std::string job = qvtest::WriteFile(dir + "job.nc", "G1\n");
  const std::string other = qvtest::WriteFile(dir + "other.nc", "keep me\n");
  TEditForm& f = Open(job);
  // New empties the text and shows the untitled name but keeps FileName. The next save still asks
  // for a name instead of writing to that file.
  f.New1Click();
  EXPECT_TRUE(f.Untitled());
  EXPECT_EQ(f.windowTitle(), "Quorvex Editor [Unbenannt]");
  EXPECT_EQ(f.FileName.toStdString(), job);
  EXPECT_TRUE(f.Editor->toPlainText().isEmpty());
  Type("G2\n");

  int replaceAnswer = QMessageBox::No;
  std::string chosen = other;
  std::vector<std::string> asked;
  // Answers each modal dialog as it opens. The file dialog picks chosen and is accepted, a message
  // box returns replaceAnswer, and anything else gets 0.
  ModalAnswers answers([&](QDialog* d) {
    if (auto* save = qobject_cast<QFileDialog*>(d)) {
      asked.push_back("save as");
      save->selectFile(QString::fromStdString(chosen));
      return int(QDialog::Accepted);
    }
    if (qobject_cast<QMessageBox*>(d)) {
      asked.push_back("replace");
      return replaceAnswer;
    }
    return 0;
  });
  f.Save1Click();  // an existing file, not replaced
  EXPECT_EQ(asked, (std::vector<std::string>{"save as", "replace"}));
  // Refusing the replace writes nothing and leaves the editor untitled and modified.
  EXPECT_EQ(qvtest::ReadFile(other), "keep me\n");
  EXPECT_TRUE(f.Untitled());
  EXPECT_TRUE(f.Modified());

  replaceAnswer = QMessageBox::Yes;
  f.Save1Click();
  // Answering yes writes the typed line with CRLF and puts the chosen name into the title.
  EXPECT_EQ(qvtest::ReadFile(other), "G2\r\n");
  EXPECT_EQ(f.windowTitle(), "Quorvex Editor [other.nc]");

  // A name that does not exist yet is taken without a question.
  asked.clear();
  chosen = dir + "new.plt";
  f.Saveas1Click();
  EXPECT_EQ(asked, std::vector<std::string>{"save as"});
  EXPECT_EQ(qvtest::ReadFile(chosen), "G2\r\n");
  // None of these saves writes to the original job file.
  EXPECT_EQ(qvtest::ReadFile(job), "G1\n");
}

TEST_F(NcTextEditor, ClosingWithChangesAsksQuestion13WithTheShortenedName) {
  const std::string folder = qvtest::MakeTempDir("a-folder-with-a-rather-long-name-for-the-question");
  const struct {
    int32_t answer;
    bool closed;
    std::string file;
  } cases[] = {{QuestionOk, true, "G1\r\nG9"}, {QuestionCancel, false, "G1\n"}, {QuestionNo, true, "G1\n"}};
  for (const auto& c : cases) {
    const std::string path = qvtest::WriteFile(folder + "program-file.nc", "G1\n");
    // Above 40 characters the question shows the name shortened to ".." plus the last 38
    // characters, 40 in all.
    ASSERT_GT(path.size(), 40u);
    TEditForm& f = Open(path);
    f.show();
    Type("G9");
    std::vector<int32_t> kinds;
    QString shownName;
    ModalAnswers answers([&](QDialog* d) {
      auto* box = qobject_cast<TFrage*>(d);
      if (!box) return 0;
      kinds.push_back(box->Kind);
      shownName = box->Label2->text();
      // The box's own button handlers set its result, which the callback returns as the dialog's
      // answer.
      if (c.answer == QuestionOk) box->B1FrageClick();
      if (c.answer == QuestionNo) box->B2FrageClick();
      if (c.answer == QuestionCancel) box->B3FrageClick();
      return box->result();
    });
    f.close();
    EXPECT_EQ(kinds, std::vector<int32_t>{13});
    EXPECT_EQ(shownName, ".." + QString::fromStdString(path).right(38));
    EXPECT_EQ(f.isHidden(), c.closed) << c.answer;
    EXPECT_EQ(qvtest::ReadFile(path), c.file) << c.answer;
  }
  // Unchanged, it closes without a question, also by Esc.
  TEditForm& f = Open(qvtest::WriteFile(dir + "x.nc", "G1\n"));
  f.show();
  QuestionAnswers none;
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Esc sent to the editor closes the unchanged window without a question. QuestionAnswers records
  // any question that would have been asked.
  QApplication::sendEvent(f.Editor, &esc);
  EXPECT_TRUE(f.isHidden());
  EXPECT_TRUE(none.asked.empty());
  EXPECT_EQ(TEditForm::ShortenedName("short.nc"), "short.nc");
}

TEST_F(NcTextEditor, TheEditorCommandReloadsTheJobOnlyAfterASave) {
  for (bool save : {false, true}) {
    const std::string path = qvtest::WriteFile(dir + "job.plt", "IN;PU0,0;PD100,0;\n");
    // Each round rewrites the file and sets the job name and load state 1, so only this round's
    // save can move the state on.
    JobFileName = path;
    JobLoadState = 1;
    JobReloadRequest = NewJobMark = 0;
    QString loaded;
    ModalAnswers answers([&](QDialog* d) {
      auto* editor = qobject_cast<TEditForm*>(d);
      if (!editor) return 0;
      // The editor command shows EditForm modally, and EditForm is cleared again once the dialog
      // returns.
      EXPECT_EQ(editor, EditForm);
      loaded = editor->Editor->toPlainText();
      if (save) {
        editor->Editor->appendPlainText("PU;");
        editor->Save1Click();
      }
      editor->Exit1Click();
      return editor->result();
    });
    classic->Editor1Click();
    EXPECT_EQ(loaded, "IN;PU0,0;PD100,0;\n");
    EXPECT_EQ(EditForm, nullptr);
    // The loaded state takes the request and moves on to read the file again.
    EXPECT_EQ(JobLoadState, save ? 2 : 1) << save;
    EXPECT_EQ(NewJobMark, save ? 1 : 0) << save;
  }
}

TEST_F(NcTextEditor, PrintingThroughTheAnsweredDialogWritesTheTextIntoAPdf) {
  const std::string pdf = dir + "printed.pdf";
  TEditForm& f = Open(qvtest::WriteFile(dir + "job.nc", "G1\n"));
  ModalAnswers answers([&](QDialog* d) {
    auto* print = qobject_cast<QPrintDialog*>(d);
    if (!print) return 0;
    print->printer()->setOutputFormat(QPrinter::PdfFormat);
    print->printer()->setOutputFileName(QString::fromStdString(pdf));
    return int(QDialog::Accepted);
  });
  auto pages = [&] {
    const std::string file = qvtest::ReadFile(pdf);
    size_t n = 0;
    // Counts page objects. The newline after /Page keeps the page tree's /Type /Pages from being
    // counted.
    for (size_t at = 0; (at = file.find("/Type /Page\n", at)) != std::string::npos; ++at) ++n;
    return std::make_pair(file.substr(0, 5), n);
  };
  // The file panel is opened first so the test can see that printing hides it.
  f.cbDateiClick();
  f.Print1Click();
  EXPECT_EQ(pages(), std::make_pair(std::string("%PDF-"), size_t{1}));
  EXPECT_TRUE(f.pDatei->isHidden());
  // Three hundred lines take more than one page: the text is printed at a readable size.
  for (int i = 0; i < 300; ++i) f.Editor->appendPlainText(QString("G1 X%1").arg(i));
  f.Print1Click();
  EXPECT_GT(pages().second, size_t{1});
}

TEST_F(NcTextEditor, TheClassicLayoutStoresItsSizeByTheScreenFactorAndTheTouchLayoutNothing) {
  UseKnownScreen();
  FormScalingOn = 1;
  const struct {
    int32_t screen;
    int32_t storedWidth, storedHeight;
  } cases[] = {{0, 640, 480}, {2, 640, 480}, {5, 0, 0}};
  for (const auto& c : cases) {
    // Screen values 0 and 2 keep the stored 640 by 480, while screen 5 stores the window's own
    // size.
    ParamTable[P::SCREEN].value = c.screen;
    SetRegInt(RegValueId::EditWidth, 640);
    SetRegInt(RegValueId::EditHeight, 480);
    TEditForm f(classic.get());
    EXPECT_FALSE(f.ImageEnde->isHidden());
    // FormClose is what writes the size to the registry.
    f.FormClose();
    if (c.screen == 5) {
      // Scaled to the screen, the size is stored as it is.
      EXPECT_EQ(RegInt(RegValueId::EditWidth), f.width());
      EXPECT_EQ(RegInt(RegValueId::EditHeight), f.height());
    } else {
      EXPECT_EQ(RegInt(RegValueId::EditWidth), c.storedWidth) << c.screen;
      EXPECT_EQ(RegInt(RegValueId::EditHeight), c.storedHeight) << c.screen;
    }
  }
  // In the touch layout the window is frameless, and closing it leaves the stored width, 123 here,
  // untouched.
  TouchUiActive = true;
  MakeTouchAtDesignSize();
  SetRegInt(RegValueId::EditWidth, 123);
  TEditForm touchForm(classic.get());
  EXPECT_TRUE(touchForm.windowFlags() & Qt::FramelessWindowHint);
  touchForm.show();
  touchForm.close();
  EXPECT_EQ(RegInt(RegValueId::EditWidth), 123);
  // These globals are process-wide, so they are reset here to keep them out of later tests.
  TouchUiActive = false;
  FormScalingOn = 0;
}

TEST_F(NcTextEditor, F1OpensTheEditorHelpUnchecked) {
  std::vector<std::string> opened;
  SetDocumentOpener([&opened](const std::string& path) { opened.push_back(path); });
  TEditForm f(classic.get());
  uint16_t f1 = 112;
  // 112 is passed as the F1 key code, and the document opened is 0.pdf in PdfDir.
  f.FormKeyDown(f1);
  EXPECT_EQ(opened, std::vector<std::string>{PdfDir + "0.pdf"});
  // The opener is reset so that the lambda, which refers to a local vector, is not called after
  // the test.
  SetDocumentOpener(nullptr);
}

TEST_F(NcTextEditor, ScreenshotWithAJobAndTheFilePanelOpen) {
  LoadShippedTexts();
  std::string job = "%\n(Halter Seitenteil, Aluminium 5 mm, Fraeser 3 mm, zwei Zustellungen)\nG90 G21 G17\n";
  // Two passes, at Z-1.500 and Z-2.500, each cutting the same rectangle.
  for (int pass = 1; pass <= 2; ++pass)
    job += "G00 Z5.000\nG00 X10.000 Y10.000\nG01 Z-" + std::to_string(pass) + ".500 F300   (Zustellung " +
           std::to_string(pass) + ")\nG01 X80.000 F900\nG01 Y45.000\nG01 X10.000\nG01 Y10.000\n";
  job += "G00 Z5.000\nM30\n%\n";
  TEditForm& f = Open(qvtest::WriteFile(dir + "bracket.nc", job));
  f.resize(640, 420);
  f.show();
  f.cbDateiClick();
  // Pending events are processed so the shown window is laid out and painted before it is grabbed.
  QApplication::processEvents();
  EXPECT_TRUE(f.ImageEnde->isHidden());
  EXPECT_EQ(f.Editor->toPlainText().left(5), "%\n(Ha");
  EXPECT_FALSE(f.pDatei->isHidden());
  // LoadShippedTexts supplies these menu texts. The ampersand marks the shortcut letter, as usual
  // in Qt.
  EXPECT_EQ(f.cbOpen1->text(), QString::fromUtf8("&Öffnen..."));
  EXPECT_EQ(f.cbSelectall1->text(), "Alles &markieren");
  const QString artifacts = QString::fromUtf8(QUORVEX_TEST_ARTIFACTS);
  QDir().mkpath(artifacts);
  // The image is saved to the artifacts folder for viewing; the test checks only that saving
  // succeeded.
  EXPECT_TRUE(f.grab().toImage().save(artifacts + "/nc-editor-file-panel.png"));
  f.cbBearbeitenClick();
  // Opening the Bearbeiten panel closes the file panel.
  EXPECT_TRUE(f.pDatei->isHidden());
  EXPECT_FALSE(f.pBearbeiten->isHidden());
}

}  // namespace
