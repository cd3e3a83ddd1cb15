/*
 * Builds and runs the modal question box. Ask looks the question kind up in a table and sets the
 * labels, answer pictures, protocol line and position. The box then runs modally until a picture,
 * a key or a remote ErrorQuit value calls one of the three click handlers, which end it with a
 * QuestionResult. Ask pushes program state 14 and FormClose pops it, paired through
 * PushedQuestionState. With "-nomw" the box hides itself after showing and polls ErrorQuit on its
 * own timer.
 */
#include "app/QuestionBox.h"

#include "app/HelpDocument.h"

#include <QFont>
#include <QStringList>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <string>

#include "app/BoxImage.h"
#include "app/DocumentOpen.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramCursor.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "components/FormTimer.h"
#include "core/host/Protocol.h"
#include "platform/ProgramPaths.h"
#include "platform/VirtualKeys.h"
#include "settings/KeyFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

TFrage* Frage = nullptr;
// Set by the constructor and cleared by FormClose, not by the destructor.
uint8_t BoxFormExists = 0;

namespace {

// What a question kind puts into the box. A section of 0 leaves that line to the caller (or
// empty); caption 4 is text (5,4), otherwise the form's own (5,0).
struct KindRow {
  int32_t kind;
  bool caption54;
  int32_t questionSection, questionId;
  int32_t secondSection, secondId;
  // Untouched leaves Label2 as visible or hidden as the form or an earlier kind left it.
  enum Second { Untouched, Shown, Hidden } second;
  // Which answer pictures show; kind 3 can still lose No when FORCEHOM is set.
  bool ok, no, cancel;
};

constexpr KindRow::Second U = KindRow::Untouched, S = KindRow::Shown, H = KindRow::Hidden;

// Fields in the struct's order; e.g. kind 11 shows text (6,108) over (6,109), with OK and Cancel
// but no No.
constexpr KindRow kKinds[] = {
    {1, false, 6, 46, 0, 0, U, true, true, false},    {2, false, 6, 61, 0, 0, U, true, true, false},
    {3, false, 6, 20, 0, 0, U, true, true, false},    {4, false, 6, 101, 0, 0, U, true, true, false},
    {5, false, 6, 132, 0, 0, U, true, true, false},   {6, false, 6, 68, 0, 0, U, true, true, false},
    {7, false, 6, 69, 0, 0, U, true, true, false},    {8, false, 6, 128, 0, 0, U, true, true, false},
    {9, false, 6, 46, 0, 0, U, true, true, false},    {10, false, 0, 0, 6, 72, U, true, true, false},
    {11, false, 6, 108, 6, 109, U, true, false, true}, {12, false, 6, 119, 0, 0, U, true, true, false},
    {13, false, 6, 24, 0, 0, U, true, true, false},   {14, false, 6, 123, 0, 0, U, true, false, false},
    {15, false, 6, 163, 6, 164, U, true, false, false}, {16, false, 7, 42, 7, 43, U, true, false, false},
    {17, false, 7, 44, 0, 0, U, true, false, false},  {18, false, 4, 403, 0, 0, U, true, true, false},
    {19, false, 4, 404, 0, 0, U, true, false, false}, {20, true, 4, 411, 0, 0, U, true, false, false},
    {21, true, 6, 168, 0, 0, U, true, false, false},  {22, true, 4, 424, 0, 0, U, true, true, false},
    {23, true, 6, 169, 0, 0, U, true, true, false},   {25, true, 0, 0, 0, 0, U, true, false, true},
    {26, true, 4, 447, 4, 448, U, true, true, false}, {27, true, 6, 174, 0, 0, U, true, false, false},
    {28, true, 4, 458, 0, 0, U, true, false, false},  {29, true, 6, 181, 6, 182, S, true, false, false},
    {32, true, 6, 212, 6, 213, S, true, false, false}, {33, true, 6, 256, 0, 0, H, true, true, false},
    {34, true, 6, 257, 0, 0, H, true, true, false},   {35, true, 2, 103, 2, 104, S, true, false, false},
    {36, true, 6, 260, 0, 0, S, true, false, false},  {37, true, 6, 267, 0, 0, U, true, false, false},
    {38, false, 6, 270, 0, 0, U, true, true, false},
};

// Linear search that returns the first match, or null for any kind without a row.
const KindRow* FindKind(int32_t kind) {
  for (const KindRow& row : kKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

QString Text(int32_t section, int32_t id) { return QString::fromStdString(GetText(section, id)); }
// Formats a text id for the protocol, e.g. section 6 and id 46 as "6,46".
QString Pair(int32_t section, int32_t id) { return QStringLiteral("%1,%2").arg(section).arg(id); }

void SetPointSize(QLabel* label, int size) {
  QFont f = label->font();
  f.setPointSize(size);
  label->setFont(f);
}

// Tests the widget's own hidden flag, so it gives the right answer before the box is on screen,
// unlike isVisible.
bool Shown(const QWidget* w) { return !w->isHidden(); }

// A bold line centred across the box at the given top, 466 wide and 25 high.
QLabel* MakeLine(QWidget* owner, const char* name, int top) {
  auto* l = new QLabel(owner);
  l->setObjectName(name);
  l->setGeometry(0, top, 466, 25);
  l->setAlignment(Qt::AlignCenter);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// The button is created hidden with its tag, and autoDefault is off so focus never makes it the
// default button.
QPushButton* MakeClassicButton(QWidget* owner, const char* name, int tag) {
  auto* b = new QPushButton(owner);
  b->setObjectName(name);
  b->setProperty("Tag", tag);
  b->setProperty("VclClass", QStringLiteral("TBitBtn"));
  b->setAutoDefault(false);
  b->hide();
  return b;
}

}  // namespace

TFrage::TFrage(QWidget* owner) : TBoxForm(owner) {
  setObjectName("Frage");
  setProperty("Tag", 50000);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  QFont f = font();
  f.setFamily(QStringLiteral("Arial"));
  setFont(f);
  resize(470, 141);

  LFrage = MakeLine(this, "LFrage", 26);
  Label2 = MakeLine(this, "Label2", 58);
  // Each answer has two pictures at the same spot: the normal one and a twin shown as its
  // highlighted form. At start only the normal OK and No pictures show.
  ImageOK = new TBoxImage(this, "ImageOK", 147, 92, 40, QStyle::SP_DialogOkButton);
  ImageOKEnabled = new TBoxImage(this, "ImageOKEnabled", 147, 92, 40, QStyle::SP_DialogApplyButton);
  ImageNo = new TBoxImage(this, "ImageNo", 209, 92, 40, QStyle::SP_DialogNoButton);
  ImageNoEnabled = new TBoxImage(this, "ImageNoEnabled", 209, 92, 40, QStyle::SP_DialogDiscardButton);
  ImageCancel = new TBoxImage(this, "ImageCancel", 271, 92, 40, QStyle::SP_DialogCancelButton);
  ImageCancelEnabled = new TBoxImage(this, "ImageCancelEnabled", 271, 92, 40, QStyle::SP_DialogCloseButton);
  ImageOKEnabled->hide();
  ImageNoEnabled->hide();
  ImageCancel->hide();
  ImageCancelEnabled->hide();
  B1Frage = MakeClassicButton(this, "B1Frage", 30000);
  B2Frage = MakeClassicButton(this, "B2Frage", 30002);
  B3Frage = MakeClassicButton(this, "B3Frage", 30003);

  // The answer pictures: a click answers; the mouse over one shows its highlighted twin.
  struct Answer {
    TBoxImage *normal, *twin;
    void (TFrage::*click)();
  } const answers[] = {{ImageOK, ImageOKEnabled, &TFrage::B1FrageClick},
                       {ImageNo, ImageNoEnabled, &TFrage::B2FrageClick},
                       {ImageCancel, ImageCancelEnabled, &TFrage::B3FrageClick}};
  // Both pictures of an answer are wired to the same handler, so it does not matter which one of
  // the pair is showing.
  for (const Answer& a : answers) {
    for (TBoxImage* picture : {a.normal, a.twin}) {
      connect(picture, &TBoxImage::clicked, this, a.click);
      picture->SetTakesFocus(true);
    }
    PairWithLitTwin(a.normal, a.twin);
  }
  connect(B1Frage, &QPushButton::clicked, this, &TFrage::B1FrageClick);
  connect(B2Frage, &QPushButton::clicked, this, &TFrage::B2FrageClick);
  connect(B3Frage, &QPushButton::clicked, this, &TFrage::B3FrageClick);

  // SetInvisible drives the "-nomw" hiding after the box shows, and RemoteTimer the ErrorQuit
  // polling that follows it.
  SetInvisible = NewFormTimer(this, 1, &TFrage::SetInvisibleTimer);
  RemoteTimer = NewFormTimer(this, 100, &TFrage::RemoteTimerTimer);

  DetailTextId.clear();
  BoxFormExists = 1;
  // FormCreate: a client area of at least 442 × 141.
  resize(std::max(width(), 442), std::max(height(), 141));
}

TFrage::~TFrage() = default;

bool TFrage::OffersOk() const { return Shown(ImageOK) || Shown(ImageOKEnabled); }
bool TFrage::OffersNo() const { return Shown(ImageNo) || Shown(ImageNoEnabled); }
bool TFrage::OffersCancel() const { return Shown(ImageCancel) || Shown(ImageCancelEnabled); }

// Fills the box for one kind and rewrites protocol as the text ids joined by " + ", then " - " and
// the question line. E.g. kind 11 gives "6,108 + 6,109 - " followed by the text of (6,108). A kind
// without a row leaves protocol as the caller set it.
void TFrage::ApplyKind(int32_t kind, QString& protocol) {
  const KindRow* row = FindKind(kind);
  if (!row) return;  // a kind outside the table keeps the form's design
  QStringList pairs;
  if (row->caption54) setWindowTitle(Text(5, 4));
  if (row->questionSection != 0) {
    LFrage->setText(Text(row->questionSection, row->questionId));
    pairs << Pair(row->questionSection, row->questionId);
  }
  if (row->secondSection != 0) {
    Label2->setText(Text(row->secondSection, row->secondId));
    pairs << Pair(row->secondSection, row->secondId);
  }
  if (row->second == KindRow::Shown) Label2->show();
  if (row->second == KindRow::Hidden) Label2->hide();
  bool no = row->no;
  // With FORCEHOM set, kind 3 offers no No answer.
  if (kind == 3 && ParamTable[P::FORCEHOM].value) no = false;
  ImageOK->setVisible(row->ok);
  // Both twins are hidden here; Ask then swaps OK for its twin.
  ImageOKEnabled->hide();
  ImageNo->setVisible(no);
  ImageNoEnabled->hide();
  ImageCancel->setVisible(row->cancel);
  ImageCancelEnabled->hide();

  // Read after the table's texts are set, so kinds 10 and 25, which have no question section, log
  // the line their caller put in.
  QString questionText = LFrage->text();
  switch (kind) {
    // The caller's detail text id stands in for the table's, which kind 25 lacks.
    case 25: pairs = {Pair(3, 23), DetailTextId}; break;
    case 27: pairs.clear(); break;
    case 36:
      Label2->setText(Quorvex ? Quorvex->InfoText : QString());
      SetPointSize(Label2, 10);
      // Kind 36 shows the main window's info text at a smaller size in the second line and logs it
      // instead of the question.
      questionText = Label2->text();
      break;
    default: break;
  }
  protocol = pairs.join(QStringLiteral(" + ")) + QStringLiteral(" - ") + questionText;
}

int32_t TFrage::Ask(int32_t kind) {
  // Cleared first so that RemoteTimer does not take an answer left over from an earlier box.
  RegWriteValue(RegValueId::ErrorQuit, 0, 0, nullptr);
  // A question asked over an open one pushes nothing, and kind 28 never pushes;
  // PushedQuestionState lets FormClose pop only what this Ask pushed.
  if (CurrentZustand != ZsQuestion && kind != 28) {
    PushedQuestionState = 1;
    ZustandOp(PUSH, ZsQuestion);
  }
  UseProgramArrowCursor(this);
  // Form texts load before ApplyKind, which then overwrites the lines the kind sets.
  LoadTexte(this);
  SetPointSize(LFrage, 12);
  SetPointSize(Label2, 12);
  Kind = kind;
  // Kept as the protocol line only when the kind has no table row.
  QString protocol = QStringLiteral(" - ") + LFrage->text();
  ApplyKind(kind, protocol);
  // OK, when offered, starts on its highlighted twin.
  if (Shown(ImageOK)) {
    ImageOK->hide();
    ImageOKEnabled->show();
  }
  ProtocolLine(protocol.toStdString());
  // Arranged only after ApplyKind and the swap, because the layout reads which pictures show.
  ArrangeAnswerImages();
  // Scaled before placing, so the centring uses the final size.
  ScaleBoxForm(this);
  PlaceBox(kind);
  // Kind 28 pushes no question state, so nothing could answer it from outside while "-nomw"
  // hides it: it takes its only answer, OK, at once.
  if (kind == 28 && NoMessageWindow) {
    done(QuestionOk);
    return QuestionOk;
  }
  return RunModal();
}

// Centres the shown answers: two of them sit at 180 and 240, and a single one at 210. All three,
// or none, keep the design spots 147, 209 and 271. OK is read from its twin because Ask has
// swapped the twin in.
void TFrage::ArrangeAnswerImages() {
  B1Frage->hide();
  B2Frage->hide();
  B3Frage->hide();
  const bool ok = Shown(ImageOKEnabled), no = Shown(ImageNo), cancel = Shown(ImageCancel);
  auto place = [](TBoxImage* a, TBoxImage* b, int left) {
    a->move(left, a->y());
    b->move(left, b->y());
  };
  if (ok && no && !cancel) {
    place(ImageOK, ImageOKEnabled, 180);
    place(ImageNo, ImageNoEnabled, 240);
  } else if (ok && !no && !cancel) {
    place(ImageOK, ImageOKEnabled, 210);
  } else if (!ok && no && cancel) {
    place(ImageNo, ImageNoEnabled, 180);
    place(ImageCancel, ImageCancelEnabled, 240);
  } else if (!ok && no != cancel) {
    if (no) place(ImageNo, ImageNoEnabled, 210);
    if (cancel) place(ImageCancel, ImageCancelEnabled, 210);
  }
}

// Centres the box at its current size. While the side panel is open it goes over that panel for
// kinds 3, 35 and 20. Otherwise it goes over the monitor in the touch UI, else over the main
// window's frame. With none of these the box stays where it is.
void TFrage::PlaceBox(int32_t kind) {
  const int w = width(), h = height();
  if (TouchUiActive && (kind == 3 || kind == 35 || kind == 20) && TouchSidePanelOpen && FNewQuorvex) {
    const QWidget* panel = FNewQuorvex->svManuell;
    const int opened = panel->property("OpenedWidth").toInt();
    // Uses the panel's opened width, not its current one; e.g. a panel at x 100 with an opened
    // width of 400 and a 470-wide box gives x 100 + 200 - 235 = 65.
    move(panel->x() + opened / 2 - w / 2, panel->y() + panel->height() / 2 - h / 2);
  } else if (TouchUiActive || ExitFromTouch) {
    // Vertically the monitor is taken to start at 0.
    move(MonitorLeft + MonitorWidth / 2 - w / 2, MonitorHeight / 2 - h / 2);
  } else if (Quorvex) {
    const QRect main = Quorvex->frameGeometry();
    move(main.x() + (main.width() - w) / 2, main.y() + (main.height() - h) / 2);
  }
}

void TFrage::RemoteAnswer(int32_t value) {
  if (CurrentZustand != ZsQuestion) return;
  // The answers follow the pictures the box shows (its classic buttons are never shown).
  switch (value) {
    case 1:
      if (OffersOk()) B1FrageClick();
      break;
    case 2:
      if (OffersNo()) B2FrageClick();
      break;
    case 3:
      if (OffersCancel()) B3FrageClick();
      break;
    default: B1FrageClick(); break;
  }
}

namespace {
// Records the click's tick and sets the main window's DialogGuard before the box ends.
void ClickGuard() {
  GuardTick = Tick;
  if (Quorvex) Quorvex->DialogGuard = 1;
}
}  // namespace

void TFrage::B1FrageClick() {
  ClickGuard();
  done(QuestionOk);
}

void TFrage::B2FrageClick() {
  ClickGuard();
  done(QuestionNo);
}

void TFrage::B3FrageClick() {
  ClickGuard();
  done(QuestionCancel);
}

// With "-nomw" the SetInvisible timer hides the box after it shows; otherwise the box is brought
// to the front and activated.
void TFrage::showEvent(QShowEvent* e) {
  TBoxForm::showEvent(e);
  if (NoMessageWindow) {
    SetInvisible->start();
  } else {
    raise();
    activateWindow();
  }
}

// Stops itself so it fires once per show, then hands over to the ErrorQuit polling.
void TFrage::SetInvisibleTimer() {
  SetInvisible->stop();
  HideInvisibly();
  RemoteTimer->start();
}

void TFrage::RemoteTimerTimer() {
  int32_t quit = 0;
  // Zero or a failed read leaves the box waiting.
  if (RegReadValue(RegValueId::ErrorQuit, &quit, nullptr, nullptr, 0) && quit > 0) RemoteAnswer(quit);
}

// Pops only the state this box pushed, so a nested question leaves the outer question's state on
// the stack.
void TFrage::FormClose() {
  RemoteTimer->stop();
  SetInvisible->stop();
  if (PushedQuestionState) {
    PushedQuestionState = 0;
    ZustandOp(POP, 0);
  }
  BoxFormExists = 0;
  if (TouchUiActive && TouchSidePanelOpen && FNewQuorvex) FNewQuorvex->svManuell->raise();
}

void TFrage::FormMouseMove() {
  if (Quorvex) Quorvex->CursorZone = 1;
  UseProgramArrowCursor(this);
}

void TFrage::OpenHelp() {
  // Kind 10 opens 50000.pdf and any other kind 90000 plus its number, e.g. kind 27 opens 90027.pdf
  // in PdfDir. The manual path stays empty when there is no main window or no manual name.
  const std::string pdf = PdfDir + std::to_string(Kind == 10 ? 50000 : 90000 + Kind) + ".pdf";
  const std::string manual = Quorvex && !Quorvex->ManualFileName.isEmpty() ? ExeDir + Quorvex->ManualFileName.toStdString()
                                                                           : std::string();
  // The help question is asked over this one, which stays the open question afterwards.
  OpenHelpOrAsk(pdf, manual, this);
}

// Frage points at the new box while it is asked and is set back afterwards, so anything answering
// through Frage reaches the inner box while that box is open.
int32_t AskOwnQuestion(QWidget* owner, int32_t kind) {
  TFrage* const outer = Frage;
  auto* box = new TFrage(owner);
  Frage = box;
  const int32_t answer = box->Ask(kind);
  delete box;
  Frage = outer;
  return answer;
}

int32_t TFrage::FocusedAnswer() const {
  const QWidget* f = focusWidget();
  if (f && (f == ImageCancel || f == ImageCancelEnabled)) return QuestionCancel;
  if (f && (f == ImageNo || f == ImageNoEnabled)) return QuestionNo;
  return QuestionOk;
}

// Maps keys by the USBKEYPAD setting and answers through the click handlers; false lets
// FormKeyDown go on with the key.
bool TFrage::ChildKey(int code) {
  const int32_t keypad = ParamTable[P::USBKEYPAD].value;
  auto answer = [this](int32_t result) {
    if (result == QuestionCancel)
      B3FrageClick();
    else if (result == QuestionNo)
      B2FrageClick();
    else
      B1FrageClick();
  };
  auto line = [](const char* prefix, int c, const char* text) {
    ProtocolLine(std::string(prefix) + std::to_string(c) + text);
  };
  auto select = [&](const char* prefix, bool logCancel) {
    const int32_t result = FocusedAnswer();
    if (result == QuestionCancel) {
      if (logCancel) line(prefix, code, "Abbruch gedrückt");
    } else {
      line(prefix, code, result == QuestionNo ? "Nein gedrückt" : "OK gedrückt");
    }
    answer(result);
  };
  auto tab = [&](const char* prefix) {
    line(prefix, code, "Linkspfeil als Tab gedrückt");
    focusNextChild();
  };
  switch (keypad) {
    // Keypad 4: Escape answers Cancel when it is offered, otherwise No. P answers No and F3
    // answers OK, each only when offered.
    case 4:
      if (code == VK_ESCAPE) {
        answer(OffersCancel() ? QuestionCancel : QuestionNo);
        return true;
      }
      if (code == 'P' && OffersNo()) {
        B2FrageClick();
        return true;
      }
      if (code == VK_F1 + 2 && OffersOk()) {
        B1FrageClick();
        return true;
      }
      return false;
    // Keypad 1: Space picks the focused answer, and Right or numpad 6 moves focus to the next
    // child.
    case 1:
      if (code == VK_SPACE) {
        select("Tolmik Keypad - Frage- ", true);
        return true;
      }
      if (code == VK_RIGHT || code == VK_NUMPAD0 + 6) {
        tab("Tolmik Keypad - Frage- ");
        return true;
      }
      return false;
    // Keypads 3 and 5: Backspace answers OK, and Return picks the focused answer without logging
    // Cancel.
    case 3:
    case 5:
      if (code == VK_BACK) {
        B1FrageClick();
        return true;
      }
      if (code == VK_RETURN) {
        select("Numeric Keypad - Frage- ", false);
        return true;
      }
      if (code == VK_RIGHT || code == VK_NUMPAD0 + 6) {
        tab("Numeric Keypad - Frage- ");
        return true;
      }
      return false;
    // Any other keypad: Return answers OK and Escape answers No.
    default:
      if (code == VK_RETURN) {
        B1FrageClick();
        return true;
      }
      if (code == VK_ESCAPE) {
        B2FrageClick();
        return true;
      }
      return false;
  }
}

bool TFrage::FormKeyDown(int key) {
  // Key 0 stands for no key and is left unhandled.
  if (key == 0) return false;
  // The keypads' keys arrive first, as the child-key message came before the form's preview.
  if (ChildKey(key)) return true;
  // Opening help does not end the handling; F1 still goes through the checks below.
  if ((Kind == 10 || Kind == 27) && key == VK_F1) OpenHelp();
  const int32_t keypad = ParamTable[P::USBKEYPAD].value;
  // Keypads 3 to 5 also answer to two KeyCodeTable entries: entry 124 answers No and entry 117
  // answers OK.
  if (keypad >= 3 && keypad <= 5) {
    if (key == KeyCodeTable[124] || key == VK_ESCAPE) {
      B2FrageClick();
      return true;
    }
    if (key == KeyCodeTable[117]) {
      B1FrageClick();
      return true;
    }
  }
  // Escape and Return reach here when ChildKey ignored them, e.g. Escape on keypad 1 answers No.
  if (key == VK_ESCAPE) {
    B2FrageClick();
    return true;
  }
  if (key == VK_RETURN) {
    B1FrageClick();
    return true;
  }
  return false;
}
