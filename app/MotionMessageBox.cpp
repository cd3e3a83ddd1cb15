/*
 * Builds and runs TFahrMeldung, a fixed-size box with two text lines, a progress bar, picture
 * buttons in normal and twin pairs, two classic buttons and two timers. The constructor lays out
 * the controls, mostly hidden, and wires their clicks. FormCreate then loads the texts, scales the
 * box and starts the SetInvisible timer, whose tick either hides the box or lets a box made in the
 * macro state show itself. Stop clicks, Esc and the keypad stop keys act through the program state
 * stack: StopByState and ShortStop pick the stop for CurrentZustand, and a macro hands on to the
 * state below it.
 */
#include "app/MotionMessageBox.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <string>

#include "app/BoxImage.h"
#include "app/HelpDocument.h"
#include "app/ErrorDisplay.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramCursor.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "app/QuestionBox.h"
#include "components/FormTimer.h"
#include "core/host/CoreFileTransfer.h"
#include "core/host/Protocol.h"
#include "platform/ProgramPaths.h"
#include "manual/LeftManuell.h"
#include "manual/ManualMove.h"
#include "operations/CommandSequencer.h"
#include "operations/Homing.h"
#include "operations/Macro.h"
#include "operations/PosMove.h"
#include "operations/ToolChange.h"
#include "platform/VirtualKeys.h"
#include "preview/cam/CamModel.h"
#include "run/JobRun.h"
#include "run/RunControl.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"

TFahrMeldung* FahrMeldung = nullptr;
TFahrMeldung* FahrMeldung1 = nullptr;
TFahrMeldung* FahrMeldung2 = nullptr;
TFahrMeldung* Meldung = nullptr;
TFahrMeldung* MakroMeldung = nullptr;

void EndFahrMeldungWithOk() {
  if (!FahrMeldung) return;
  // done(1) gives the same result as the OK pictures before the box is deleted; the pointer is
  // cleared so no caller keeps using it.
  FahrMeldung->done(1);
  delete FahrMeldung;
  FahrMeldung = nullptr;
}

namespace {

bool Shown(const QWidget* w) { return !w->isHidden(); }

TBoxImage* Picture(QWidget* owner, const char* name, int left, int top, int size, QStyle::StandardPixmap pixmap) {
  // Each picture starts hidden; the box's users choose which ones show.
  auto* p = new TBoxImage(owner, name, left, top, size, pixmap);
  p->hide();
  return p;
}

QPushButton* ClassicButton(QWidget* owner, const char* name, const char* text) {
  auto* b = new QPushButton(QString::fromLatin1(text), owner);
  b->setObjectName(name);
  b->setProperty("VclClass", QStringLiteral("TBitBtn"));
  // Both classic buttons get this one geometry, so BitBtn1 and BitBtn2 sit on the same spot.
  b->setGeometry(362, 103, 97, 30);
  // With auto-default off, a focused button does not become the dialog's Enter button, so Enter is
  // left to FormKeyDown.
  b->setAutoDefault(false);
  return b;
}

// The stop of state 12 hands on to the activity below the macro.
void StopMacroByStateBelow() {
  // The state reported by REQLAST picks the stop; any other state only cancels the macro.
  switch (ZustandOp(REQLAST, 0)) {
    case ZsToolChange:
      ProtocolLine("StopButton Werkzeugwechsel und Makro");
      StopToolChange();
      break;
    case ZsHoming:
      ProtocolLine("StopButton REFERENZFAHRT und Makro");
      StopHoming();
      break;
    case ZsJobRun:
      ProtocolLine("StopButton PLOTTEN und Makro");
      CancelJob();
      break;
    default: CancelMacro(); break;
  }
}

void StopByState() {
  switch (CurrentZustand) {
    case ZsIdle:
    case ZsJobLoaded:
      // In idle or with a job loaded, only the side panel's states 306 to 309 have a move to stop;
      // in any other panel state Stop does nothing.
      if (LeftManuellClass && LeftManuellClass->GetState() >= 306 && LeftManuellClass->GetState() <= 309) {
        ProtocolLine("StopButton Sidepanel Gez.Fahren");
        LeftManuellClass->StopManBtn();
      }
      break;
    case ZsHoming: StopHoming(); break;
    case ZsManual:
      ProtocolLine("StopButton Manuell Fahren Dialog");
      StopManBtn();
      break;
    case ZsPosMove: AbortPosMove(); break;
    case ZsMacro: StopMacroByStateBelow(); break;
    case ZsToolChange: StopToolChange(); break;
    // In the question state Stop only sets CamCancelled and stops no motion itself.
    case ZsQuestion: CamCancelled = 1; break;
    case ZsCoreUpload:
    case ZsCoreDownload: CancelCoreFileTransfer(); break;
    default: break;
  }
}

}  // namespace

TFahrMeldung::TFahrMeldung(QWidget* owner) : TBoxForm(owner) {
  setObjectName("FahrMeldung");
  setProperty("Tag", 50004);
  // The title bar has no system buttons and the box stays above other windows, so it ends through
  // done().
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  resize(451, 141);

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setProperty("Tag", 60000);
  Label1->setGeometry(19, 24, 398, 25);
  Label1->setAlignment(Qt::AlignCenter);
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(8, 56, 425, 25);
  Label2->setAlignment(Qt::AlignCenter);
  Label2->hide();
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setGeometry(66, 55, 317, 17);
  ProgressBar1->hide();
  Image1 = Picture(this, "Image1", 104, 93, 37, QStyle::SP_MessageBoxInformation);
  // ImageStop and ImageStopRot share one spot and are joined below by PairWithLitTwin.
  ImageStop = Picture(this, "ImageStop", 175, 60, 70, QStyle::SP_BrowserStop);
  ImageStopRot = Picture(this, "ImageStopRot", 175, 60, 70, QStyle::SP_MessageBoxCritical);
  ImageOK = Picture(this, "ImageOK", 200, 92, 40, QStyle::SP_DialogOkButton);
  ImageOKEnabled = Picture(this, "ImageOKEnabled", 200, 92, 40, QStyle::SP_DialogApplyButton);
  ImageAbbruch = Picture(this, "ImageAbbruch", 148, 92, 40, QStyle::SP_DialogCancelButton);
  ImageAbbruchEnabled = Picture(this, "ImageAbbruchEnabled", 148, 92, 40, QStyle::SP_DialogCloseButton);
  ManuellBtn = Picture(this, "ManuellBtn", 276, 96, 35, QStyle::SP_ArrowUp);
  ManuellBtnEnabled = Picture(this, "ManuellBtnEnabled", 276, 96, 35, QStyle::SP_ArrowRight);
  spannzangebtn = Picture(this, "spannzangebtn", 321, 96, 35, QStyle::SP_DriveHDIcon);
  spannzangebtnEnabled = Picture(this, "spannzangebtnEnabled", 321, 96, 35, QStyle::SP_DriveCDIcon);
  BitBtn1 = ClassicButton(this, "BitBtn1", "Stop");
  BitBtn2 = ClassicButton(this, "BitBtn2", "OK");
  BitBtn2->setProperty("Tag", 30001);
  BitBtn2->hide();
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setProperty("VclClass", QStringLiteral("TPanel"));
  // Panel1 is a 5-pixel strip at the right edge that takes strong focus; FormCreate and FormClick
  // park the focus there, away from the buttons.
  Panel1->setGeometry(444, 92, 5, 41);
  Panel1->setFrameShape(QFrame::NoFrame);
  Panel1->setFocusPolicy(Qt::StrongFocus);
  // The cancel symbol only shows; it takes no clicks.
  ImageAbbruch->setAttribute(Qt::WA_TransparentForMouseEvents);
  ImageAbbruchEnabled->setAttribute(Qt::WA_TransparentForMouseEvents);

  // Both stop pictures and the classic Stop button run the same StopButtonClick.
  for (TBoxImage* p : {ImageStop, ImageStopRot})
    connect(p, &TBoxImage::clicked, this, &TFahrMeldung::StopButtonClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TFahrMeldung::StopButtonClick);
  for (TBoxImage* p : {ImageOK, ImageOKEnabled}) connect(p, &TBoxImage::clicked, this, &TFahrMeldung::ImageOKClick);
  connect(BitBtn2, &QPushButton::clicked, this, &TFahrMeldung::BitBtn2Click);
  for (TBoxImage* p : {ManuellBtn, ManuellBtnEnabled})
    connect(p, &TBoxImage::clicked, this, &TFahrMeldung::ManuellBtnClick);
  for (TBoxImage* p : {spannzangebtn, spannzangebtnEnabled})
    connect(p, &TBoxImage::clicked, this, &TFahrMeldung::spannzangebtnClick);
  // Only these three pairs are joined; the clamp pair is swapped by its own click, and the cancel
  // pair takes no clicks at all.
  const std::pair<TBoxImage*, TBoxImage*> hover[] = {
      {ImageStop, ImageStopRot}, {ImageOK, ImageOKEnabled}, {ManuellBtn, ManuellBtnEnabled}};
  for (const auto& [normal, twin] : hover) PairWithLitTwin(normal, twin);

  // With a 1 ms interval SetInvisible fires once control returns to the event loop, after
  // FormCreate is done; its handler stops it on the first tick.
  SetInvisible = NewFormTimer(this, 1, &TFahrMeldung::SetInvisibleTimer);
  // Ms100Timer polls the ErrorQuit registry value every 100 ms.
  Ms100Timer = NewFormTimer(this, 100, &TFahrMeldung::Ms100TimerTimer);

  // BoxFormExists is set before FormCreate runs and is cleared again by FormClose.
  BoxFormExists = 1;
  FormCreate();
}

TFahrMeldung::~TFahrMeldung() = default;

void TFahrMeldung::FormCreate() {
  if (Quorvex) Quorvex->CursorZone = 1;
  UseProgramArrowCursor(this);
  // The size is raised to at least 442 x 141 before the texts load and before any scaling.
  resize(std::max(width(), 442), std::max(height(), 141));
  LoadTexte(this);
  ShowTextIdHints(this);
  // In the scaled layout the stop picture replaces the classic Stop button and the info picture is
  // hidden; the tooltips come from language sections 6 and 7.
  if (FormScalingOn) {
    auto hint = [](QWidget* w, int32_t section, int32_t id) {
      w->setToolTip(QString::fromStdString(GetText(section, id)));
    };
    hint(spannzangebtnEnabled, 6, 205);
    hint(spannzangebtn, 6, 204);
    hint(ManuellBtn, 7, 4);
    hint(ManuellBtnEnabled, 7, 4);
    hint(ImageStop, 6, 191);
    hint(ImageStopRot, 6, 191);
    ScaleBoxForm(this);
    BitBtn1->hide();
    ImageStop->show();
    Image1->hide();
  }
  if (TouchUiActive) {
    const QSize screen = PrimaryScreenSize();
    // Touch mode centres the box on the primary screen.
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
  }
  Panel1->setFocus();
  // The timer starts last, so its tick sees the finished box.
  SetInvisible->start();
}

void TFahrMeldung::StopButtonClick() {
  ProtocolLine("Meldungsbox : Stop-Button");
  // StopByState acts on the state current at the click; the box then closes with result 1 whatever
  // the state was.
  StopByState();
  done(1);
}

void TFahrMeldung::ImageOKClick() {
  // OK stamps GuardTick with the current Tick before closing.
  GuardTick = Tick;
  done(1);
}

void TFahrMeldung::BitBtn2Click() {
  GuardTick = Tick;
  // Unlike the OK pictures, BitBtn2 also raises the main window's DialogGuard.
  if (Quorvex) Quorvex->DialogGuard = 1;
  done(1);
}

// Pushes the manual state while the box stays open.
void TFahrMeldung::ManuellBtnClick() { ZustandOp(PUSH, ZsManual); }

void TFahrMeldung::spannzangebtnClick() {
  // The two clamp pictures swap on each click: if the plain one was shown, the other one shows
  // now, and the reverse. Then command 30 is queued by pushing the command state.
  const bool closedShown = Shown(spannzangebtn);
  spannzangebtn->setVisible(!closedShown);
  spannzangebtnEnabled->setVisible(closedShown);
  CommandOp = 30;
  ZustandOp(PUSH, ZsCommand);
}

void TFahrMeldung::FormClick() { Panel1->setFocus(); }

void TFahrMeldung::mousePressEvent(QMouseEvent* e) {
  FormClick();
  TBoxForm::mousePressEvent(e);
}

void TFahrMeldung::showEvent(QShowEvent* e) {
  TBoxForm::showEvent(e);
  if (Shown(Label1)) {
    Label1->repaint();
    Label1->raise();
  }
}

void TFahrMeldung::FormClose() { BoxFormExists = 0; }

void TFahrMeldung::FormMouseMove() {
  if (Quorvex) Quorvex->CursorZone = 1;
  UseProgramArrowCursor(this);
}

void TFahrMeldung::Ms100TimerTimer() {
  int32_t quit = 0;
  // A failed read or a value of 0 or below leaves the timer running for the next tick. A positive
  // value stops the polling and writes 0 back, so the quit acts once, then closes the error box.
  if (!RegReadValue(RegValueId::ErrorQuit, &quit, nullptr, nullptr, 0) || quit <= 0) return;
  Ms100Timer->stop();
  RegWriteValue(RegValueId::ErrorQuit, 0, 0, nullptr);
  CloseErrorMessage();
  Meldung = nullptr;
}

void TFahrMeldung::SetInvisibleTimer() {
  SetInvisible->stop();
  // With NoMessageWindow set the box hides. Otherwise it runs itself modally only in the macro
  // state and only while no modal form is showing.
  if (NoMessageWindow) {
    HideInvisibly();
  } else if (CurrentZustand == ZsMacro && !ShowingModal()) {
    // A box that a macro step created shows itself.
    RunModal();
  }
}

void TFahrMeldung::OpenErrorHelp() {
  const std::string pdf = PdfDir + "50000.pdf";
  const std::string manual = ExeDir + "Quorvex.pdf";
  // The viewer comes up over the box.
  if (FileExists(pdf) || FileExists(manual)) lower();
  OpenHelpOrAsk(pdf, manual, this);
}

void TFahrMeldung::ShortStop() {
  switch (CurrentZustand) {
    case ZsHoming: StopHoming(); break;
    case ZsPosMove: AbortPosMove(); break;
    case ZsMacro:
      if (ZustandOp(REQLAST, 0) == ZsToolChange) {
        ProtocolLine("StopButton Werkzeugwechsel und Makro");
        StopToolChange();
      } else {
        StopHoming();  // with no homing run it only cancels the macro
      }
      break;
    case ZsToolChange: StopToolChange(); break;
    default: break;
  }
}

bool TFahrMeldung::FormKeyDown(int key) {
  // Key 0 is left unhandled.
  if (key == 0) return false;
  // F1 opens the error help only in the error-message state, and the key still goes through the
  // checks below.
  if (key == VK_F1 && CurrentZustand == ZsErrorMessage) OpenErrorHelp();
  // Esc stops the current activity but does not return, so while an OK picture shows, the same Esc
  // also confirms below.
  if (key == VK_ESCAPE) {
    switch (CurrentZustand) {
      case ZsHoming: StopHoming(); break;
      case ZsPosMove: AbortPosMove(); break;
      case ZsMacro: StopMacroByStateBelow(); break;
      case ZsToolChange: StopToolChange(); break;
      default: break;
    }
  }
  // While an OK picture shows, Enter, O and Esc confirm through ImageOKClick.
  if ((Shown(ImageOK) || Shown(ImageOKEnabled)) && (key == VK_RETURN || key == 'O' || key == VK_ESCAPE)) {
    ImageOKClick();
    return true;
  }
  const int32_t keypad = ParamTable[P::USBKEYPAD].value;
  // Keypad settings 3 to 5 use the key in KeyCodeTable entry 124 as the short stop and F3 during a
  // job run as OK, and Enter falls through. With any other setting Enter is the short stop and
  // returns here, so only Esc can reach the Stop button below.
  if (keypad >= 3 && keypad <= 5) {
    if (key == KeyCodeTable[124]) {
      ShortStop();
      return true;
    }
    if (key == VK_F1 + 2 && CurrentZustand == ZsJobRun) {
      ImageOKClick();
      return true;
    }
  } else if (key == VK_RETURN) {
    ShortStop();
    return true;
  }
  // An unused Enter or Esc goes to the classic Stop button, the box's default and cancel
  // button, while it is shown.
  if (Shown(BitBtn1) && (key == VK_RETURN || key == VK_ESCAPE)) {
    StopButtonClick();
    return true;
  }
  return false;
}
