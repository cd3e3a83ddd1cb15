/*
 * Builds the shared body of the pin test windows and keeps their lamps in step with LptTestState.
 * A subclass calls Connector before the first row of each connector, then AddRow for each row,
 * which stacks rows down the panel through nextTop_. It then maps lamps to table indices with Use
 * or UseRow and calls FinishLayout once all rows exist, because only the children present at that
 * moment get the event filter that passes F1 on. Refresh copies each changed state into its shown
 * slot and recolours the lamp. Clicks on output lamps write toggle requests into the same table.
 */
#include "ui/aux/PinTestWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "app/FormScaling.h"
#include "app/HelpDocument.h"
#include "app/ProgramGlobals.h"
#include "components/HemisphereButton.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "platform/VirtualKeys.h"
#include "settings/SettingsDialogParts.h"
#include "ui/aux/LptSignalTest.h"
#include "ui/aux/LptTestState.h"
#include "ui/aux/SignalTestDialog.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/DialogControls.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

constexpr int kDesignWidth = 442;
constexpr int kPanelLeft = 8, kPanelTop = 8, kPanelPad = 6;
// A row: the pin numbers, the lamps under them; connectors apart by a gap.
constexpr int kRowHeight = 36, kConnectorGap = 8, kNumberHeight = 14, kLampSize = 18;
constexpr int kConnectorX = 6, kConnectorWidth = 58, kTitleX = 66, kTitleWidth = 78;
constexpr int kPinWordX = 146, kFirstLampX = 180, kLampStep = 30;
// Under the panel: the hint and the running label side by side, then the done button.
constexpr int kBarHeight = 72;

// Each label is one lamp high, so text placed at a row's lamp top lines up with the lamps.
QLabel* RowLabel(QWidget* parent, const QString& name, const QString& text, int x, int y, int w,
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(x, y, w, kLampSize);
  label->setAlignment(align);
  return label;
}

}  // namespace

TPinTestWindow::TPinTestWindow(QWidget* owner, const char* name, int helpTag) : QDialog(owner), helpTag_(helpTag) {
  setObjectName(QString::fromLatin1(name));
  setProperty("Tag", helpTag);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  resize(kDesignWidth, 200);
  // The height 100 holds only until FinishLayout sets it from the rows laid out.
  auto* panel = Make<QFrame>(this, "Panel1", kPanelLeft, kPanelTop, kDesignWidth - 2 * kPanelLeft, 100);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setProperty("VclClass", QStringLiteral("TPanel"));
  Panel1 = panel;
  // Starting at the padding lets Connector tell the first connector, which gets no gap, from later
  // ones.
  nextTop_ = kPanelPad;
}

QLabel* TPinTestWindow::Caption(const char* name) const { return findChild<QLabel*>(QString::fromLatin1(name)); }

THemisphereButton* TPinTestWindow::Lamp(const char* name) const {
  return findChild<THemisphereButton*>(QString::fromLatin1(name));
}

void TPinTestWindow::Connector(const char* name, const char* text) {
  // Only later connectors get the gap: after two rows nextTop_ is 6 + 72 = 78, so the next
  // connector's rows start at 86.
  if (nextTop_ > kPanelPad) nextTop_ += kConnectorGap;
  connector_ = RowLabel(Panel1, QString::fromLatin1(name), QString::fromUtf8(text), kConnectorX,
                        nextTop_ + kNumberHeight, kConnectorWidth);
  QFont bold = connector_->font();
  bold.setBold(true);
  connector_->setFont(bold);
}

TPinTestWindow::Row TPinTestWindow::AddRow(const char* titleName, const char* titleText, std::initializer_list<int> pins,
                                           std::initializer_list<const char*> lampNames, bool outputs) {
  Row row;
  // The pending connector label belongs to this row only; clearing it leaves connector null on the
  // connector's later rows.
  row.connector = connector_;
  connector_ = nullptr;
  // The top 14 pixels of a row hold the pin numbers, raised by 2; the lamps sit below them.
  const int lampTop = nextTop_ + kNumberHeight;
  const QString title = QString::fromLatin1(titleName);
  row.title = RowLabel(Panel1, title, QString::fromUtf8(titleText), kTitleX, lampTop, kTitleWidth);
  row.pinWord = RowLabel(Panel1, title + "Pin", QStringLiteral("Pin"), kPinWordX, nextTop_ - 2, 32);
  int column = 0;
  // The names are read in step with the pins, so lampNames needs at least one name per pin.
  auto lampName = lampNames.begin();
  for (int pin : pins) {
    // For column 2, x = 180 + 60 = 240, and its number label spans 234 to 264, centred over the
    // 18-pixel lamp.
    const int x = kFirstLampX + column * kLampStep;
    const QString name = QString::fromLatin1(*lampName++);
    row.pins.push_back(RowLabel(Panel1, name + "Pin", QString::number(pin), x - (kLampStep - kLampSize) / 2, nextTop_ - 2,
                                kLampStep, Qt::AlignCenter));
    auto* lamp = new THemisphereButton(Panel1);
    lamp->setObjectName(name);
    lamp->SetBounds(x, lampTop, kLampSize, kLampSize);
    // The design shows the outputs off and the inputs inactive.
    lamp->SetFaceColor(outputs ? kLampBlue : kLampBlack);
    row.lamps.push_back(lamp);
    ++column;
  }
  nextTop_ += kRowHeight;
  return row;
}

void TPinTestWindow::Use(THemisphereButton* lamp, bool output, int32_t index) { uses_.push_back({lamp, output, index}); }

void TPinTestWindow::UseRow(const Row& row, bool output, int32_t firstIndex) {
  // The lamps get consecutive indices in lamp order, starting at firstIndex.
  int32_t index = firstIndex;
  for (THemisphereButton* lamp : row.lamps) Use(lamp, output, index++);
}

void TPinTestWindow::WireOutputs(std::initializer_list<const Row*> rows, const TNotifyEvent& handler) {
  for (const Row* row : rows)
    for (THemisphereButton* lamp : row->lamps) lamp->OnClick = handler;
}

void TPinTestWindow::FinishLayout(const char* runningName, int minHeight, int minWidth) {
  Panel1->resize(Panel1->width(), nextTop_ + kPanelPad);
  // The bar starts below the panel, or lower if that is what the window needs to reach minHeight.
  // Example: a panel ending at 158 with minHeight 300 gives max(158, 228) + 8 = 236, and the
  // window height is then 300.
  const int barTop = std::max(Panel1->y() + Panel1->height(), minHeight - kBarHeight) + 8;
  resize(std::max(width(), minWidth), barTop + kBarHeight - 8);
  Label22 = Make<QLabel>(this, "Label22", 12, barTop, 250, 20);
  Label22->setText(QStringLiteral("...auf Ausgang klicken"));
  QLabel* running = Make<QLabel>(this, runningName, 270, barTop, width() - 282, 20);
  running->setText(QString::fromUtf8("Test läuft"));
  running->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette red = running->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  running->setPalette(red);
  QFont bold = running->font();
  bold.setBold(true);
  running->setFont(bold);
  // The done button is centred across the final width, 26 pixels below the bar's top.
  fertigbtn = Button(this, "fertigbtn", "Fertig", (width() - 90) / 2, barTop + 26, 90, 28);
  fertigbtn->setAutoDefault(false);
  connect(fertigbtn, &QPushButton::clicked, this, [this] { fertigbtnClick(); });
  // F1 reaches the window wherever the focus is.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void TPinTestWindow::SizeAndScale(int minHeight, int minWidth, bool touchOnlyWhenScaled) {
  // The minimum only enlarges the design size; it never shrinks it.
  resize(std::max(width(), minWidth), std::max(height(), minHeight));
  // Touch scaling needs the touch window to exist. A window that passes touchOnlyWhenScaled gets
  // it only when form scaling is on.
  if (TouchUiActive && FNewQuorvex && (FormScalingOn || !touchOnlyWhenScaled)) {
    const int area = FNewQuorvex->MenuArea.height();
    // The height becomes the menu area's and the width scales with it: 442×300 with an area of 600
    // gives 884×600. The guard avoids dividing by zero.
    if (area > 0 && height() > 0) ScaleForm(this, true, width() * area / height(), area, width(), height());
  } else if (FormScalingOn) {
    ScaleFormBySizeRule(this);
  }
}

void TPinTestWindow::Grey(const Row& row) {
  for (THemisphereButton* lamp : row.lamps) lamp->SetFaceColor(kLampGrey);
}

void TPinTestWindow::DisableLabels(const Row& row) {
  for (QLabel* label : {row.connector, row.title, row.pinWord})
    if (label) label->setEnabled(false);
  for (QLabel* pin : row.pins) pin->setEnabled(false);
}

// By default every mapped lamp takes part in each refresh.
bool TPinTestWindow::Refreshed(bool, int32_t) const { return true; }

QWidget* TPinTestWindow::CentreOn() const { return Quorvex; }

void TPinTestWindow::Refresh() {
  for (const LampUse& use : uses_) {
    if (!Refreshed(use.output, use.index)) continue;
    // A lamp's slots are the base offset of its kind plus its index, both for the state and for
    // what is shown.
    const int32_t state = (use.output ? LptOutputState : LptInputState) + use.index;
    const int32_t shown = (use.output ? LptOutputShown : LptInputShown) + use.index;
    // An unchanged state leaves the lamp as it is, so the design colours and grey stay until the
    // state first differs.
    if (LptTestState[state] == LptTestState[shown]) continue;
    const bool on = LptTestState[state] != 0;
    // Outputs show lime when on and blue when off; inputs show red when on and black when off.
    use.lamp->SetFaceColor(use.output ? (on ? kLampLime : kLampBlue) : (on ? kLampRed : kLampBlack));
    // Recording the shown value makes later refreshes skip this lamp until the state changes
    // again.
    LptTestState[shown] = LptTestState[state];
  }
}

void TPinTestWindow::OutputLampClick(QObject* sender) {
  // While MachineLocked is set, a click only sets error 14 and requests no toggle.
  if (MachineLocked) {
    ControllerErrorNo = 14;
    return;
  }
  for (const LampUse& use : uses_)
    if (use.output && use.lamp == sender && Acts(use.index)) LptTestState[LptOutputToggle + use.index] = 1;
}

// Zeroing the whole table makes every state equal its shown slot, so the first refreshes keep the
// design colours.
void TPinTestWindow::FormShow() { std::fill(std::begin(LptTestState), std::end(LptTestState), 0); }

void TPinTestWindow::FormKeyDown(uint16_t& key) {
  if (key != 112) return;
  // Without the main window, the fallback manual path is empty.
  const std::string manual = Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string();
  OpenHelpOrAsk(PdfDir + std::to_string(helpTag_) + ".pdf", manual, this);
  // Clearing the key tells eventFilter the press was handled.
  key = 0;
}

void TPinTestWindow::fertigbtnClick() {
  SetDialogGuard();
  EndLptSignalTest();
}

void TPinTestWindow::showEvent(QShowEvent* event) {
  // Only a show that the program requests resets the table and centres the window; a spontaneous
  // show from the window system changes neither.
  if (!event->spontaneous()) {
    FormShow();
    // Centring uses the middle of CentreOn's window in global coordinates; a null window, or the
    // window itself, leaves the position as it is.
    if (QWidget* centre = CentreOn(); centre && centre != this) {
      const QPoint middle = centre->mapToGlobal(centre->rect().center());
      move(middle.x() - width() / 2, middle.y() - height() / 2);
    }
  }
  QDialog::showEvent(event);
}

void TPinTestWindow::keyPressEvent(QKeyEvent* event) {
  uint16_t key = static_cast<uint16_t>(VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier));
  FormKeyDown(key);
  // No other key does anything here: Esc and Enter close nothing.
  event->accept();
}

bool TPinTestWindow::eventFilter(QObject* watched, QEvent* event) {
  // Events other than key presses go to the base handling unchanged.
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  uint16_t key =
      static_cast<uint16_t>(VirtualKeyFromQtKey(keyEvent->key(), keyEvent->modifiers() & Qt::KeypadModifier));
  FormKeyDown(key);
  // The press is swallowed only when FormKeyDown consumed it, so every other key still reaches the
  // focused child.
  return key == 0;
}
