/*
 * The tool selection dialog shows ten rows of tool number, name, grab and measure buttons. Radio
 * buttons page the rows over tools 1 to 30 when WERK30 is set. Every tool action, put-back and
 * collet button or picture goes to SpeedBtn1Click. It finds the row and kind from the sender. It
 * then either sets the tool in use directly or encodes the request in ToolCommand and pushes the
 * tool change, homing or command states. Closing runs FormClose once, guarded by closed_, through
 * done, closeEvent or the destructor. The globals werkwaehlenform and ToolDialogOpen mark the open
 * dialog.
 */
#include "ui/aux/Werkwaehlenform.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "app/BoxImage.h"
#include "app/ErrorDisplay.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/HelpDocument.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "app/SoftLimits.h"
#include "components/Image.h"
#include "components/KeyGrabber.h"
#include "core/host/OnlineState.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/ToolChange.h"
#include "platform/VirtualKeys.h"
#include "run/ToolInUse.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

Twerkwaehlenform* werkwaehlenform = nullptr;
int32_t ToolDialogOpen = 0;

namespace {
// Used as the Tag property and as the help PDF's name.
constexpr int kFormTag = 50014;
constexpr int kRow = 24;

QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

// Buttons never take the keyboard focus.
QPushButton* NewButton(QWidget* owner, const QString& name, const QString& caption, QRect place) {
  auto* b = new QPushButton(caption, owner);
  b->setObjectName(name);
  b->setGeometry(place);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QGroupBox* NewGroup(QWidget* owner, const char* name, const char* caption, QRect place, int tag) {
  auto* g = new QGroupBox(QString::fromUtf8(caption), owner);
  g->setObjectName(name);
  g->setGeometry(place);
  if (tag) g->setProperty("Tag", tag);
  return g;
}

// TBoxImage is given only left, top and width, so the fixed size sets the height. An unlit image
// is disabled and serves as the greyed twin. Every image starts hidden.
TBoxImage* NewImage(QWidget* owner, const char* name, QRect place, QStyle::StandardPixmap picture, bool lit) {
  auto* image = new TBoxImage(owner, name, place.left(), place.top(), place.width(), picture);
  image->setFixedSize(place.size());
  if (!lit) image->setEnabled(false);
  image->hide();
  return image;
}

// Checks the current state and then ZustandDepth stack entries from index 0.
bool OnStack(int32_t state) {
  if (CurrentZustand == state) return true;
  for (int i = 0; i < ZustandDepth; ++i)
    if (ZustandStack[i] == state) return true;
  return false;
}

// Tools outside 1 to kToolNames get an empty name.
std::string ToolName(int32_t tool) {
  return tool >= 1 && tool <= kToolNames ? ToolNameTable[tool - 1] : std::string();
}

void ShowInFront(QWidget* w) {
  if (!w) return;
  w->show();
  w->raise();
}
}  // namespace

// Row k sits at y 20 + 24k, so the tenth row is at 236. The object names Label11 to Label20,
// Label1 to Label10, BitBtn31 to BitBtn40 and BitBtn11 to BitBtn20 tell the number labels, names,
// grab and measure buttons apart.
Twerkwaehlenform::Twerkwaehlenform(QWidget* owner) : QDialog(owner) {
  setObjectName("werkwaehlenform");
  setWindowTitle(QString::fromUtf8("Werkzeug wählen"));
  setProperty("Tag", kFormTag);
  resize(385, 363);

  GroupBox1 = NewGroup(this, "GroupBox1", "", QRect(4, 4, 148, 262), 0);
  GroupBox4 = NewGroup(this, "GroupBox4", "Aufnehmen", QRect(155, 4, 113, 262), 60056);
  GroupBox2 = NewGroup(this, "GroupBox2", "Vermessen", QRect(271, 4, 110, 262), 60059);
  for (int k = 0; k < 10; ++k) {
    const int top = 20 + k * kRow;
    const QString number = QString::number(k + 1);
    auto* numberLabel = new TImage(GroupBox1);
    numberLabel->setObjectName(QStringLiteral("Label%1").arg(11 + k));
    numberLabel->setText(number);
    numberLabel->setGeometry(8, top, 26, kRow - 2);
    numberLabel->setCursor(Qt::PointingHandCursor);
    numberLabel->OnClick = [this](QObject* s) { SpeedBtn1Click(s); };
    NumberLabels[k] = numberLabel;
    auto* name = new QLabel(QStringLiteral("test"), GroupBox1);
    name->setObjectName(QStringLiteral("Label%1").arg(1 + k));
    name->setGeometry(36, top, 108, kRow - 2);
    NameLabels[k] = name;
    GrabButtons[k] = NewButton(GroupBox4, QStringLiteral("BitBtn%1").arg(31 + k), number, QRect(30, top, 52, kRow - 2));
    MeasureButtons[k] = NewButton(GroupBox2, QStringLiteral("BitBtn%1").arg(11 + k), number, QRect(29, top, 52, kRow - 2));
    for (QPushButton* b : {GrabButtons[k], MeasureButtons[k]})
      connect(b, &QPushButton::clicked, this, [this, b] { SpeedBtn1Click(b); });
    GrabButtons[k]->setToolTip(QString::fromUtf8("Werkzeug aufnehmen"));
    MeasureButtons[k]->setToolTip(QString::fromUtf8("Werkzeug vermessen"));
  }
  // The radio buttons sit at x 12, 88 and 164 in the row at y 270.
  rb1bis10 = new QRadioButton(QStringLiteral("1-10"), this);
  rb11bis20 = new QRadioButton(QStringLiteral("11-20"), this);
  rb21bis30 = new QRadioButton(QStringLiteral("21-30"), this);
  int left = 12;
  for (QRadioButton* rb : {rb1bis10, rb11bis20, rb21bis30}) {
    rb->setGeometry(left, 270, 70, 20);
    left += 76;
  }
  rb1bis10->setObjectName("rb1bis10");
  rb11bis20->setObjectName("rb11bis20");
  rb21bis30->setObjectName("rb21bis30");
  // A page is chosen by a click or by code (a change of Checked runs the handler).
  connect(rb1bis10, &QRadioButton::toggled, this, [this](bool on) { if (on) rb1bis10Click(); });
  connect(rb11bis20, &QRadioButton::toggled, this, [this](bool on) { if (on) rb11bis20Click(); });
  connect(rb21bis30, &QRadioButton::toggled, this, [this](bool on) { if (on) rb21bis30Click(); });

  pLaserMenue = new QFrame(this);
  pLaserMenue->setObjectName("pLaserMenue");
  pLaserMenue->setGeometry(0, 294, 385, 69);
  // The buttons and their picture twins share these rectangles, so in the picture design each
  // picture covers its button's place.
  const QRect putBack(4, 300, 120, 56), collet(130, 300, 56, 56), stop(200, 300, 85, 56), ok(292, 300, 89, 56);
  BitBtn1 = NewButton(this, "BitBtn1", QString::fromUtf8("Ablegen"), putBack);
  BitBtn1->setProperty("Tag", 60058);
  BitBtn1->setToolTip(QString::fromUtf8("Werkzeug ablegen"));
  SpeedBtn1 = NewButton(this, "SpeedBtn1", QString(), collet);
  SpeedBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  SpeedBtn1Enabled = NewButton(this, "SpeedBtn1Enabled", QString(), collet);
  SpeedBtn1Enabled->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  SpeedBtn1Enabled->setToolTip(QString::fromUtf8("Spannzange öffnen/schließen"));
  StopBtn = NewButton(this, "StopBtn", QStringLiteral("&Stop"), stop);
  StopBtn->setProperty("Tag", 30001);
  StopBtn->setToolTip(QString::fromUtf8("Maschine stoppen"));
  OkBtn = NewButton(this, "OkBtn", QStringLiteral("OK"), ok);
  OkBtn->setProperty("Tag", 30000);
  OkBtn->setToolTip(QString::fromUtf8("Fenster schließen"));
  for (QPushButton* b : {BitBtn1, SpeedBtn1, SpeedBtn1Enabled})
    connect(b, &QPushButton::clicked, this, [this, b] { SpeedBtn1Click(b); });
  connect(StopBtn, &QPushButton::clicked, this, &Twerkwaehlenform::StopBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &Twerkwaehlenform::OkBtnClick);

  ImageSpannZange = NewImage(this, "ImageSpannZange", collet, QStyle::SP_DialogOpenButton, true);
  ImageSpannZangeEnabled = NewImage(this, "ImageSpannZangeEnabled", collet, QStyle::SP_DialogApplyButton, true);
  ImageSpannZangeDisabled = NewImage(this, "ImageSpannZangeDisabled", collet, QStyle::SP_DialogOpenButton, false);
  ImageStopRot = NewImage(this, "ImageStopRot", stop, QStyle::SP_BrowserStop, true);
  ImageStopRotFocus = NewImage(this, "ImageStopRotFocus", stop, QStyle::SP_MediaStop, true);
  ImageStopDisabled = NewImage(this, "ImageStopDisabled", stop, QStyle::SP_BrowserStop, false);
  ImageOK = NewImage(this, "ImageOK", ok, QStyle::SP_DialogOkButton, true);
  ImageOKEnabled = NewImage(this, "ImageOKEnabled", ok, QStyle::SP_DialogYesButton, true);
  ImageOKDisabled = NewImage(this, "ImageOKDisabled", ok, QStyle::SP_DialogOkButton, false);
  for (TBoxImage* image : {ImageSpannZange, ImageSpannZangeEnabled})
    connect(image, &TBoxImage::clicked, this, [this, image] { SpeedBtn1Click(image); });
  for (TBoxImage* image : {ImageStopRot, ImageStopRotFocus, ImageStopDisabled})
    connect(image, &TBoxImage::clicked, this, &Twerkwaehlenform::StopBtnClick);
  for (TBoxImage* image : {ImageOK, ImageOKEnabled})
    connect(image, &TBoxImage::clicked, this, &Twerkwaehlenform::OkBtnClick);
  // Hovering shows the lit twin; leaving the twin shows the picture again.
  PairWithLitTwin(ImageSpannZange, ImageSpannZangeEnabled);
  PairWithLitTwin(ImageOK, ImageOKEnabled);
  PairWithLitTwin(ImageStopRot, ImageStopRotFocus);

  KeyGrabber1 = new TKeyGrabber(this);
  KeyGrabber1->setObjectName("KeyGrabber1");
  KeyGrabber1->OnKeyDown = [this](QObject*, uint16_t& key, Qt::KeyboardModifiers) { FormKeyDown(key); };

  // werkwaehlenform is set before FormCreate.
  werkwaehlenform = this;
  FormCreate();

  // Done after FormCreate: without tool measuring the measure buttons are disabled, OK is enabled
  // and Stop is disabled. The collet control appears only when the main window's collet button
  // exists and is enabled. Its open or closed look follows ColletState: buttons in the classic
  // interface, pictures in the touch interface.
  if (!ToolMeasuringOn)
    for (QPushButton* b : MeasureButtons) b->setEnabled(false);
  ResetToolChangeSetup();
  OkBtn->setEnabled(true);
  StopBtn->setEnabled(false);
  const bool colletCommand = Quorvex && Quorvex->Spannzangebtn && Quorvex->Spannzangebtn->isEnabled();
  if (!TouchUiActive) {
    SpeedBtn1Enabled->setVisible(colletCommand && ColletState);
    SpeedBtn1->setVisible(colletCommand && !ColletState);
  } else if (colletCommand) {
    ShowInFront(ColletState ? ImageSpannZangeEnabled : ImageSpannZange);
  } else {
    ImageSpannZange->hide();
    ImageSpannZangeEnabled->hide();
  }
  ToolDialogOpen = 1;
  ProtocolLine("Tool select dialog");
}

// A dialog deleted without being closed still runs FormClose.
Twerkwaehlenform::~Twerkwaehlenform() {
  if (!closed_) FormClose();
  if (werkwaehlenform == this) werkwaehlenform = nullptr;
}

// Enforces at least 385 by 323. In the picture design the pictures take the place of stop, OK and
// collet, with stop starting greyed. The name rows show tools 1 to 10. The group titles depend on
// tool measuring, the tool changer and whether the controller is online.
void Twerkwaehlenform::FormCreate() {
  if (height() < 323) resize(width(), 323);
  if (width() < 385) resize(385, height());
  LoadTexte(this);
  if (ImageDesignOn) {
    for (TBoxImage* image : {ImageStopRot, ImageStopRotFocus}) image->setToolTip(Text(6, 191));
    for (TBoxImage* image : {ImageOK, ImageOKEnabled}) image->setToolTip(Text(7, 34));
    if (TouchUiActive)
      TouchLayout();
    else if (FormScalingOn)
      ScaleFormBySizeRule(this);
    StopBtn->hide();
    OkBtn->hide();
    SpeedBtn1->hide();
    ShowInFront(ImageStopDisabled);
    ShowInFront(ImageOK);
  } else if (FormScalingOn) {
    ScaleFormBySizeRule(this);
  }
  for (int k = 0; k < 10; ++k) NameLabels[k]->setText(QString::fromStdString(ToolName(k + 1)));
  GroupBox2->setTitle(ToolMeasuringOn ? Text(6, 59) : Text(4, 1));
  GroupBox4->setTitle(ToolChangerOn && !ControllerOffline ? Text(6, 56) : Text(6, 57));
}

// The height is cut to the bar's bottom: 294 + 69 = 363. The form is then scaled to the menu
// height, keeping its aspect: 385 by 363 into a height of 600 gives 385 * 600 / 363 = 636 wide.
// The graphic panel's geometry is saved so OkBtnClick can restore it. With a job loaded, the form
// goes to the menu's left and the graphic fills the rest to its right; otherwise the form is
// centred.
void Twerkwaehlenform::TouchLayout() {
  TFNewQuorvex* const t = FNewQuorvex;
  setWindowFlag(Qt::FramelessWindowHint, true);
  resize(width(), pLaserMenue->geometry().bottom() + 1);
  if (!t || !t->pMenueWindow) return;
  const QRect menu = t->pMenueWindow->geometry();
  if (height() > 0 && menu.height() > 0) {
    const int newWidth = static_cast<int>(static_cast<int64_t>(menu.height()) * width() / height());
    ScaleForm(this, true, newWidth, menu.height(), width(), height());
  }
  // A green graphic button means the saved height comes from pGrafik instead of the graphic panel.
  const bool graphicLit = t->pbGrafik && t->pbGrafik->palette().color(QPalette::Window) == QColor(Qt::green);
  QWidget* const graphic = t->pGrafiShow;
  SavedPanelHeight = graphicLit && t->pGrafik ? t->pGrafik->height() : (graphic ? graphic->height() : 0);
  if (graphic) {
    SavedPanelWidth = graphic->width();
    SavedPanelLeft = graphic->x();
    SavedPanelTop = graphic->y();
  }
  const QPoint origin = t->pMenueWindow->mapToGlobal(QPoint(0, 0));
  if (Quorvex && Quorvex->JobLoaded) {
    move(origin.x(), origin.y());
    t->PlaceGraphicPanel(true, menu.left() + width(), menu.width() - width(), menu.height());
  } else {
    move(origin.x() + (menu.width() - width()) / 2, origin.y());
  }
}

void Twerkwaehlenform::showEvent(QShowEvent* e) {
  FormShow();
  QDialog::showEvent(e);
}

// The page resets to 1 to 10 on every show. When 1-10 is already checked, setChecked would not
// toggle, so the page is drawn directly. Otherwise checking it runs rb1bis10Click. Without WERK30
// the radio buttons stay hidden.
void Twerkwaehlenform::FormShow() {
  PageOffset = 0;
  const bool thirty = ParamTable[P::WERK30].value != 0;
  for (QRadioButton* rb : {rb1bis10, rb11bis20, rb21bis30}) rb->setVisible(thirty);
  if (thirty) {
    if (rb1bis10->isChecked())
      ShowToolPage();
    else
      rb1bis10->setChecked(true);
  }
  SetHints();
}

void Twerkwaehlenform::SetHints() {
  OkBtn->setToolTip(Text(7, 34));
  BitBtn1->setToolTip(Text(7, 19));
  for (QPushButton* b : MeasureButtons) b->setToolTip(Text(7, 17));
  for (QPushButton* b : GrabButtons) b->setToolTip(Text(7, 18));
  SpeedBtn1->setToolTip(Text(7, 15));
}

void Twerkwaehlenform::rb1bis10Click() {
  PageOffset = 0;
  ShowToolPage();
}

void Twerkwaehlenform::rb11bis20Click() {
  PageOffset = 10;
  ShowToolPage();
}

void Twerkwaehlenform::rb21bis30Click() {
  PageOffset = 20;
  ShowToolPage();
}

// Worked example: offset 20, row 0 gives tool 21 on the buttons, number label and name.
void Twerkwaehlenform::ShowToolPage() {
  for (int k = 0; k < 10; ++k) {
    const int32_t tool = PageOffset + k + 1;
    const QString number = QString::number(tool);
    GrabButtons[k]->setText(number);
    MeasureButtons[k]->setText(number);
    NumberLabels[k]->setText(number);
    NameLabels[k]->setText(QString::fromStdString(ToolName(tool)));
  }
}

// Works only while idle or with a job loaded. When ColletState is set, own question 2 must be
// confirmed first. Command 30 then runs in the command state.
void Twerkwaehlenform::ColletClick() {
  const int32_t state = ZustandOp(REQUEST, 0);
  if (state != ZsIdle && state != ZsJobLoaded) return;
  if (ColletState) {
    ProtocolLine("Set molette output");
    if (AskOwnQuestion(this, 2) != QuestionOk) return;
  }
  CommandOp = 30;
  ZustandOp(PUSH, ZsCommand);
}

// k is the row, 1 to 10; the checks against the put-back and collet controls come after the row
// loop.
void Twerkwaehlenform::SpeedBtn1Click(QObject* sender) {
  int32_t k = 0;
  enum { Other, Select, Grab, Measure, PutBack, Collet } kind = Other;
  for (int i = 0; i < 10; ++i) {
    if (sender == NumberLabels[i]) kind = Select, k = i + 1;
    if (sender == GrabButtons[i]) kind = Grab, k = i + 1;
    if (sender == MeasureButtons[i]) kind = Measure, k = i + 1;
  }
  if (sender == BitBtn1) kind = PutBack;
  if (sender == SpeedBtn1 || sender == SpeedBtn1Enabled || sender == ImageSpannZange ||
      sender == ImageSpannZangeEnabled)
    kind = Collet;

  // Offline, only select and grab set a tool, PageOffset + k. Every other kind sets tool 0.
  if (ControllerOffline) {
    SetToolInUse(kind == Select || kind == Grab ? PageOffset + k : 0);
    return;
  }
  // A second request on top of a running change would send it to another pocket.
  if (OnStack(ZsToolChange)) {
    ProtocolLine("Tool select refused: tool change running");
    return;
  }
  // Collet requests skip the tool encoding below.
  if (kind == Collet) return ColletClick();

  // Encoding: select gives 1 to 30, measure 101 to 130, grab 301 to 330, put-back 0. Grab in row 3
  // on page 11 to 20 gives 313.
  int32_t p = 0;
  switch (kind) {
    case Select:
      p = PageOffset + k;
      ProtocolLine("Select Tool " + std::to_string(p));
      break;
    case Grab:
      p = 300 + PageOffset + k;
      ProtocolLine("Grab Tool " + std::to_string(p));
      break;
    case Measure:
      p = 100 + PageOffset + k;
      ProtocolLine("Meas. Tool " + std::to_string(p));
      break;
    case PutBack: ProtocolLine("Release Tool"); break;
    default: return;
  }
  // Only a plain selection clears WLDONE.
  if (p >= 1 && p <= 30) {
    ParamTable[P::WLDONE].value = 0;
    ProtocolLine("Tool meas. delete");
  }
  // Grab and put-back need the tool changer, measure needs tool measuring, and a selection never
  // counts as a machine request.
  const bool machineRequest =
      ((p >= 301 && p <= 330) || p == 0) ? ToolChangerOn != 0 : (p >= 101 && p <= 130 && ToolMeasuringOn);
  // Without a machine request, a grab still pushes the tool-change state. The number is then
  // reduced by repeated subtraction: a selection of 25 with 8 tools gives 17, 9, then 1. With
  // ToolCount 0 it stays as it is.
  if (!machineRequest) {
    if (p >= 301 && p <= 330) {
      ToolCommand = p + 300;
      ZustandOp(PUSH, ZsToolChange);
    }
    while (p > ToolCount && ToolCount > 0) p -= ToolCount;
    SetToolInUse(p);
    return;
  }
  // An open guard shows error 12 and nothing is pushed.
  if (GuardOpen) {
    ShowError(12);
    return;
  }
  // Measuring without a changer sets the measured tool in use first: 113 becomes 13, reduced by
  // ToolCount the same way.
  if (!ToolChangerOn) {
    int32_t tool = p - 100;
    while (tool > ToolCount && ToolCount > 0) tool -= ToolCount;
    SetToolInUse(tool);
  }
  // Put-back is sent as command 1.
  ToolCommand = p == 0 ? 1 : p;
  if (RehomingPossible) SoftLimitsActive = ParamTable[P::MBC].value;
  // Homed: only the tool change is pushed. With homing available, own question 3 decides. OK
  // pushes the tool change and then homing on top. No pushes command 1 with soft limits off and no
  // tool change. Any other answer does nothing. Without reference switches, soft limits go off and
  // command 1 is pushed over the tool change.
  if (MachineHomed) {
    ZustandOp(PUSH, ZsToolChange);
  } else if (HomingAvailable) {
    const int32_t answer = AskOwnQuestion(this, 3);
    if (answer == QuestionOk) {
      ZustandOp(PUSH, ZsToolChange);
      ZustandOp(PUSH, ZsHoming);
    } else if (answer == QuestionNo) {
      ProtocolLine("Reject reference move");
      if (!RehomingPossible && ParamTable[P::MBC].value && Quorvex) Quorvex->WarnUnreferenced();
      SoftLimitsActive = 0;
      CommandOp = 1;
      ZustandOp(PUSH, ZsCommand);
    }
  } else {
    ProtocolLine("No reference switches");
    SoftLimitsActive = 0;
    ZustandOp(PUSH, ZsToolChange);
    CommandOp = 1;
    ZustandOp(PUSH, ZsCommand);
  }
}

void Twerkwaehlenform::StopBtnClick() { StopToolChange(); }

// In the touch interface the graphic panel goes back before closing. With the main menu button
// green it fills the menu window less the positions panel; otherwise it takes the geometry
// TouchLayout saved, if there is one.
void Twerkwaehlenform::OkBtnClick() {
  GuardTick = Tick;
  if (Quorvex) Quorvex->DialogGuard = 1;
  if (TouchUiActive && FNewQuorvex) {
    TFNewQuorvex* const t = FNewQuorvex;
    const bool menuLit = t->pbMainMenue && t->pbMainMenue->palette().color(QPalette::Window) == QColor(Qt::green);
    if (menuLit && t->pMenueWindow) {
      const int positions = t->pMenuePositions ? t->pMenuePositions->height() : 0;
      t->PlaceGraphicPanel(true, t->pMenueWindow->x(), t->pMenueWindow->width(), t->pMenueWindow->height() - positions);
    } else if (SavedPanelWidth > 0) {
      t->PlaceGraphicPanel(true, SavedPanelLeft, SavedPanelWidth, SavedPanelHeight);
    }
  }
  done(QDialog::Accepted);
}

// closed_ is set first, so the destructor, done and closeEvent do not run this twice. Modified
// parameters in special mode 2 queue command 25.
void Twerkwaehlenform::FormClose() {
  closed_ = true;
  ToolDialogOpen = 0;
  if (ParamsModified && SpecialParamsMode == 2) {
    CommandOp = 25;
    ZustandOp(PUSH, ZsCommand);
  }
  ProtocolLine("Tool select dialog end");
}

void Twerkwaehlenform::done(int r) {
  if (!closed_) FormClose();
  QDialog::done(r);
}

void Twerkwaehlenform::closeEvent(QCloseEvent* e) {
  if (!closed_) FormClose();
  QDialog::closeEvent(e);
}

// Only Esc and F1 are taken here; every other key, Enter included, goes to the dialog's own
// handling.
void Twerkwaehlenform::keyPressEvent(QKeyEvent* e) {
  const int key = VirtualKeyFromQtKey(e->key(), e->modifiers() & Qt::KeypadModifier);
  if (key == 27 || key == 112) {
    FormKeyDown(static_cast<uint16_t>(key));
    return;
  }
  QDialog::keyPressEvent(e);
}

// Esc stops the machine while the axes move and otherwise acts as OK. F1 opens the PDF named after
// the form tag.
void Twerkwaehlenform::FormKeyDown(uint16_t key) {
  if (key == 27) {
    if (AxesMoving)
      StopBtnClick();
    else
      OkBtnClick();
  } else if (key == 112) {
    const std::string manual = Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string();
    OpenHelpOrAsk(PdfDir + std::to_string(kFormTag) + ".pdf", manual, this);
  }
}
