/*
 * Shows an input-triggered message as a dialog with a picture, bold text and an OK button, made
 * modal from its own 100 ms threaded timer rather than from the caller. The first tick that finds
 * the timer enabled and no modal loop running opens the dialog modally; when that returns, the
 * timer is switched off, which is the sign to the caller that the message has been closed.
 * CloseWithOk ends a running modal loop or disables the timer before the first tick. OK and Return
 * also set the global guard values.
 */
#include "operations/EMeldForm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/HelpDocument.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "platform/VirtualKeys.h"
#include "ui/main/Quorvex.h"

TEMeldForm* EMeldForm = nullptr;

namespace {
// Used as the help document name (50004.pdf) and stored as the form's Tag property.
constexpr int kFormTag = 50004;
constexpr int kMinClientWidth = 592, kMinClientHeight = 373;
constexpr int kVkReturn = 13, kVkF1 = 112;
}  // namespace

TEMeldForm::TEMeldForm(QWidget* owner) : QDialog(owner) {
  setObjectName("EMeldForm");
  setWindowTitle(QStringLiteral("Meldung"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setProperty("Tag", kFormTag);
  EMeldBild = new QLabel(this);
  EMeldBild->setObjectName("EMeldBild");
  EMeldBild->setProperty("VclClass", "TImage");
  EMeldBild->setAlignment(Qt::AlignCenter);
  EMeldBild->setMinimumHeight(200);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  QFont big = Label1->font();
  big.setPointSize(std::max(big.pointSize(), 14));
  big.setBold(true);
  Label1->setFont(big);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  auto* column = new QVBoxLayout(this);
  column->addWidget(EMeldBild, 1);
  column->addWidget(Label1);
  column->addWidget(OKBtn, 0, Qt::AlignHCenter);
  connect(OKBtn, &QPushButton::clicked, this, &TEMeldForm::OKBtnClick);
  // The timer is given a higher thread priority so that it still ticks while other work runs.
  EMeldTimer1 = new TThreadedTimer(this);
  EMeldTimer1->SetInterval(100);
  EMeldTimer1->SetThreadPriority(tpHigher);
  EMeldTimer1->SetOnTimer([this](QObject*) { EMeldTimer1Timer(); });
  FormCreate();
  // Enabled only after FormCreate has loaded texts and sizes, so the first tick shows a finished
  // window.
  EMeldTimer1->SetEnabled(true);
}

// The global pointer is cleared only when it still refers to this form, so a newer window it
// points to is left in place.
TEMeldForm::~TEMeldForm() {
  EMeldTimer1->SetEnabled(false);
  if (EMeldForm == this) EMeldForm = nullptr;
}

void TEMeldForm::FormCreate() {
  LoadTexte(this);
  ShowTextIdHints(this);
  // Enforces the minimum client size of 592 × 373 before optional scaling, then centres the window
  // over its owner.
  resize(std::max(width(), kMinClientWidth), std::max(height(), kMinClientHeight));
  setMinimumSize(kMinClientWidth, kMinClientHeight);
  if (FormScalingOn) ScaleFormBySizeRule(this);
  if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
}

void TEMeldForm::ShowMessage(const std::string& text, const std::string& picture) {
  QPixmap image;
  // If the file is missing or cannot be read, the picture label is left unchanged.
  if (!picture.empty() && image.load(QString::fromStdString(picture))) EMeldBild->setPixmap(image);
  Label1->setText(QString::fromStdString(text));
}

// Outside the modal loop, disabling the timer makes the first tick return early at its Enabled
// check, so the window is never shown.
void TEMeldForm::CloseWithOk() {
  if (inModal_)
    done(QDialog::Accepted);
  else
    EMeldTimer1->SetEnabled(false);
}

// Its first tick shows the window; the heartbeat runs on while it is open, and the timer
// going off tells the message manager that it has been closed.
void TEMeldForm::EMeldTimer1Timer() {
  // inModal_ keeps later ticks that arrive while the dialog is open from opening it a second time.
  if (inModal_ || !EMeldTimer1->Enabled()) return;
  inModal_ = true;
  ShowModalForm(this);
  inModal_ = false;
  // Runs after the modal loop has returned, so a disabled timer means the window has been closed.
  EMeldTimer1->SetEnabled(false);
}

// The current Tick is recorded and the main window's DialogGuard is set before the dialog is
// accepted.
void TEMeldForm::OKBtnClick() {
  GuardTick = Tick;
  if (Quorvex) Quorvex->DialogGuard = 1;
  accept();
}

void TEMeldForm::FormKeyDown(int key) {
  if (key == kVkReturn) {
    OKBtnClick();
  } else if (key == kVkF1) {
    // Without the main window the manual path is empty, and only the form's own PDF is offered.
    const std::string manual = Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string();
    OpenHelpOrAsk(PdfDir + std::to_string(kFormTag) + ".pdf", manual, this);
  }
}

void TEMeldForm::keyPressEvent(QKeyEvent* event) {
  // Keypad keys are mapped with their modifier, so keypad Enter counts as Return; every other key
  // keeps the QDialog handling.
  const int key = VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier);
  if (key == kVkReturn || key == kVkF1) {
    FormKeyDown(key);
    return;
  }
  QDialog::keyPressEvent(event);
}
