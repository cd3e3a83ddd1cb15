/*
 * Builds the signal test dialog from the kRows table: thirty clickable lamps with captions in
 * three columns, a 0 to 100 speed slider and the end controls. In the signal test, lamp clicks
 * become SignalTestAction kinds through ActionOfLamp; under selector 5 they send the entry number
 * instead. Slider moves go to SetTestSpindleSpeed unless SliderGuard swallows one, and every end
 * path runs EndSignalTest before the dialog closes.
 */
#include "ui/aux/SignalTestDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "app/ErrorDisplay.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/HemisphereButton.h"
#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "operations/ConnectionFacts.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/aux/SignalTest.h"
#include "ui/manual/DialogControls.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchDialogPlace.h"

namespace {

constexpr int kDesignWidth = 464, kMinWidth = 464, kMinHeight = 374;
constexpr int kRowsTop = 38, kRow = 22, kLampSize = 14;
// The third column's captions are the longest.
constexpr int kColumnX[3] = {12, 146, 280}, kLabelWidth[3] = {112, 112, 166};
// With these values the slider row starts at y 286 and the end bar at 314, so the window opens 390
// high.
constexpr int kSliderTop = kRowsTop + 11 * kRow + 6, kBarTop = kSliderTop + 28;

// The lamps in the order of their input/output entry numbers, with the caption beside each,
// its text id in section 8 and its design text; the first eleven form the first column, the
// next eleven the second, the last eight the third.
struct LampRow {
  int lamp, label, textId;
  const char* text;
};
constexpr LampRow kRows[TSignaltestformNeu::kLamps] = {
    {1, 5, 1, "Endschalter X-"},   {2, 6, 2, "Endschalter X+"},   {3, 7, 3, "Endschalter Y-"},
    {4, 8, 4, "Endschalter Y+"},   {5, 9, 5, "Endschalter Z-"},   {6, 10, 6, "Endschalter Z+"},
    {7, 2, 9, "Referenz X"},       {8, 3, 10, "Referenz Y"},      {9, 4, 11, "Referenz Z"},
    {26, 27, 50, "Referenz 4/Xb"}, {29, 32, 57, "Nicht Bereit"},  {10, 11, 7, "Spindel"},
    {11, 12, 8, "Kühlung"},        {20, 14, 36, "Dosieren"},      {21, 15, 37, "Ausblasen"},
    {22, 16, 38, "Job läuft"},     {27, 30, 55, "Spannzange"},    {28, 31, 56, "Taster"},
    {25, 24, 39, "Job Start"},     {30, 33, 58, "Job Stop"},      {24, 25, 40, "Spindel dreht"},
    {23, 26, 41, "Haube"},         {12, 13, 42, "Ausgang M70 (Q100)"}, {13, 17, 43, "Ausgang M71 (Q101)"},
    {14, 18, 44, "Ausgang M72 (Q102)"}, {15, 19, 45, "Ausgang M73 (Q103)"}, {16, 20, 46, "Ausgang M74 (Q104)"},
    {17, 21, 47, "Ausgang M75 (Q105)"}, {18, 22, 48, "Ausgang M76 (Q106)"}, {19, 23, 49, "Ausgang M77 (Q107)"},
};

// The signal test's action of an output lamp; 0 for the input lamps.
int ActionOfLamp(int lamp) {
  switch (lamp) {
    case 10: return 1;
    case 11: return 2;
    case 20: return 10;
    case 21: return 11;
    case 22: return 12;
    case 27: return 13;
    // Lamps 12 to 19 map to 30 to 37; e.g. lamp 15 gives 33, which toggles Q103.
    default: return lamp >= 12 && lamp <= 19 ? 30 + lamp - 12 : 0;
  }
}

// A linear search of kRows; the entry is the row index plus 1, e.g. lamp 20 is entry 14.
int EntryOfLamp(int lamp) {
  for (int i = 0; i < TSignaltestformNeu::kLamps; ++i)
    if (kRows[i].lamp == lamp) return i + 1;
  return 0;
}

QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

}  // namespace

// Null while SignaltestformNeu is null or holds a widget of another type.
TSignaltestformNeu* SignalTestWindow() { return qobject_cast<TSignaltestformNeu*>(SignaltestformNeu); }

TSignaltestformNeu::TSignaltestformNeu(QWidget* owner) : TTestWindow(owner, "SignaltestformNeu", 50007) {
  setWindowTitle(QStringLiteral("Signaltest"));
  setProperty("Tag", 50007);
  resize(kDesignWidth, kBarTop + 76);
  BuildControls();
  PreviewKeys();
  FormCreate();
}

// E.g. entry 11 is lamp 29, whose caption is Label32.
int TSignaltestformNeu::LampOfEntry(int entry) { return entry >= 1 && entry <= kLamps ? kRows[entry - 1].lamp : 0; }

int TSignaltestformNeu::CaptionOfEntry(int entry) {
  return entry >= 1 && entry <= kLamps ? kRows[entry - 1].label : 0;
}

void TSignaltestformNeu::BuildControls() {
  Label[1] = Caption(this, "Label1", "Test der Ein- und Ausgänge", 12, 10, kDesignWidth - 24);
  Label[1]->setProperty("Tag", 80000);
  QFont title = Label[1]->font();
  title.setBold(true);
  Label[1]->setFont(title);
  QFont captionFont = font();
  captionFont.setPointSizeF(captionFont.pointSizeF() * 0.85);
  for (int i = 0; i < kLamps; ++i) {
    const LampRow& row = kRows[i];
    const int column = i < 11 ? 0 : i < 22 ? 1 : 2;
    const int line = i < 11 ? i : i < 22 ? i - 11 : i - 22;
    const int x = kColumnX[column], y = kRowsTop + line * kRow;
    auto* lamp = new THemisphereButton(this);
    lamp->setObjectName(QStringLiteral("AutoLed%1").arg(row.lamp));
    lamp->SetBounds(x, y + 4, kLampSize, kLampSize);
    lamp->SetFaceColor(kLampBlue);
    lamp->OnClick = [this](QObject* sender) { AutoLedClick(sender); };
    AutoLed[row.lamp] = lamp;
    const QByteArray name = QStringLiteral("Label%1").arg(row.label).toLatin1();
    Label[row.label] = Caption(this, name.constData(), row.text, x + kLampSize + 4, y, kLabelWidth[column]);
    Label[row.label]->setFont(captionFont);
    Label[row.label]->setProperty("Tag", 80000 + row.textId);
  }
  Label[28] = Caption(this, "Label28", "Spindeldrehzahl", 12, kSliderTop, 124);
  Label[28]->setProperty("Tag", 80051);
  ScrollBar1 = Make<QScrollBar>(this, "ScrollBar1", 140, kSliderTop + 1, 256, 20);
  ScrollBar1->setOrientation(Qt::Horizontal);
  ScrollBar1->setRange(0, 100);
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
  Label[29] = Caption(this, "Label29", "0%", 404, kSliderTop, 48);
  BuildEndBar(kBarTop);
  // The button sits on pLaserMenue, centred on the design width: (464 − 90) / 2 = 187.
  BitBtn1 = Button(pLaserMenue, "BitBtn1", "Ende", (width() - 90) / 2, 24, 90, 28);
  BitBtn1->setProperty("Tag", 30004);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  for (TImage* image : {ImageEnde, ImageEndeEnabled}) image->OnClick = [this](QObject*) { BitBtn1Click(); };
  ImageEnde->OnMouseEnter = [this](QObject*) { ImageEndeMouseEnter(); };
  ImageEndeEnabled->OnMouseLeave = [this](QObject*) { ImageEndeEnabledMouseLeave(); };
}

void TSignaltestformNeu::FormCreate() {
  resize(std::max(width(), kMinWidth), std::max(height(), kMinHeight));
  LoadTexte(this);
  // Without form scaling, the plain Ende button stays, and the image hints, the placement and the
  // scaling are skipped.
  if (!FormScalingOn) return;
  ImageEnde->SetHint(Text(7, 34));
  ImageEndeEnabled->SetHint(Text(7, 34));
  if (TouchUiActive && FNewQuorvex) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    PlaceDialogOverMenuWindow(this, pLaserMenue->y() + pLaserMenue->height());
  } else {
    ScaleFormBySizeRule(this);
  }
  BitBtn1->hide();
  ImageEnde->show();
}

void TSignaltestformNeu::FormShow() {
  if (!AnalogSpindleOutput || ParamTable[P::DREH].value == 0) return;
  // E.g. DREH 24000 and SDREH 12000 give 50; a DREH of 0 returns early and avoids the division.
  const double percent = 100.0 / ParamTable[P::DREH].value * ParamTable[P::SDREH].value;
  const int position = std::clamp(static_cast<int>(std::lround(percent)), ScrollBar1->minimum(), ScrollBar1->maximum());
  // The preset shows the speed without switching the spindle.
  SliderGuard = position != ScrollBar1->value() ? 1 : 0;
  ScrollBar1->setValue(position);
  Label[29]->setText(QStringLiteral("%1%").arg(position));
}

void TSignaltestformNeu::SetLamp(int lamp, const QColor& colour) {
  // Out-of-range or missing lamps are ignored; LampColour returns an invalid QColor for them,
  // which never equals kLampSilver.
  if (lamp >= 1 && lamp <= kLamps && AutoLed[lamp]) AutoLed[lamp]->SetFaceColor(colour);
}

QColor TSignaltestformNeu::LampColour(int lamp) const {
  return lamp >= 1 && lamp <= kLamps && AutoLed[lamp] ? AutoLed[lamp]->FaceColor() : QColor();
}

void TSignaltestformNeu::ShowLamp(int lamp, bool shown) {
  if (lamp < 1 || lamp > kLamps) return;
  AutoLed[lamp]->setVisible(shown);
  const int entry = EntryOfLamp(lamp);
  if (entry) Label[CaptionOfEntry(entry)]->setVisible(shown);
}

void TSignaltestformNeu::AutoLedClick(QObject* sender) {
  // An open guard shows error 12 and a locked machine sets error 14; in both cases the click is
  // dropped.
  if (GuardOpen) {
    ShowError(12);
    return;
  }
  if (MachineLocked) {
    ControllerErrorNo = 14;
    return;
  }
  int lamp = 0;
  for (int n = 1; n <= kLamps; ++n)
    if (AutoLed[n] == sender) lamp = n;
  if (lamp == 0) return;
  // Under selector 5 every lamp, inputs included, sends its entry number; otherwise input lamps
  // map to 0 and do nothing.
  if (SpecialFunctionSelector == 5) {
    SignalTestAction(EntryOfLamp(lamp));
    return;
  }
  if (const int action = ActionOfLamp(lamp)) SignalTestAction(action);
}

void TSignaltestformNeu::ScrollBar1Change() {
  // A locked machine only sets error 14; the slider keeps its new position, but no speed is taken
  // from it.
  if (MachineLocked) {
    ControllerErrorNo = 14;
    return;
  }
  if (SliderGuard) {
    SliderGuard = 0;
    return;
  }
  SetTestSpindleSpeed(ScrollBar1->value());
}

// EndSignalTest starts the sequencer's end chain; the dialog then hands the graphic back and
// closes as accepted.
void TSignaltestformNeu::BitBtn1Click() {
  EndSignalTest();
  GiveGraphicBack();
  done(QDialog::Accepted);
}

void TSignaltestformNeu::EscapeKey() { BitBtn1Click(); }

void TSignaltestformNeu::BitBtnClick(QObject* sender) {
  if (sender && (sender == ImageEnde || sender == ImageEndeEnabled || sender == BitBtn1)) BitBtn1Click();
}
