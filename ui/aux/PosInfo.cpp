/*
 * Builds the position display window, which holds two one-tab page controls stacked one above the
 * other. Each page has four rows, and each row is a large axis letter with a value label; the
 * upper page shows machine coordinates and the lower one workpiece coordinates. The constructor
 * builds both pages through CreatePage, copies the row labels into the public fields, hides the
 * fourth-axis row and colours the pages for the current window style. ShowPositionDisplay replaces
 * any open window, moves the new one to its stored place and passes the four machine positions to
 * UpdatePositionDisplay. The destructor stores the place again, and PosInfo and
 * PositionDisplayShown track whether a window exists.
 */
#include "ui/aux/PosInfo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/PositionDisplay.h"
#include "core/host/ReceiveState.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/VisualStyle.h"

// Set as the last step of the constructor; cleared by ShowPositionDisplay, ClosePositionDisplay
// and the destructor of the window it points at.
TPosInfo* PosInfo = nullptr;
uint8_t PositionDisplayShown = 0;

namespace {

constexpr int kMinWidth = 234, kMinHeight = 353;
constexpr int kPageWidth = 232, kPageHeight = 197;
// Both pages whole, one below the other: the form grows beyond its least height.
constexpr int kWorkpieceTop = kPageHeight;
// 2 × 197 = 394 is above kMinHeight 353, so the window opens 394 pixels high and can be shrunk to
// 353.
constexpr int kFormHeight = 2 * kPageHeight;
constexpr int kDefaultLeft = 1, kDefaultTop = 100;
// Row r starts at 6 + 38·r, giving tops 6, 44, 82 and 120; the last row ends at 156, inside the
// 197-pixel page.
constexpr int kRowTop = 6, kRowStep = 38, kRowHeight = 36;

// The design colours: medium grey and silver; the dark styles' grey.
const QColor kMediumGrey(0xA0, 0xA0, 0xA4);
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kDarkGrey(0x80, 0x80, 0x80);

// Builds a new font on each call; letters and values share the same bold 32-pixel Arial.
QFont DigitFont() {
  QFont f(QStringLiteral("Arial"));
  f.setBold(true);
  f.setPixelSize(32);
  return f;
}

// Only consulted for style numbers 0 to 16; any other number in that range gets the design
// colours.
bool DarkStyle(uint32_t n) { return n == 2 || n == 3 || n == 7 || n == 10 || n == 11 || n == 13; }

}  // namespace

// Qt::CustomizeWindowHint with only Qt::WindowTitleHint gives a tool window with a title bar and
// none of the default window buttons.
TPosInfo::TPosInfo(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("PosInfo");
  setProperty("Tag", 50026);
  setWindowTitle(QStringLiteral("Positionsanzeige"));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  static const char* const machineLetters[] = {"Label10", "Label11", "Label12", "Label13"};
  static const char* const machineValues[] = {"PosX", "PosY", "PosZ", "Pos4"};
  static const char* const workpieceLetters[] = {"Label16", "Label17", "Label18", "Label19"};
  static const char* const workpieceValues[] = {"RPosX", "RPosY", "RPosZ", "RPos4"};
  // Scratch arrays reused for both pages, so the first page's labels must be copied into the
  // fields before the second CreatePage call overwrites them.
  QLabel* letters[4];
  QLabel* values[4];
  MachinePage = CreatePage("MachinePage", "Maschinenkoordinaten", 60004, 0, letters, values, machineLetters,
                           machineValues);
  Label10 = letters[0], Label11 = letters[1], Label12 = letters[2], Label13 = letters[3];
  PosX = values[0], PosY = values[1], PosZ = values[2], Pos4 = values[3];
  WorkpiecePage = CreatePage("WorkpiecePage", "Werkst\xC3\xBC" "ckkoordinaten", 60005, kWorkpieceTop, letters,
                             values, workpieceLetters, workpieceValues);
  Label16 = letters[0], Label17 = letters[1], Label18 = letters[2], Label19 = letters[3];
  RPosX = values[0], RPosY = values[1], RPosZ = values[2], RPos4 = values[3];
  WorkpiecePage->raise();
  // Appends to the sheet CreatePage set, so the tab width and bold rule stay and only the colour
  // and size change on this page.
  WorkpiecePage->tabBar()->setStyleSheet(WorkpiecePage->tabBar()->styleSheet() +
                                         QStringLiteral("QTabBar::tab { color: red; font-size: 16px; }"));
  // The fourth-axis row shows only once the axis has a letter.
  for (QLabel* l : {Label13, Pos4, Label19, RPos4}) l->hide();

  // Created.
  resize(kMinWidth, std::max(kMinHeight, kFormHeight));
  setMinimumSize(kMinWidth, kMinHeight);
  LoadTexte(this);
  // Runs after both pages exist, because SetPageColour reaches into each page's first tab.
  ApplyStyle(ParamTable[P::WINST].value);
  PosInfo = this;
}

TPosInfo::~TPosInfo() {
  // Saved on destruction, including the close at application quit, so the next ShowPositionDisplay
  // reopens the window here.
  RegWriteValue(RegValueId::PosInfoLeft, x(), 0, nullptr);
  RegWriteValue(RegValueId::PosInfoTop, y(), 0, nullptr);
  // The check keeps the destruction of an older window from clearing the pointer to a newer one.
  if (PosInfo == this) PosInfo = nullptr;
}

// Fills letters[0..3] and values[0..3] with the created row labels, so callers must pass arrays of
// four, matching the four names in letterNames and valueNames.
QTabWidget* TPosInfo::CreatePage(const char* name, const char* caption, int tag, int top, QLabel** letters,
                                 QLabel** values, const char* const* letterNames, const char* const* valueNames) {
  auto* control = new QTabWidget(this);
  control->setObjectName(name);
  control->setProperty("Tag", tag);
  control->setGeometry(1, top, kPageWidth, kPageHeight);
  control->setDocumentMode(true);
  // One tab across the whole control, bold; the unselected tab in the active caption's colour.
  const QColor caption_ = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  // The tab is kPageWidth − 2 = 230 pixels wide, so the single tab spans the control.
  control->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; font-weight: bold; font-family: Arial; }"
                                                  "QTabBar::tab:!selected { background: %2; }")
                                       .arg(kPageWidth - 2)
                                       .arg(caption_.name()));
  auto* page = new QWidget;
  page->setAutoFillBackground(true);
  control->addTab(page, QString::fromUtf8(caption));
  for (int row = 0; row < 4; ++row) {
    // Rows 0 to 2 take X, Y and Z from the string; row 3 shows "4" until a letter arrives.
    auto* letter = new QLabel(row < 3 ? QString(QChar(u"XYZ"[row])) : QStringLiteral("4"), page);
    letter->setObjectName(letterNames[row]);
    auto* value = new QLabel(QStringLiteral("0.000"), page);
    value->setObjectName(valueNames[row]);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {letter, value}) {
      l->setFont(DigitFont());
      QPalette p = l->palette();
      // White text, drawn on the page colour that ApplyStyle chooses.
      p.setColor(QPalette::WindowText, Qt::white);
      l->setPalette(p);
    }
    const int y = kRowTop + row * kRowStep;
    letter->setGeometry(6, y, 36, kRowHeight);
    // The value runs from x 44 to x 224 and is right-aligned, so the digits end 8 pixels before
    // the page's right edge.
    value->setGeometry(44, y, kPageWidth - 52, kRowHeight);
    letters[row] = letter;
    values[row] = value;
  }
  return control;
}

// Changes only the tab's page widget; it shows the colour because CreatePage turned on its
// background filling.
void TPosInfo::SetPageColour(QTabWidget* control, const QColor& colour) {
  QWidget* page = control->widget(0);
  QPalette p = page->palette();
  p.setColor(QPalette::Window, colour);
  page->setPalette(p);
}

void TPosInfo::ApplyStyle(int32_t style) {
  // The unsigned cast sends negative styles into the first branch: −1 becomes 4294967295, which is
  // above 16.
  const auto n = static_cast<uint32_t>(style);
  if (n > 16) {
    // In this branch the page colours are not touched.
    ApplyVisualStyle(0);
  } else if (DarkStyle(n)) {
    SetPageColour(MachinePage, QApplication::palette().color(QPalette::ButtonText));
    SetPageColour(WorkpiecePage, kDarkGrey);
  } else {
    SetPageColour(MachinePage, kMediumGrey);
    SetPageColour(WorkpiecePage, kSilver);
  }
}

// The tab captions are read again on every show and replace the German captions set at
// construction.
void TPosInfo::showEvent(QShowEvent* event) {
  MachinePage->setTabText(0, QString::fromStdString(GetText(6, 4)));
  WorkpiecePage->setTabText(0, QString::fromStdString(GetText(6, 5)));
  QWidget::showEvent(event);
}

void ShowPositionDisplay() {
  // Deleting the old window first keeps at most one window open; its destructor saves its place
  // before the new one is built.
  delete PosInfo;
  PosInfo = nullptr;
  // The lambda runs once per process and ties application quit to ClosePositionDisplay; if no
  // application object exists at the first call, the connection is never made.
  static const bool closedAtQuit = [] {
    if (QCoreApplication::instance())
      QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { ClosePositionDisplay(); });
    return true;
  }();
  (void)closedAtQuit;
  auto* form = new TPosInfo(nullptr);
  form->show();
  int32_t left = kDefaultLeft, top = kDefaultTop;
  // A failed read falls back to the default place, 1,100.
  if (!RegReadValue(RegValueId::PosInfoLeft, &left, nullptr, static_cast<char*>(nullptr), 0)) left = kDefaultLeft;
  if (!RegReadValue(RegValueId::PosInfoTop, &top, nullptr, static_cast<char*>(nullptr), 0)) top = kDefaultTop;
  form->move(left, top);
  PositionDisplayShown = 1;
  // With KORVANIT set, the Z and fourth-axis rows of both pages are hidden, leaving only X and Y.
  if (ParamTable[P::KORVANIT].value != 0)
    for (QLabel* l : {form->Label12, form->PosZ, form->Label13, form->Pos4, form->Label18, form->RPosZ, form->Label19,
                      form->RPos4})
      l->hide();
  // Fields 0 to 3 are the axis values; field 4 is the fourth-axis letter that ShowFourthAxisLetter
  // sends.
  for (int field = 0; field < 4; ++field) UpdatePositionDisplay(field, MachinePosition[field]);
}

void ClosePositionDisplay() {
  delete PosInfo;
  PosInfo = nullptr;
  PositionDisplayShown = 0;
}

void ShowFourthAxisLetter() {
  if (!FourthAxisOn) return;
  static const char kLetters[] = "UVWABCE";
  // X4PROG is clamped to 0..6 before indexing the seven letters: 3 gives 'A', 9 gives 'E' and −2
  // gives 'U'.
  UpdatePositionDisplay(4, kLetters[std::clamp(ParamTable[P::X4PROG].value, 0, 6)]);
}
