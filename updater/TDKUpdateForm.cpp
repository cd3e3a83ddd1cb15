/*
 * Builds the updater's Qt window and keeps its widgets in step with the shared UpdaterWindow
 * state. The constructor lays out the widgets at fixed positions and wires the timer, the button
 * and the radio buttons. It installs the RedrawWindow callback and restores the saved window
 * position. RunStep drives the step machine every 100 ms and whenever the event loop is about to
 * wait. ShowWindowState copies only what changed since shown_, the last state displayed, into the
 * widgets. Radio clicks go back into the state through SelectChoice, and the destructor saves the
 * window position and removes the callback.
 */
#include "updater/TDKUpdateForm.h"

#include <QAbstractEventDispatcher>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <exception>

#include "platform/SettingsStore.h"
#include "updater/UpdateStepMachine.h"

TDKUpdateForm* DKUpdateForm = nullptr;

namespace {
const char* kPositionKey = "Software\\Talvio\\DKUpdate";
// Used for both coordinates when the key cannot be opened or holds no value.
constexpr int kDefaultPosition = 10;

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(x, y, w, h);
  return label;
}

QRadioButton* MakeChoice(QWidget* parent, const char* name, int y) {
  auto* button = new QRadioButton(parent);
  button->setObjectName(name);
  button->setGeometry(8, y, 260, 20);
  return button;
}

void ShowLabel(QLabel* label, const LabelState& state) {
  // The text is set only when it differs, so an unchanged label is not touched.
  if (label->text() != QString::fromStdString(state.text)) label->setText(QString::fromStdString(state.text));
  label->setEnabled(state.enabled);
}

void ShowChoice(QRadioButton* button, const ChoiceState& state) {
  if (button->text() != QString::fromStdString(state.text)) button->setText(QString::fromStdString(state.text));
  button->setEnabled(state.enabled);
  // Changing the check emits toggled, which reaches ChoiceToggled and from there SelectChoice, so
  // it is set only when it differs.
  if (button->isChecked() != state.checked) button->setChecked(state.checked);
}
}  // namespace

TDKUpdateForm::TDKUpdateForm(QWidget* parent) : QWidget(parent) {
  setObjectName("DKUpdateForm");
  setWindowTitle("DKUpdate");
  QFont font("MS Sans Serif", 8);
  font.setStyleHint(QFont::SansSerif);
  setFont(font);
  // A dialog border: fixed size, no minimise or maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(595, 338);

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setGeometry(24, 8, 547, 97);
  // The list only shows progress lines; nothing in it can be selected.
  ListBox1->setSelectionMode(QAbstractItemView::NoSelection);

  Label1 = MakeLabel(this, "Label1", 24, 110, 547, 40);
  QFont productFont("Arial", 24, QFont::Bold, true);
  Label1->setFont(productFont);
  Label2 = MakeLabel(this, "Label2", 24, 162, 130, 17);
  Label5 = MakeLabel(this, "Label5", 160, 162, 120, 17);
  Label3 = MakeLabel(this, "Label3", 24, 186, 130, 17);
  Label6 = MakeLabel(this, "Label6", 160, 186, 120, 17);
  Label4 = MakeLabel(this, "Label4", 24, 210, 130, 17);
  Label7 = MakeLabel(this, "Label7", 160, 210, 120, 17);

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);
  Panel1->setGeometry(296, 156, 275, 94);
  RadioButton1 = MakeChoice(Panel1, "RadioButton1", 4);
  RadioButton2 = MakeChoice(Panel1, "RadioButton2", 26);
  RadioButton3 = MakeChoice(Panel1, "RadioButton3", 48);
  RadioButton4 = MakeChoice(Panel1, "RadioButton4", 70);

  BitBtn1 = new QPushButton(this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  BitBtn1->setGeometry(472, 257, 99, 27);

  QPalette red = palette();
  red.setColor(QPalette::WindowText, Qt::red);
  Label8 = MakeLabel(this, "Label8", 16, 290, 562, 17);
  Label8->setPalette(red);
  Label9 = MakeLabel(this, "Label9", 16, 312, 562, 17);
  Label9->setPalette(red);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(100);

  connect(Timer1, &QTimer::timeout, this, &TDKUpdateForm::Timer1Timer);
  connect(BitBtn1, &QPushButton::clicked, this, &TDKUpdateForm::BitBtn1Click);
  // Toggled fires both for the button that turns off and for the one that turns on; ChoiceToggled
  // acts on the selection only for the one turned on.
  connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) { ChoiceToggled(1, on); });
  connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) { ChoiceToggled(2, on); });
  connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) { ChoiceToggled(3, on); });
  connect(RadioButton4, &QRadioButton::toggled, this, [this](bool on) { ChoiceToggled(4, on); });

  // Set before the first ShowWindowState and FormCreate, so redraws asked for from then on reach
  // this form. The destructor clears it, so none reaches a destroyed form.
  RedrawWindow = [this] { ShowWindowState(); };
  ShowWindowState();
  FormCreate();

  // The step machine also runs whenever the event loop has nothing left to do.
  if (auto* dispatcher = QAbstractEventDispatcher::instance())
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TDKUpdateForm::RunStep);
  // Started last, once everything is wired, so the first step never runs on a half-built form.
  Timer1->start();
}

TDKUpdateForm::~TDKUpdateForm() {
  FormDestroy();
  RedrawWindow = nullptr;
}

void TDKUpdateForm::FormCreate() {
  int left = kDefaultPosition, top = kDefaultPosition;
  // Any value that cannot be read falls back to 10.
  if (store::CreateKey(kPositionKey)) {
    left = store::ReadDword(kPositionKey, "MainLeft").value_or(kDefaultPosition);
    top = store::ReadDword(kPositionKey, "MainTop").value_or(kDefaultPosition);
  }
  move(left, top);
}

void TDKUpdateForm::FormDestroy() {
  // When the key cannot be opened, the position is not saved.
  if (!store::CreateKey(kPositionKey)) return;
  store::WriteDword(kPositionKey, "MainLeft", x());
  store::WriteDword(kPositionKey, "MainTop", y());
}

void TDKUpdateForm::Timer1Timer() { RunStep(); }

void TDKUpdateForm::BitBtn1Click() {
  UpdaterWindow.Label8.text.clear();
  // The button moves state 6 on to 7; in any other state it only clears the status line.
  if (UpdateState == 6) UpdateState = 7;
  ShowWindowState();
}

void TDKUpdateForm::RunStep() {
  // A step runs to its end; neither the timer nor the idle pass starts a second one inside it.
  if (inStep_) return;
  inStep_ = true;
  try {
    UpdateStep();
  } catch (const std::exception& e) {
    const QString text = QString::fromStdString(e.what());
    // The box is opened from the event loop after this step has ended and inStep_ is false again.
    // While its modal loop runs, the timer and idle pass can still start steps.
    QTimer::singleShot(0, this, [this, text] { QMessageBox::critical(this, "DKUpdate", text); });
  }
  ShowWindowState();
  inStep_ = false;
}

void TDKUpdateForm::ShowWindowState() {
  const UpdaterWindowState& s = UpdaterWindow;
  // The first call always draws; after that, a state equal to shown_ changes nothing.
  if (!firstShow_ && s == shown_) return;
  // Worked out before shown_ is overwritten below, since that comparison is lost afterwards.
  const bool listGrew = s.ListBox1.size() != shown_.ListBox1.size() || firstShow_;
  if (windowTitle() != QString::fromStdString(s.caption)) setWindowTitle(QString::fromStdString(s.caption));
  // Only entries past the widget's count are appended, and none is removed or changed. For
  // example, 5 shown and 7 in the state adds entries 5 and 6.
  for (size_t i = static_cast<size_t>(ListBox1->count()); i < s.ListBox1.size(); ++i)
    ListBox1->addItem(QString::fromStdString(s.ListBox1[i]));
  ShowLabel(Label1, s.Label1);
  ShowLabel(Label2, s.Label2);
  ShowLabel(Label3, s.Label3);
  ShowLabel(Label4, s.Label4);
  ShowLabel(Label5, s.Label5);
  ShowLabel(Label6, s.Label6);
  ShowLabel(Label7, s.Label7);
  ShowLabel(Label8, s.Label8);
  ShowLabel(Label9, s.Label9);
  ShowChoice(RadioButton1, s.RadioButton1);
  ShowChoice(RadioButton2, s.RadioButton2);
  ShowChoice(RadioButton3, s.RadioButton3);
  ShowChoice(RadioButton4, s.RadioButton4);
  if (BitBtn1->text() != QString::fromStdString(s.BitBtn1)) BitBtn1->setText(QString::fromStdString(s.BitBtn1));
  shown_ = s;
  firstShow_ = false;
  // Keeps the newest line in view. repaint draws at once rather than waiting for the event loop.
  if (listGrew) {
    ListBox1->scrollToBottom();
    ListBox1->repaint();
  }
  // The status line is painted at once on each change, so it is visible even while a blocking step
  // follows.
  Label8->repaint();
}

void TDKUpdateForm::ChoiceToggled(int choice, bool checked) {
  if (checked) SelectChoice(choice);
  // shown_ takes the checks as they stand after the click, so the next ShowWindowState compares
  // against them and does not reset the buttons.
  shown_.RadioButton1.checked = UpdaterWindow.RadioButton1.checked;
  shown_.RadioButton2.checked = UpdaterWindow.RadioButton2.checked;
  shown_.RadioButton3.checked = UpdaterWindow.RadioButton3.checked;
  shown_.RadioButton4.checked = UpdaterWindow.RadioButton4.checked;
}
