/*
 * The user-level dialog with three buttons. Operator closes at level 0, while expert and service
 * open a code keypad and accept only when the typed code matches that level's password. The
 * passwords are taken from the parameter table when Execute runs. AskLevel sets the level and runs
 * the keypad, and PasswortChange, fired by the line edit's text change, sets MatchMark on a match
 * or reverts the field to the remembered text. A failed attempt sets FailureMark, which swallows
 * the next operator click. Function keys reach the same handlers through keyPressEvent.
 */
#include "settings/StartPrg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/HelpDocument.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "platform/VirtualKeys.h"
#include "settings/CodeKeypad.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/main/Quorvex.h"

TStartPrg* StartPrg = nullptr;

namespace {
constexpr int kVkF1 = 112, kVkF3 = 114, kVkF4 = 115, kVkF5 = 116, kVkF10 = 121;

// Every character is looked at, so the time taken does not tell where a wrong entry differs.
bool SameText(const std::string& typed, const std::string& code) {
  // A length mismatch alone makes the result false, yet the loop still runs over all of typed,
  // indexing code modulo its length so no read goes past it. For example, typed "12" against "1"
  // compares '2' with '1' again. An empty code skips the loop, so only an empty entry matches it.
  unsigned diff = typed.size() != code.size() ? 1u : 0u;
  for (size_t i = 0; i < typed.size() && !code.empty(); ++i)
    diff |= static_cast<unsigned char>(typed[i]) ^ static_cast<unsigned char>(code[i % code.size()]);
  return diff == 0;
}

QPushButton* LevelButton(QWidget* owner, const char* name, int width) {
  auto* b = new QPushButton(owner);
  b->setObjectName(name);
  b->setFixedSize(width, 60);
  return b;
}
}  // namespace

TStartPrg::TStartPrg(QWidget* owner) : QDialog(owner) {
  setObjectName("StartPrg");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  F3 = LevelButton(this, "F3", 140);
  F4 = LevelButton(this, "F4", 140);
  F0 = LevelButton(this, "F0", 200);
  Passwort = new QLineEdit(this);
  Passwort->setObjectName("Passwort");
  Passwort->setEchoMode(QLineEdit::Password);
  Passwort->setProperty("PasswordChar", QChar('#'));
  Passwort->hide();
  auto* row = new QHBoxLayout(this);
  row->addWidget(F3);
  row->addWidget(F4);
  row->addWidget(F0);
  connect(F3, &QPushButton::clicked, this, &TStartPrg::F3Click);
  connect(F4, &QPushButton::clicked, this, &TStartPrg::F4Click);
  connect(F0, &QPushButton::clicked, this, &TStartPrg::F0Click);
  connect(Passwort, &QLineEdit::textChanged, this, &TStartPrg::PasswortChange);
  // Registers as the global StartPrg. The destructor clears the global only if it still points
  // here.
  StartPrg = this;
  FormCreate();
}

TStartPrg::~TStartPrg() {
  if (StartPrg == this) StartPrg = nullptr;
}

void TStartPrg::FormCreate() {
  setWindowTitle(QString());
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
  setPalette(grey);
  setAutoFillBackground(true);
  if (FormScalingOn) ScaleFormBySizeRule(this);
  adjustSize();
  // Centres on the dialog's screen after adjustSize, so the final size is used.
  if (const QScreen* s = screen()) move(s->geometry().center() - rect().center());
}

int TStartPrg::Execute() {
  LoadTexte(this);
  setWindowTitle(QString::fromStdString(GetText(6, 268)));
  F3->setText(QString::fromStdString(GetText(1, 155)));
  F4->setText(QString::fromStdString(GetText(1, 156)));
  F0->setText(QString::fromStdString(GetText(1, 154)));
  FormShow();
  ShowModalForm(this);
  // The level is read after the modal loop ends. F0 leaves 0, and a matched code leaves the level
  // AskLevel set.
  return CurrentUserLevel;
}

// The codes as they are now: a change in the parameters counts from the next opening.
void TStartPrg::FormShow() {
  // Kept as decimal text of the parameter values, so the check is text against text. For example,
  // a PW1 value of 4711 must be typed as "4711".
  serviceText_ = std::to_string(ParamTable[P::PW2].value);
  expertText_ = std::to_string(ParamTable[P::PW1].value);
}

void TStartPrg::PasswortChange() {
  // Level 0 or any other level has no code, so text changes are ignored then.
  const std::string* code = CurrentUserLevel == 1 ? &expertText_ : CurrentUserLevel == 2 ? &serviceText_ : nullptr;
  if (!code) return;
  if (SameText(Passwort->text().toStdString(), *code)) {
    MatchMark = 1;
  } else if (Passwort->text() != remembered_) {
    Passwort->setText(remembered_);
  }
}

void TStartPrg::AskLevel(int32_t level) {
  CurrentUserLevel = level;
  // Remembered before the keypad opens, so a failed attempt can restore the field.
  remembered_ = Passwort->text();
  {
    TPEingabe pad(this);
    // PEingabe points at the keypad only while it lives in this block, and is reset before the
    // block ends.
    PEingabe = &pad;
    std::string typed;
    pad.AskCode(Passwort, typed);
    PEingabe = nullptr;
    // Setting the typed text fires PasswortChange, which is what sets MatchMark on a match.
    Passwort->setText(QString::fromStdString(typed));
  }
  if (MatchMark) {
    AccessGrantTime = Tick;
    accept();
    return;
  }
  // On failure the level falls back to 0, and FailureMark makes the next F0 click only clear the
  // mark.
  CurrentUserLevel = 0;
  FailureMark = 1;
  Passwort->setText(remembered_);
}

void TStartPrg::F3Click() {
  // Only the expert button sets UserLevelsOn.
  UserLevelsOn = 1;
  AskLevel(1);
}

void TStartPrg::F4Click() { AskLevel(2); }

void TStartPrg::F0Click() {
  if (FailureMark) {
    FailureMark = 0;
    return;
  }
  CurrentUserLevel = 0;
  accept();
}

void TStartPrg::FormKeyDown(int key) {
  if (key == kVkF1) {
    const std::string manual = Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string();
    // F1 opens the help document. The manual path is passed only when the global form pointer is
    // set, otherwise it is empty.
    OpenHelpOrAsk(PdfDir + "40097.pdf", manual, this);
  } else if (key == kVkF3 && F3->isEnabled()) {
    F3Click();
  } else if (key == kVkF4 && F4->isEnabled()) {
    F4Click();
  } else if (key >= kVkF5 && key <= kVkF10 && F0->isEnabled()) {
    F0Click();
  }
}

void TStartPrg::keyPressEvent(QKeyEvent* event) {
  // Keypad keys are passed along with their modifier for the mapping. Keys outside F1, F3, F4 and
  // F5..F10 go on to QDialog.
  const int key = VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier);
  if (key == kVkF1 || key == kVkF3 || key == kVkF4 || (key >= kVkF5 && key <= kVkF10)) {
    FormKeyDown(key);
    return;
  }
  QDialog::keyPressEvent(event);
}
