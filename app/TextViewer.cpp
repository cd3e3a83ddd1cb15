/*
 * Shows a notice file from the program folder in a read-only memo. StarterTextForLanguage cuts the
 * section for TX out of the raw CP1252 bytes, and DisplayText converts it to UTF-8 with LF line
 * ends. Closing through done runs FormClose once. When the check box is ticked, FormClose sets the
 * given parameter to 0 and saves the parameter files, then clears BoxFormExists.
 */
#include "app/TextViewer.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <cstdio>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "platform/TextCodec.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

TStarterMeldung* StarterMeldung = nullptr;

namespace {
constexpr size_t kMaxBytes = 8000;
constexpr const char* kGermanMarker = "/[Deutsch]/";
constexpr const char* kEnglishMarker = "/[English]/";

// Deletes count characters from the 1-based position start; a start below 1 deletes nothing.
void Delete(std::string& s, long start, long count) {
  // A start past the end does nothing, while a count reaching past the end erases to the end.
  if (start < 1 || static_cast<size_t>(start) > s.size() || count <= 0) return;
  s.erase(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

long Position(const std::string& s, const char* marker) {
  const size_t p = s.find(marker);
  // Gives a 1-based position, or 0 when the marker is absent.
  return p == std::string::npos ? 0 : static_cast<long>(p) + 1;
}

// CR LF and lone CR become the editor's line end.
QString DisplayText(const std::string& cp1252) {
  QString text = QString::fromStdString(Cp1252ToUtf8(cp1252));
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // CR LF is replaced first, so it becomes one LF rather than two.
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}
}  // namespace

std::string StarterTextForLanguage(const std::string& textIn, int32_t language) {
  std::string text = textIn;
  const long posDe = Position(text, kGermanMarker);
  const long posEn = Position(text, kEnglishMarker);
  // Text without either marker is shown whole.
  if (posDe == 0 && posEn == 0) return text;
  if (language == 0) {
    // Both positions come from the unchanged text. This deletion removes everything before the
    // German marker, the 11-character marker itself and one more character.
    Delete(text, 1, posDe + 11);
    Delete(text, posEn - 12, static_cast<long>(text.size()));
  } else {
    Delete(text, 1, posEn + 11);
    // The English case drops everything up to and including its marker and the next character,
    // then the text's last two characters.
    Delete(text, static_cast<long>(text.size()) - 1, 2);
  }
  return text;
}

TStarterMeldung::TStarterMeldung(QWidget* owner, const QString& fileName, int32_t showCheckBox, int32_t paramNumber)
    : QDialog(owner), FileName(fileName), ShowCheckBox(showCheckBox), ParamNumber(paramNumber) {
  setObjectName("StarterMeldung");
  setProperty("Tag", 70050);
  resize(612, 388);
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setProperty("VclClass", QStringLiteral("TPanel"));
  Panel1->setGeometry(8, 8, 597, 330);
  StarterMemo = new QPlainTextEdit(Panel1);
  StarterMemo->setObjectName("StarterMemo");
  StarterMemo->setGeometry(0, 0, 597, 330);
  StarterMemo->setReadOnly(true);
  StarterMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setProperty("Tag", 30000);
  BitBtn1->setProperty("VclClass", QStringLiteral("TBitBtn"));
  BitBtn1->setGeometry(450, 354, 81, 29);
  BitBtn1->setDefault(true);
  // OK closes with result 1 through the overridden done, which runs FormClose.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
  CheckBox1 = new QCheckBox(this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setProperty("Tag", 70051);
  CheckBox1->setGeometry(78, 360, 347, 17);
  CheckBox1->hide();
  auto picture = [this](QLabel*& l, const char* name, int left, int top) {
    l = new QLabel(this);
    l->setObjectName(name);
    l->setProperty("VclClass", QStringLiteral("TImage"));
    l->setGeometry(left, top, 40, 41);
    l->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(40, 40));
  };
  picture(Image1, "Image1", 9, 344);
  picture(Image2, "Image2", 563, 347);
  BoxFormExists = 1;
  FormCreate();
}

void TStarterMeldung::FormCreate() {
  LoadTexte(this);
  if (FormScalingOn) ScaleFormBySizeRule(this);
  LoadText(ExeDir + FileName.toStdString());
  // "Info.txt" gives the caption "Info - Information". A name without a dot stays whole.
  const int dot = FileName.indexOf(QLatin1Char('.'));
  if (dot >= 0) FileName.truncate(dot);
  setWindowTitle(FileName + QStringLiteral(" - Information"));
  CheckBox1->setVisible(ShowCheckBox != 0);
}

void TStarterMeldung::LoadText(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return;
  std::string bytes(kMaxBytes, '\0');
  // Reads at most 8000 bytes and shrinks the buffer to the number actually read.
  bytes.resize(std::fread(bytes.data(), 1, kMaxBytes, f));
  std::fclose(f);
  const size_t nul = bytes.find('\0');
  // A NUL byte ends the text there.
  if (nul != std::string::npos) bytes.resize(nul);
  StarterMemo->appendPlainText(DisplayText(StarterTextForLanguage(bytes, ParamTable[P::TX].value)));
}

void TStarterMeldung::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  BitBtn1->setFocus();
}

void TStarterMeldung::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TStarterMeldung::FormClose() {
  // Guards against a second call, so the parameter is written and saved at most once.
  if (closed_) return;
  closed_ = true;
  // Only a number within 0..kParamCount−1 is written. The change is logged before the value
  // becomes 0.
  if (CheckBox1->isChecked() && ParamNumber >= 0 && ParamNumber < kParamCount) {
    LogParamChange(static_cast<unsigned>(ParamNumber), ParamTable[ParamNumber].value, 0);
    ParamTable[ParamNumber].value = 0;
    SaveParamFiles("");
  }
  BoxFormExists = 0;
}
