/*
 * Fills and runs the status information dialog. The constructor builds the information rows and
 * the counter table, wires the handlers, then FormCreate loads texts, places the dialog and fills
 * the counters. Counter ids start at 900 for totals and 1900 for the session; the first five are
 * shown as h:m:s times and the rest as plain counts. A double click on a total opens the bottom
 * panel's editor, which splits the value into its fields and writes it back on EditYes. Every way
 * of closing goes through BitBtn1Click, which also returns the touch window's graphic and menu
 * bar.
 */
#include "ui/aux/StatusInformationDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <map>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/HelpDocument.h"
#include "app/ProgramGlobals.h"
#include "app/ProgramStateStack.h"
#include "components/VarEdit.h"
#include "operations/CommandSequencer.h"
#include "platform/VirtualKeys.h"
#include "ui/aux/OperatingCounters.h"
#include "ui/aux/SystemPageUnlocked.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/DialogControls.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

constexpr int kFormTag = 50009;
constexpr int kDesignWidth = 380, kDesignHeight = 412;
constexpr int kMinClientWidth = 331, kMinClientHeight = 281;
constexpr int kCaptionX = 12, kCaptionWidth = 160, kValueX = 182, kValueWidth = 190;
constexpr int kTotalX = 182, kSessionX = 280, kCounterWidth = 95;
constexpr int kRowHeight = 18;
constexpr int kCounterCount = 8;
// Counter id = base + index: total 900 + i and session 1900 + i, so index 2 is totals 902 and
// session 1902.
constexpr int32_t kFirstTotal = 900, kFirstSession = 1900;
// Counters 900 to 904 are times, 905 to 907 start counts.
constexpr int kFirstStartCount = 5;

// The fixed height keeps the rows exactly kRowHeight apart. A tag of 0 leaves the label without a
// Tag property.
QLabel* Row(QWidget* parent, const char* name, const char* text, int x, int y, int width, int tag = 0) {
  QLabel* label = Caption(parent, name, text, x, y, width);
  label->setFixedHeight(kRowHeight);
  if (tag) label->setProperty("Tag", tag);
  return label;
}

// Editor fields all sit at y 8 on the bottom panel and differ only in x.
TVarEdit* CounterField(QWidget* parent, const char* name, int x) {
  auto* field = Make<TVarEdit>(parent, name, x, 8, 60, 24);
  field->SetTyp(typInteger);
  field->SetVorKommaStellen(5);
  field->SetNachKommaStellen(0);
  field->setMaxLength(10);
  return field;
}

int64_t FieldNumber(TVarEdit* field) { return field->GetErgebnis().toLongLong(); }

}  // namespace

TSteuerung::TSteuerung(QWidget* owner) : QDialog(owner) {
  setObjectName("Steuerung");
  setWindowTitle(QString::fromUtf8("Statusinformationen"));
  setProperty("Tag", kFormTag);
  resize(kDesignWidth, kDesignHeight);
  BuildControls();
  WireHandlers();
  FormCreate();
}

void TSteuerung::BuildControls() {
  struct InfoRow {
    QLabel** caption;
    const char* captionName;
    const char* text;
    int tag;
    QLabel** value;
    const char* valueName;
    int y;
  };
  const InfoRow rows[] = {
      {&Label23, "Label23", "USB Hardware", 80060, &lUSBHardwareString, "lUSBHardwareString", 10},
      {&Label3, "Label3", "Firmware Version", 80018, &Label6, "Label6", 28},
      {&Label4, "Label4", "Firmware Datum", 80019, &Label7, "Label7", 46},
      {&Label5, "Label5", "Steuerungsnummer", 80022, &Label8, "Label8", 64},
      {&Label15, "Label15", "Quorvex Version", 80020, &Label17, "Label17", 82},
      {&Label16, "Label16", "Quorvex Datum", 80021, &Label18, "Label18", 100},
      {&Label21, "Label21", "Logdatei", 80033, &Label22, "Label22", 118},
      {&Label10, "Label10", "Pufferunterläufe", 80030, &Label13, "Label13", 136},
      // Rows that stay hidden; the status query writes their values all the same.
      {&Label2, "Label2", "Masch Zeit", 80028, &Label1, "Label1", 136},
      {&Label9, "Label9", "Spindel Zeit", 80029, &Label12, "Label12", 136},
      {&Label19, "Label19", "Soft-SPS", 80031, &Label20, "Label20", 136},
  };
  // Each row creates its caption with its text tag and an empty value label at the same y.
  for (const InfoRow& r : rows) {
    *r.caption = Row(this, r.captionName, r.text, kCaptionX, r.y, kCaptionWidth, r.tag);
    *r.value = Row(this, r.valueName, "", kValueX, r.y, kValueWidth);
  }
  // The hidden rows share y 136 with the underrun row, so only one of them can be seen there.
  for (QLabel* l : {Label2, Label1, Label9, Label12, Label19, Label20}) l->hide();
  // The hand cursor marks the controller-number value, whose double click runs Label8Click.
  Label8->setCursor(Qt::PointingHandCursor);

  Label27 = Row(this, "Label27", "Gesamt", kTotalX, 166, kCounterWidth, 80067);
  Label28 = Row(this, "Label28", "Akt Sitzung", kSessionX, 166, kCounterWidth, 80068);
  struct CounterRow {
    QLabel** caption;
    const char* captionName;
    const char* text;
    int tag;
    QLabel** total;
    const char* totalName;
    QLabel** session;
    const char* sessionName;
  };
  // In the order of the counter ids 900..907.
  const CounterRow counters[kCounterCount] = {
      {&Label25, "Label25", "Quorvex Zeit", 80061, &lbwzg, "lbwzg", &lbwz, "lbwz"},
      {&Label24, "Label24", "Masch Zeit", 80028, &lbmzg, "lbmzg", &lbmz, "lbmz"},
      {&Label26, "Label26", "Spindel Zeit", 80029, &lbszg, "lbszg", &lbsz, "lbsz"},
      {&Label29, "Label29", "Kühlung Zeit", 80062, &lbkzg, "lbkzg", &lbkz, "lbkz"},
      {&Label30, "Label30", "Dos/Las Zeit", 80063, &lbdzg, "lbdzg", &lbdz, "lbdz"},
      {&Label31, "Label31", "Spindel Start", 80064, &lbssg, "lbssg", &lbss, "lbss"},
      {&Label32, "Label32", "Kühlung Start", 80065, &lbksg, "lbksg", &lbks, "lbks"},
      {&Label33, "Label33", "Dos/Las Start", 80066, &lbdsg, "lbdsg", &lbds, "lbds"},
  };
  // The rows as the form shows them: machine time first.
  const int shownOrder[kCounterCount] = {1, 0, 2, 3, 4, 5, 6, 7};
  // Rows are placed in shown order but read from counters by id. For example, i = 0 takes
  // counters[1] (machine time) at y 186, and counters[0] goes to y 204.
  for (int i = 0; i < kCounterCount; ++i) {
    const CounterRow& c = counters[shownOrder[i]];
    const int y = 186 + i * kRowHeight;
    *c.caption = Row(this, c.captionName, c.text, kCaptionX, y, kCaptionWidth, c.tag);
    *c.total = Row(this, c.totalName, "", kTotalX, y, kCounterWidth);
    *c.session = Row(this, c.sessionName, "", kSessionX, y, kCounterWidth);
    (*c.total)->setCursor(Qt::PointingHandCursor);
  }

  // The panel runs from 336 to 412, the design height; PlaceInTouchWindow sizes the form from its
  // bottom edge.
  pLaserMenue = Make<QWidget>(this, "pLaserMenue", 0, 336, kDesignWidth, 76);
  pLaserMenue->setProperty("VclClass", QStringLiteral("TPanel"));
  editHour = CounterField(pLaserMenue, "editHour", 8);
  editMin = CounterField(pLaserMenue, "editMin", 74);
  editSec = CounterField(pLaserMenue, "editSec", 140);
  EditYes = Button(pLaserMenue, "EditYes", "Ja", 8, 40, 60, 26);
  EditNo = Button(pLaserMenue, "EditNo", "Nein", 74, 40, 60, 26);
  BitBtn1 = Button(pLaserMenue, "BitBtn1", "OK", 226, 24, 75, 28);
  BitBtn1->setProperty("VclClass", QStringLiteral("TBitBtn"));
  BitBtn1->setProperty("Tag", 30000);
  ImageEnde = Picture(pLaserMenue, "ImageEnde", 316, 10, 56, 56);
  ImageEndeEnabled = Picture(pLaserMenue, "ImageEndeEnabled", 316, 10, 56, 56);
  // BitBtn1 and the images start hidden; FormCreate shows ImageEnde only when form scaling is on.
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, ImageEnde, ImageEndeEnabled}) w->hide();
  ShowCounterEditor(false);
}

void TSteuerung::WireHandlers() {
  // The labels send their events through eventFilter, which turns double clicks into the edit
  // handlers.
  for (QLabel* l : {Label8, lbwzg, lbmzg, lbszg, lbkzg, lbdzg, lbssg, lbksg, lbdsg}) l->installEventFilter(this);
  // The edit fields take every key; their key-down reaches the form's handler as well.
  for (TVarEdit* field : {editHour, editMin, editSec})
    connect(field, &TVarEdit::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
      // FormKeyDown takes its key by reference, so the lambda passes a local copy.
      uint16_t k = static_cast<uint16_t>(key);
      FormKeyDown(k);
    });
  connect(EditYes, &QPushButton::clicked, this, [this] { EditYesClick(); });
  connect(EditNo, &QPushButton::clicked, this, [this] { EditNoClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  for (TImage* image : {ImageEnde, ImageEndeEnabled}) image->OnClick = [this](QObject*) { BitBtn1Click(); };
  ImageEnde->OnMouseEnter = [this](QObject*) { ImageEndeMouseEnter(); };
  ImageEndeEnabled->OnMouseLeave = [this](QObject*) { ImageEndeEnabledMouseLeave(); };
}

void TSteuerung::FormCreate() {
  // The dialog is never smaller than kMinClientWidth by kMinClientHeight.
  resize(std::max(width(), kMinClientWidth), std::max(height(), kMinClientHeight));
  LoadTexte(this);
  if (TextIdHintsOn) ShowTextIdHints(this);
  // The underrun row belongs to the service view that the About box unlocks.
  Label10->setVisible(SystemPageUnlocked);
  Label13->setVisible(SystemPageUnlocked);
  if (FormScalingOn) {
    if (TouchUiActive && FNewQuorvex)
      PlaceInTouchWindow();
    else
      ScaleFormBySizeRule(this);
    // With form scaling the close button is replaced by the image. In both cases clicking it runs
    // BitBtn1Click.
    BitBtn1->hide();
    ImageEnde->show();
  }
  lUSBHardwareString->setText(HardwareText(ControllerHardwareNumber, ControllerIdNumber));
  FillCounterLabels();
}

// Borderless over the touch window's menu window, as tall as its menu area; the graphic
// gives way until the dialog closes.
void TSteuerung::PlaceInTouchWindow() {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // The form is cut to end at the bottom panel's lower edge before scaling.
  const int formHeight = pLaserMenue->y() + pLaserMenue->height();
  const int formWidth = width();
  resize(formWidth, formHeight);
  const QRect area = FNewQuorvex->MenuArea;
  // Keeps the aspect ratio at the menu area's height. For example, 380 by 412 into a height of 600
  // gives 600 * 380 / 412 = 553. A zero height keeps the width and avoids a division by zero.
  const int newWidth = formHeight > 0 ? area.height() * formWidth / formHeight : formWidth;
  ScaleForm(this, true, newWidth, area.height(), formWidth, formHeight);
  // Centres the dialog on the menu window and moves it to the area's top, in global coordinates.
  const int left = FNewQuorvex->pMenueWindow->width() / 2 + area.left() - width() / 2;
  const QPoint origin = FNewQuorvex->mapToGlobal(QPoint(0, 0));
  move(origin.x() + left, origin.y() + area.top());
  // The graphic panel moves to its hidden place until GiveTouchWindowBack restores it.
  FNewQuorvex->PlaceGraphicPanel(FNewQuorvex->HiddenPlace());
}

QString TSteuerung::FormatCounterTime(uint32_t seconds) {
  char text[32];
  // 3725 seconds gives 3725 / 3600 = 1, 125 / 60 = 2 and 5, which is "01:02:05". Hours above 99
  // take more digits.
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
  return QString::fromLatin1(text);
}

QString TSteuerung::FormatHardwareNumber(int32_t number) {
  // Leading zeros up to five characters; a longer number is shown in full.
  char text[16];
  // 42 gives "00042".
  std::snprintf(text, sizeof text, "%05d", number);
  return QString::fromLatin1(text);
}

QString TSteuerung::HardwareText(int32_t number, int32_t revision) {
  // Below 50000 the number gives the first model name, below 90000 the second, otherwise the
  // third. A non-zero revision adds "-2" before the padded number.
  const char* model = number < 50000 ? "TarUSB" : number < 90000 ? "TesUSB" : "Tar100";
  return QString::fromLatin1(model) + (revision ? QStringLiteral("-2 ") : QStringLiteral(" ")) +
         FormatHardwareNumber(number);
}

void TSteuerung::FillCounterLabels() {
  QLabel* const totals[kCounterCount] = {lbwzg, lbmzg, lbszg, lbkzg, lbdzg, lbssg, lbksg, lbdsg};
  QLabel* const sessions[kCounterCount] = {lbwz, lbmz, lbsz, lbkz, lbdz, lbss, lbks, lbds};
  for (int i = 0; i < kCounterCount; ++i) {
    const int32_t total = GetBDZ(kFirstTotal + i), session = GetBDZ(kFirstSession + i);
    // Indices 0 to 4 hold seconds and are shown as times; 5 to 7 are shown as plain counts.
    if (i < kFirstStartCount) {
      totals[i]->setText(FormatCounterTime(static_cast<uint32_t>(total)));
      sessions[i]->setText(FormatCounterTime(static_cast<uint32_t>(session)));
    } else {
      totals[i]->setText(QString::number(total));
      sessions[i]->setText(QString::number(session));
    }
  }
}

void TSteuerung::ShowCounterEditor(bool show) {
  for (QWidget* w : std::initializer_list<QWidget*>{editHour, editMin, editSec, EditYes, EditNo}) w->setVisible(show);
}

void TSteuerung::BeginCounterEdit(int32_t index) {
  // Indices outside the eight counters are ignored, and the editor stays as it was.
  if (index < 0 || index >= kCounterCount) return;
  ShowCounterEditor(true);
  // Only the total is edited; the session counter is not touched.
  const int32_t value = GetBDZ(kFirstTotal + index);
  CounterEditIndex = index;
  // A time is split over the three fields, so 3725 gives 1, 2 and 5. A count goes into editSec
  // alone, with the other two cleared.
  if (index < kFirstStartCount) {
    editHour->SetInitialWert(value / 3600);
    editMin->SetInitialWert((value % 3600) / 60);
    editSec->SetInitialWert(value % 60);
  } else {
    editSec->SetInitialWert(value);
    editMin->ClearValue(false);
    editHour->ClearValue(false);
  }
}

void TSteuerung::EditYesClick() {
  // Rebuilds the value the way BeginCounterEdit split it, so 1, 2 and 5 give 1 * 3600 + 2 * 60 + 5
  // = 3725. A count is read from editSec alone.
  const int64_t value = CounterEditIndex < kFirstStartCount
                            ? FieldNumber(editHour) * 3600 + FieldNumber(editMin) * 60 + FieldNumber(editSec)
                            : FieldNumber(editSec);
  SetBDZ(kFirstTotal + CounterEditIndex, static_cast<int32_t>(value));
  // The labels are refilled so the edited total shows at once.
  FillCounterLabels();
  ShowCounterEditor(false);
}

void TSteuerung::EditNoClick() { ShowCounterEditor(false); }

void TSteuerung::Label8Click() {
  // Pushes ZsCommand with CommandOp 4 onto the program state stack, then closes the dialog.
  CommandOp = 4;
  ZustandOp(PUSH, ZsCommand);
  done(QDialog::Accepted);
}

void TSteuerung::BitBtn1Click() {
  // Sets GuardTick and the main window's DialogGuard before closing, then returns the touch
  // window.
  GuardTick = Tick;
  if (Quorvex) Quorvex->DialogGuard = 1;
  GiveTouchWindowBack();
  done(QDialog::Accepted);
}

void TSteuerung::reject() { BitBtn1Click(); }

void TSteuerung::GiveTouchWindowBack() {
  // Does nothing outside the touch interface or when no touch window exists.
  if (!TouchUiActive || !FNewQuorvex) return;
  FNewQuorvex->PlaceGraphicPanel(FNewQuorvex->MenuWindowPlace());
  FNewQuorvex->EnableMenuBar(true);
}

void TSteuerung::ImageEndeMouseEnter() {
  // The enabled image is raised because it sits at the same place as ImageEnde.
  ImageEnde->hide();
  ImageEndeEnabled->show();
  ImageEndeEnabled->raise();
}

void TSteuerung::ImageEndeEnabledMouseLeave() {
  ImageEndeEnabled->hide();
  ImageEnde->show();
}

void TSteuerung::FormKeyDown(uint16_t& key) {
  // Only key code 112 opens help. The help file is named after the form tag, PdfDir + "50009.pdf",
  // with the manual path passed as well.
  if (key != 112) return;
  const std::string manual = Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string();
  OpenHelpOrAsk(PdfDir + std::to_string(kFormTag) + ".pdf", manual, this);
}

void TSteuerung::keyPressEvent(QKeyEvent* event) {
  // Qt keys are turned into virtual-key codes, with the keypad flag kept. Any key other than 112
  // goes to QDialog, so Esc still reaches reject.
  uint16_t key = static_cast<uint16_t>(VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier));
  if (key == 112) {
    FormKeyDown(key);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TSteuerung::eventFilter(QObject* watched, QEvent* event) {
  // Only double clicks are handled here; everything else and any unmapped object go to QDialog's
  // filter.
  if (event->type() != QEvent::MouseButtonDblClick) return QDialog::eventFilter(watched, event);
  // Each watched label is mapped to its handler; the map is built again on every double click.
  const std::map<QObject*, void (TSteuerung::*)()> handlers = {
      {Label8, &TSteuerung::Label8Click},     {lbwzg, &TSteuerung::lbwzgDblClick},
      {lbmzg, &TSteuerung::lbmzgDblClick},   {lbszg, &TSteuerung::lbszgDblClick},
      {lbkzg, &TSteuerung::lbkzgDblClick},   {lbdzg, &TSteuerung::lbdzgDblClick},
      {lbssg, &TSteuerung::lbssgDblClick},   {lbksg, &TSteuerung::lbksgDblClick},
      {lbdsg, &TSteuerung::lbdsgDblClick}};
  const auto it = handlers.find(watched);
  if (it == handlers.end()) return QDialog::eventFilter(watched, event);
  (this->*(it->second))();
  return true;
}
