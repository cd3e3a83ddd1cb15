/*
 * Builds the parameter dialog's widget tree in code: a fixed-size frame holding a tab widget and a
 * bottom button strip, then the tab sheets and nested page controls listed in kSheets and
 * kPageControls, then on each sheet the controls for the rows of kRows plus hand-listed extra
 * labels, group boxes, buttons and check boxes. BuildForm runs these steps in a fixed order. Every
 * widget gets an object name, and BindControls later fills the dialog's member pointers by looking
 * those names up with findChild, so a name made here and a name bound there must match exactly.
 * Placement is absolute: SheetFlow stacks items top-down and wraps into further columns, and the
 * families of ten numbered controls sit in a grid above that flow.
 */
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>
#include <string>
#include <vector>

#include "components/ColorBut.h"
#include "components/KeyGrabber.h"
#include "components/VarEdit.h"
#include "settings/ParamTable.h"
#include "ui/params/ChoiceLists.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/PagesDlgSheets.h"
#include "ui/params/ParamBindings.h"

using namespace ParamBinding;

// The form as designed: the frame, the page controls with their sheets, and on each sheet the
// controls of the binding table and the further named controls, placed label by control in
// up to three columns, the ten-tool and ten-message families as a grid above them.

namespace {

// Height of one flow row in pixels. Each widget is drawn 2 px shorter than its slot, which leaves
// a gap between rows.
constexpr int kRowHeight = 22;
constexpr int kContentWidth = 604;
constexpr int kContentHeight = 340;
constexpr int kColumns = 3;
// With 604 px over 3 columns this is 201 px per column. SheetFlow::Place uses it as the column
// pitch and, less 8, as the default item width of 193 px.
constexpr int kColumnWidth = kContentWidth / kColumns;
// Label, field and the unit label beside it fill one column.
constexpr int kLabelWidth = 94;
// 94 px of label, a 2 px gap and 62 px of field take 158 of a column's 193 px, which leaves room
// for a unit label.
constexpr int kFieldWidth = 62;

// Skips a null object, so callers may pass the result of a lookup that found nothing. It also
// skips a tag of 0, which leaves the "Tag" property unset rather than storing a zero.
void SetTag(QObject* o, int tag) {
  if (o && tag != 0) o->setProperty("Tag", tag);
}

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// The log name of the entry, without the tool or message number of a family.
QString EntryCaption(const Row& row) {
  // EntryIndex with index 1 gives the parameter slot of the row's first instance. A negative
  // result means there is no log name, and the caption then falls back to the entry name below.
  const int n = EntryIndex(row, 1);
  QString caption = n >= 0 ? Utf8(ParamLogName(n)) : QString();
  // Only for family rows (count != 0). The log name of instance 1 ends in " 1", and the grid
  // header should name the whole column. For example, a log name "Farbe 1" becomes "Farbe", while
  // a name ending in " 11" is left as it is.
  if (row.count != 0 && caption.endsWith(QLatin1String(" 1"))) caption.chop(2);
  // Covers both a missing log name and a log name that was empty.
  if (caption.isEmpty()) caption = QString::fromLatin1(row.entry);
  return caption;
}

// The caption of a radio button: its format or value name where the form shows one.
QString RadioCaption(const Row& row) {
  // Keyed by the control's object name, not by the entry, because several radio buttons share one
  // entry and each needs its own caption. Two different controls here map to the same caption
  // "Graustufen PWM", one on the laser sheet and one on the grinding sheet.
  static const std::map<std::string, const char*> captions = {
      {"rbHPGL", "HPGL"}, {"RadioButton2", "Bohren 1"}, {"RadioButton3", "Bohren 2"}, {"rbDinIso", "DIN/ISO"},
      {"RadioButton5", "MultiCAM 3D"}, {"rbMulticam2d", "MultiCAM 2D"}, {"rbIsel", "ISEL NCP"},
      {"RadioButton8", "PostScript (EPS, AI)"}, {"RadioButton9", "DXF 2D"}, {"RadioButton10", "Eigenes Format"},
      {"rbAus", "Aus"}, {"rbEin", "Ein"}, {"rbEinMitGitter", "Ein mit Gitter"},
      {"RBAutoSortNie", "Nie"}, {"RBAutoSortImmer", "Immer"}, {"RBAutoSortFrage", "Fragen"},
      {"CBT2alle", "Alle"}, {"CBT2ungerade", "Ungerade"}, {"CBT2gerade", "Gerade"},
      {"RBZHKKeine", "Keine"}, {"RBZHKTast", "Taster"}, {"RBZHKEing", "Eingang"}, {"RBZHKAnalog", "Analog"},
      {"RBZHKTolmik", "Tolmik"}, {"RBZHKTolmikPro", "Tolmik Pro"},
      {"GBFarbAus", "Aus"}, {"GBFarbZ", "Z"}, {"GBFarbDreh", "Drehung"}, {"GBFarbDrehNeg", "Drehung negativ"},
      {"GBFarbZ2", "Z 2"}, {"rbKeine", "Keine"}, {"rbLaserGraustufenPWM", "Graustufen PWM"},
      {"rbLaserGraustufenPWMInvertiert", "Graustufen PWM invertiert"}, {"rbSchleifenGraustufenPWM", "Graustufen PWM"},
      {"rbSchleifenGraustufenPWMInvertiert", "Graustufen PWM invertiert"},
  };
  // A radio button that is not listed shows its object name as its caption.
  const auto it = captions.find(row.control);
  return it != captions.end() ? Utf8(it->second) : QString::fromLatin1(row.control);
}

// Every variant allows a sign. Integer fields have 0 decimal places, Hundredths fields have 2, and
// any other Show value gives a real field with 3 decimal places.
void ConfigureField(TVarEdit* field, Show show) {
  switch (show) {
    case Show::Integer:
      field->SetTyp(typInteger);
      field->SetVorzeichen(true);
      field->SetNachKommaStellen(0);
      break;
    case Show::Hundredths:
      field->SetTyp(typReal);
      field->SetVorzeichen(true);
      field->SetNachKommaStellen(2);
      break;
    default:
      field->SetTyp(typReal);
      field->SetVorzeichen(true);
      field->SetNachKommaStellen(3);
      break;
  }
}

// Creates the widget that matches the row's ControlKind and gives it the object name that
// BindControls and BindFamily later search for. The caller positions it.
QWidget* NewControl(const Row& row, const QString& name, QWidget* parent) {
  QWidget* w = nullptr;
  switch (KindOf(row)) {
    case ControlKind::VarEdit: {
      auto* field = new TVarEdit(parent);
      ConfigureField(field, row.show);
      w = field;
      break;
    }
    // In a family grid the column header already shows the caption, so each of the ten check boxes
    // stays without text and fits in its 20 px slot.
    case ControlKind::CheckBox: w = new QCheckBox(row.count ? QString() : EntryCaption(row), parent); break;
    case ControlKind::RadioButton: w = new QRadioButton(RadioCaption(row), parent); break;
    case ControlKind::ComboBox: {
      auto* box = new QComboBox(parent);
      // The items come from DesignItems, looked up by the final object name. A family combo
      // therefore gets the items registered for that numbered name.
      box->addItems(DesignItems(name));
      w = box;
      break;
    }
    case ControlKind::ColorBut: w = new TColorBut(parent); break;
    case ControlKind::TrackBar: {
      auto* bar = new QSlider(Qt::Horizontal, parent);
      // Track bars always run from 0 to 100, whatever the row's value range is.
      bar->setRange(0, 100);
      w = bar;
      break;
    }
    case ControlKind::Edit: w = new QLineEdit(parent); break;
    // Both a plain edit and a mask edit become a QLineEdit. Only the "VclClass" property tells
    // them apart for code that reads it.
    case ControlKind::MaskEdit:
      w = new QLineEdit(parent);
      w->setProperty("VclClass", QStringLiteral("TMaskEdit"));
      break;
    case ControlKind::Image:
      w = new QLabel(parent);
      w->setProperty("VclClass", QStringLiteral("TImage"));
      static_cast<QLabel*>(w)->setScaledContents(true);
      static_cast<QLabel*>(w)->setFrameShape(QFrame::Box);
      break;
  }
  // The object name is what makes the widget reachable later. Two calls with the same name would
  // leave findChild returning only one of them.
  w->setObjectName(name);
  return w;
}

// Places a sheet's items top-down in columns.
class SheetFlow {
 public:
  // top is the y offset where the flow starts, for example below a family grid. Each column
  // restarts at it when the flow wraps.
  SheetFlow(QWidget* sheet, int top) : sheet_(sheet), top_(top), y_(top) {}

  // Puts w in the current column at the running y and moves y down by height. Width defaults to
  // the column's item width.
  void Place(QWidget* w, int height, int width = kColumnWidth - 8) {
    // Wraps when the item would pass the content height, but not when the column is still empty
    // (y_ == top_). An item taller than the space therefore stays in place instead of wrapping
    // again. Example: with top 0 and y 330, a 22 px row gives 352 > 340, so it goes to column 1 at
    // y 0, x = 6 + 201 = 207.
    if (y_ + height > kContentHeight && y_ > top_) {
      ++column_;
      y_ = top_;
    }
    // 6 px margin left and top. The item is drawn 2 px shorter than its slot.
    w->setGeometry(6 + column_ * kColumnWidth, 6 + y_, width, height - 2);
    y_ += height;
  }
  // Puts a caption label and its control on one flow row. Only the label advances the flow; the
  // control is set to the label's right on the same row.
  void PlacePair(QWidget* control, const QString& caption) {
    auto* label = new QLabel(sheet_);
    // A long name keeps its distinguishing end in view ("... MaxX", "... MinX").
    label->setText(label->fontMetrics().elidedText(caption, Qt::ElideMiddle, kLabelWidth));
    // The label is named after the control plus "Label", so it can be found from the control's
    // name.
    label->setObjectName(control->objectName() + QLatin1String("Label"));
    Place(label, kRowHeight, kLabelWidth);
    // Drops the label text 2 px so it lines up with the text inside the field beside it.
    label->move(label->x(), label->y() + 2);
    // Undoes that 2 px shift, so the field starts at the flow row's y, 96 px right of the label's
    // left edge. The control must already carry its object name, which NewControl sets.
    control->setGeometry(label->x() + kLabelWidth + 2, label->y() - 2, kFieldWidth, kRowHeight - 2);
  }

 private:
  // Parent for the caption labels that PlacePair creates.
  QWidget* sheet_;
  // y_ is the next free y in the current column. column_ counts wraps and is not capped at
  // kColumns.
  int top_, y_;
  int column_ = 0;
};

// One hand-listed widget. It gives the sheet's object name, the widget's object name and its
// caption, which may be empty.
struct ExtraControl {
  const char* sheet;
  const char* name;
  const char* caption;
};

}  // namespace

// The order matters. Sheets must exist before controls are put on them, and BindControls can only
// find widgets created by the steps before it.
void TPagesDlg::BuildForm() {
  BuildFrame();
  BuildSheets();
  BuildControls();
  BuildRuleControls();
  BuildSignalControls();
  // Runs after the rule and signal controls are built so their widgets can be found by name. Any
  // member whose widget is not created by this point stays null.
  BindControls();
  BuildTechnologyControls();
}

// Makes the fixed frame. The dialog is 640 × 472: Panel1 takes the top 421 px and holds the main
// tab widget, and pLaserMenue is a 43 px strip from y 428 with the image pairs and buttons.
void TPagesDlg::BuildFrame() {
  setObjectName("PagesDlg");
  SetTag(this, 40000);
  setWindowTitle(QStringLiteral("Parameter"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(11);
  setFont(f);
  // Only resizes. The window flags above request a fixed-size dialog that stays on top, with a
  // title bar.
  resize(640, 472);

  // "VclClass" records the design class of a widget whose Qt type is more generic, here a plain
  // QWidget standing for a panel.
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel1->setProperty("VclClass", QStringLiteral("TPanel"));
  Panel1->setGeometry(0, 0, 640, 421);
  ParamFenster = new QTabWidget(Panel1);
  ParamFenster->setObjectName("ParamFenster");
  SetTag(ParamFenster, 40000);
  ParamFenster->setGeometry(5, 4, 631, 412);

  pLaserMenue = new QWidget(this);
  pLaserMenue->setObjectName("pLaserMenue");
  pLaserMenue->setProperty("VclClass", QStringLiteral("TPanel"));
  pLaserMenue->setGeometry(-2, 428, 641, 43);
  // Makes one hidden 40 × 40 image from a standard style icon. A lit image uses the icon's Active
  // mode and a blue background and border.
  auto image = [this](QLabel*& l, const char* name, int left, QStyle::StandardPixmap picture, bool lit) {
    l = new QLabel(pLaserMenue);
    l->setObjectName(name);
    l->setProperty("VclClass", QStringLiteral("TImage"));
    l->setScaledContents(true);
    l->setPixmap(style()->standardIcon(picture).pixmap(40, 40, lit ? QIcon::Active : QIcon::Normal));
    if (lit) l->setStyleSheet(QStringLiteral("background-color: #cfe3ff; border: 1px solid #3a78c8;"));
    l->setGeometry(left, 1, 40, 40);
    l->hide();
  };
  // Each picture is made twice at the same x, once plain and once lit (the "Enabled" set below).
  // All six start hidden.
  image(ImageOK, "ImageOK", 10, QStyle::SP_DialogOkButton, false);
  image(ImageCancel, "ImageCancel", 60, QStyle::SP_DialogCancelButton, false);
  image(ImageParameterSave, "ImageParameterSave", 110, QStyle::SP_DialogSaveButton, false);
  image(ImageOKEnabled, "ImageOKEnabled", 10, QStyle::SP_DialogOkButton, true);
  image(ImageCancelEnabled, "ImageCancelEnabled", 60, QStyle::SP_DialogCancelButton, true);
  image(ImageParameterSaveEnabled, "ImageParameterSaveEnabled", 110, QStyle::SP_DialogSaveButton, true);
  // Makes one 75 × 29 push button on the strip with its own Arial 11 px font, the design class
  // name and a tag.
  auto button = [this](QPushButton*& b, const char* name, const char* caption, int tag, int left) {
    b = new QPushButton(Utf8(caption), pLaserMenue);
    b->setObjectName(name);
    b->setProperty("VclClass", QStringLiteral("TBitBtn"));
    SetTag(b, tag);
    QFont bf(QStringLiteral("Arial"));
    bf.setPixelSize(11);
    b->setFont(bf);
    b->setGeometry(left, 7, 75, 29);
  };
  button(BitBtn1, "BitBtn1", "OK", 30000, 192);
  button(BitBtn2, "BitBtn2", "&Abbruch", 30003, 286);
  button(BitBtn4, "BitBtn4", "&Sichern", 30007, 376);
  // Makes OK the default button, so Enter in the dialog triggers it.
  BitBtn1->setDefault(true);

  KeyGrabber1 = new TKeyGrabber(this);
  KeyGrabber1->setObjectName("KeyGrabber1");
  KeyGrabber1->setGeometry(0, 0, 28, 28);

  // The dialogs below are only created and configured here. They are not shown.
  ColorDialog = new QColorDialog(this);
  ColorDialog->setObjectName("ColorDialog");
  // A null ext leaves the default suffix unset. Otherwise a typed file name without an extension
  // gets that suffix.
  auto fileDialog = [this](QFileDialog*& d, const char* name, const char* filter, const char* ext) {
    d = new QFileDialog(this);
    d->setObjectName(name);
    d->setNameFilter(QString::fromLatin1(filter));
    if (ext) d->setDefaultSuffix(QString::fromLatin1(ext));
  };
  fileDialog(MPictureDialog, "MPictureDialog", "(*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)", nullptr);
  // Programs carry no extension here: the system dialog lists the files the user may run.
  fileDialog(ExtEditDialog, "ExtEditDialog", "(*)", nullptr);
  // The user must pick a file that already exists.
  ExtEditDialog->setFileMode(QFileDialog::ExistingFile);
  // The QDir filter set next is applied by Qt's own dialog, which is why the native dialog is
  // turned off here.
  ExtEditDialog->setOption(QFileDialog::DontUseNativeDialog, true);
  ExtEditDialog->setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
  // Filters to *.mes files and appends "mes" to a name typed without an extension.
  fileDialog(ODMessdatei, "ODMessdatei", "(*.mes)", "mes");
}

// Creates one tab per kSheets entry in the page control named by its pageControl. Any page control
// from kPageControls that belongs to that sheet is nested inside it, filling the sheet.
void TPagesDlg::BuildSheets() {
  // Maps page-control names to widgets and starts with the main tab widget only.
  std::map<std::string, QTabWidget*> controls = {{"ParamFenster", ParamFenster}};
  for (const SheetInfo& info : std::vector<SheetInfo>(kSheets, kSheets + kSheetCount)) {
    // at() throws std::out_of_range if the owning page control has not been made yet. kSheets must
    // therefore list the sheet that holds a nested page control before the sheets placed in it.
    QTabWidget* owner = controls.at(info.pageControl);
    auto* sheet = new QWidget(owner);
    sheet->setObjectName(info.name);
    SetTag(sheet, info.tag);
    owner->addTab(sheet, Utf8(info.caption));
    for (int i = 0; i < kPageControlCount; ++i) {
      const PageControlInfo& pc = kPageControls[i];
      // Page controls with no sheet, or with a different sheet, are skipped.
      if (!pc.sheet || std::string(pc.sheet) != info.name) continue;
      auto* nested = new QTabWidget(sheet);
      nested->setObjectName(pc.name);
      SetTag(nested, pc.tag);
      // The layout keeps the nested page control sized to the sheet, with a 2 px margin.
      auto* layout = new QVBoxLayout(sheet);
      layout->setContentsMargins(2, 2, 2, 2);
      layout->addWidget(nested);
      controls[pc.name] = nested;
    }
  }
  // These lookups throw if the tables define no page control of that name.
  PCKoordinaten = controls.at("PCKoordinaten");
  PCWerkzeuge = controls.at("PCWerkzeuge");
  PCSonstige = controls.at("PCSonstige");
  PCTechnologie = controls.at("PCTechnologie");
  PCMaschine = controls.at("PCMaschine");
  PCMaschine->setUsesScrollButtons(true);
  // TSSystem is still built like every other sheet, so its buttons exist for binding. Only its tab
  // is passed to SetTabVisible with false.
  SetTabVisible(Sheet("TSSystem"), false);
}

// Fills every sheet in kSheets order. First comes the family grid, then special blocks for some
// sheets, then the single controls from kRows, then the hand-listed extras, all placed through one
// SheetFlow per sheet.
void TPagesDlg::BuildControls() {
  // The named controls outside the binding table, with their design captions.
  static const ExtraControl labels[] = {
      {"TSSonstigeJobausfuehrung", "werkwechsel", "Werkzeugwechsel"},
      {"TSTechnologiePlasma", "lTasterText", ""},
      {"TSTechnologiePlasma", "lArcGoodText", ""},
      {"TSMaschinenAnzeige", "lWindowSize", "Fenstergröße"},
      {"TSMaschinenAnzeige", "lWindowsStil", "Stil"},
      {"TSMaschineSchnittstellen", "lComSchnittstelle", "COM-Schnittstelle"},
      {"TSMaschineSchnittstellen", "Label52", "Netzwerkadapter"},
      {"TSAktKoordinaten", "Label17", "X"},
      {"TSAktKoordinaten", "Label18", "Y"},
      {"TSAktKoordinaten", "lKoordinatenZ", "Z"},
      {"TSAktKoordinaten", "lKoordWerkstueckBereichVonUnit", ""},
      {"TSAktKoordinaten", "lKoordWerkstueckBereichBisUnit", ""},
      {"TSAktKoordinaten", "Label24", "von"},
      {"TSAktKoordinaten", "Label20", "bis"},
      {"TSTechnologieLaser", "lFocusZHoehe", "Fokus Z-Höhe"},
      {"TSTechnologieLaser", "lLaserGeschwindigkeit", "Lasergeschwindigkeit"},
      {"TSMaschineAchseX", "Label63", "Offset Parallelachse"},
      {"TSMaschineAchseX", "Label64", "mm"},
      {"TSMaschineAchseY", "Label65", "Offset Parallelachse"},
      {"TSMaschineAchseY", "Label66", "mm"},
      {"TSTechnologieDosieren", "Label104", "Vorlauf"},
      {"TSTechnologieDosieren", "Label105", "Nachlauf"},
      {"TSTechnologie3DDruck", "Label81", "Kantenreduktion"},
      {"TSTechnologie3DDruck", "Label96", "%"},
      {"TSWerkzeugWechsler", "lAchsbezeichnungWechslerAchse4", "4. Achse"},
      {"TSFormat", "Label79", "Programmierbar als"},
      {"TSMaschineReferenzfahrt", "lReferenzAchsBezeichnungAchse4", "4. Achse"},
      {"TSMaschineReferenzfahrt", "lReferenzfahrtEnde", "Ende"},
      {"TSMaschineReferenzfahrt", "lReferenzfahrtAchse4", "Referenzfahrt 4. Achse"},
      {"TSMaschineManuellFahren", "lManuellBezeichnungAchse4", "4. Achse"},
      {"TSAktKoordinaten", "Label23", "Skalierungsfaktoren"},
      {"TSAktKoordinaten", "Label78", "Sicherheitsabstand"},
      {"TSFormat", "Label29", "Maßeinheit"},
      {"TSFormat", "Label80", "Einheiten"},
      {"TSMaschineSpindel", "lSpindelDrehzahl", "Drehzahl"},
  };
  // Groups and panels that the visibility rules switch as a whole.
  static const ExtraControl groups[] = {
      {"TSTechnologie3DDruck", "GroupBox76", "Füllung"},
      {"TSTechnologie3DDruck", "GroupBox77", "Stützen"},
      {"TSTechnologieLaser", "GroupBox44", "Farbschattierung"},
      {"TSTechnologieLaser", "GroupBox27", "Graustufen PWM"},
      {"TSTechnologieLaser", "gbKantenLeistunsreduktion", "Kanten-Leistungsreduktion"},
      {"TSTechnologieSchleifen", "GroupBox73", "Schleifen"},
      {"TSTechnologieSchleifen", "GroupBox74", "Graustufen PWM"},
      {"TSTechnologieDosieren", "gbDosierenDosieren", "Dosieren"},
      {"TSMaschineMasseDimension", "gbMessOffsets", "Null Offset"},
      {"TSDefinition", "gbMultipleNull4Achse4", "4. Achse"},
      {"TSWerkzeugWechsler", "gbWechslerMagazinPosition4", "Magazinposition 4. Achse"},
      {"TSAktKoordinaten", "gbKoordinatenAchse4", "4. Achse"},
      {"TSMaschineUeberwachung", "PanelKritischerBereich", "Kritischer Bereich"},
      {"TSMaschinenAnzeige", "GroupBox61", "Externer Editor"},
      {"TSFormat", "GroupBox17", "HPGL - MultiCAM - DIN/ISO - NCP"},
      {"TSFormat", "GroupBox19", ""},
      {"TSSonstigeJobausfuehrung", "GroupBox21", "aktiv"},
      {"TSSonstigeJobausfuehrung", "GroupBox24", "Anzahl zusätzlicher Schnitte"},
      {"TSSonstigeJobausfuehrung", "GroupBox63", "Tiefe der zusätzlichen Schnitte"},
  };
  // Buttons placed through the flow at 26 × 120.
  static const ExtraControl buttons[] = {
      {"TSMaschinenAnzeige", "Button49", ".."},
      {"TSSystem", "logfiledelete", "Clear"},
      {"TSSystem", "storenow", "store all params"},
      {"TSSystem", "loadnow", "load all params"},
  };
  // Check boxes that carry their own captions and take one flow row each.
  static const ExtraControl boxes[] = {
      {"TSJobSpeicherung", "cbSaveNextJob", "Nächsten Job speichern"},
      {"TSMaschineFunktionen", "cbJobSpeicherung", "Jobspeicherung"},
      {"TSMaschineFunktionen", "CBM4Achse", "4. Achse aktiv"},
      {"TSTechnologieDigitalisieren", "cbTechnologieDigitalisieren", "Digitalisieren"},
      {"TSMaschineFunktionen", "CBMMakro", "Makros"},
      {"TSMaschineFunktionen", "CBMMeldung", "Maschinenmeldungen"},
      {"TSMaschineFunktionen", "CBMDoppelkopf", "Doppelkopf"},
      {"TSJobSpeicherung", "cbAutoHomingAtStart", "Referenzfahrt beim Start"},
      {"TSJobSpeicherung", "cbHomingWithI250", "Referenzfahrt mit Eingang 250"},
      {"TSJobSpeicherung", "cbAutoRepeatJob", "Job automatisch wiederholen"},
  };
  // Choices the connection check sets and the parameter sync reads, each pair in a group of
  // its own so that it stays exclusive.
  struct ExtraChoice {
    // sheet is where the choice goes and group is the object name of its untitled group box. A
    // null second name would leave a one-button group.
    const char* sheet;
    const char* group;
    const char* first;
    const char* firstCaption;
    const char* second;
    const char* secondCaption;
  };
  // The two radio buttons share a group box as parent, which keeps them exclusive of the other
  // radio buttons on the sheet.
  static const ExtraChoice choices[] = {
      {"TSMaschineFunktionen", "gbRundachse", "RB2RAEna", "Rundachse", "RB1RAEna", "Rundachse mit Achse 4"},
  };

  // The controls of the table, each once (a control can serve two rows).
  std::map<std::string, std::vector<const Row*>> singles, families;
  // Not used below.
  std::vector<std::string> sheetOrder;
  std::map<std::string, bool> made;
  for (int i = 0; i < kRowCount; ++i) {
    const Row& row = kRows[i];
    // De-duplicates by control name, and the first row in kRows wins. That row decides the sheet,
    // the kind and whether the control goes in a family or stands alone; later rows for the same
    // control add nothing.
    if (made[row.control]) continue;
    made[row.control] = true;
    (row.count ? families : singles)[row.sheet].push_back(&row);
  }

  // Each sheet starts a fresh layout. The keys of families and singles are sheet names as strings.
  for (int s = 0; s < kSheetCount; ++s) {
    const SheetInfo& info = kSheets[s];
    QWidget* sheet = Sheet(info.name);
    const std::string name = info.name;
    int top = 0;

    // Families: one column per family, one line per tool or message.
    const auto fam = families.find(name);
    if (fam != families.end()) {
      const auto& rows = fam->second;
      // Splits the width, less 30 px for the number column, evenly among the families on the
      // sheet. Example: three families give (604 − 30) / 3 = 191 px, with columns at x 32, 223 and
      // 414.
      const int width = (kContentWidth - 30) / static_cast<int>(rows.size());
      // Leaves one row above the grid, where a tool-group line may go.
      top = kRowHeight;
      for (int k = 1; k <= 10; ++k) {
        auto* number = new QLabel(QString::number(k), sheet);
        number->setObjectName(QStringLiteral("%1Number%2").arg(info.name).arg(k));
        // Numbers 1 to 10 sit at x 6, one row each below the header row.
        number->setGeometry(6, 8 + top + k * kRowHeight, 24, kRowHeight - 2);
      }
      for (size_t c = 0; c < rows.size(); ++c) {
        const Row& row = *rows[c];
        const int x = 32 + static_cast<int>(c) * width;
        auto* header = new QLabel(EntryCaption(row), sheet);
        header->setObjectName(QString::fromLatin1(row.control) + QLatin1String("Header"));
        header->setGeometry(x, 6 + top, width - 6, kRowHeight - 2);
        for (int k = 1; k <= 10; ++k) {
          QWidget* w = NewControl(row, ControlName(row, k), sheet);
          // Check boxes and images get a 20 px slot. Other controls get the column width less 8,
          // capped at 120; with 191 px columns that is 120.
          const bool small = KindOf(row) == ControlKind::CheckBox || KindOf(row) == ControlKind::Image;
          w->setGeometry(x, 6 + top + k * kRowHeight, small ? 20 : std::min(width - 8, 120), kRowHeight - 2);
        }
      }
      // One header row and ten control rows are below the offset, so a sheet with a family grid
      // starts its flow at 22 + 242 = 264.
      top += 11 * kRowHeight;
    }
    // Sheets with no family start their flow at y 0.
    SheetFlow flow(sheet, top);

    // The tool-group buttons of a tool sheet, on one line above the grid.
    static const std::map<std::string, const char*> groupPrefix = {
        {"TSWerkzeugAktivierung", "rb"}, {"TSWerkzeugGeschwindigkeiten", "rbGes"}, {"TSWerkzeugMasse", "rbMass"},
        {"TSWerkzeugLaengenKorrektur", "rbLaengeK"}, {"TSWerkzeugWechsler", "rbWechsler"}};
    // The three buttons are named prefix + range, for example "rbGes11bis20", which are the names
    // BindControls binds.
    if (const auto g = groupPrefix.find(name); g != groupPrefix.end()) {
      const char* const ranges[] = {"1bis10", "11bis20", "21bis30"};
      const char* const captions[] = {"1 - 10", "11 - 20", "21 - 30"};
      // A holder widget of their own keeps the three buttons exclusive among themselves, apart
      // from other radio buttons on the sheet.
      auto* group = new QWidget(sheet);
      group->setObjectName(QString::fromLatin1(g->second) + QLatin1String("Gruppe"));
      group->setGeometry(6, 4, 300, kRowHeight);
      for (int i = 0; i < 3; ++i) {
        auto* rb = new QRadioButton(QString::fromLatin1(captions[i]), group);
        rb->setObjectName(QString::fromLatin1(g->second) + QString::fromLatin1(ranges[i]));
        rb->setGeometry(i * 90, 0, 88, kRowHeight - 2);
      }
    }

    // The work offsets: one line per offset with its X, Y, Z and fourth-axis fields.
    if (name == "TSDefinition") {
      const char* const axes[] = {"X", "Y", "Z", "4"};
      // Six lines starting at y 28, one row apart. The lines for offset 1 to 6 are at y 28, 50, …,
      // 138.
      for (int n = 1; n <= 6; ++n) {
        const int y = 6 + n * kRowHeight;
        auto* label = new QLabel(sheet);
        label->setObjectName(QStringLiteral("lNullpunkt%1").arg(n));
        label->setGeometry(6, y + 2, 130, kRowHeight - 2);
        for (int a = 0; a < 4; ++a) {
          // The field is searched anywhere under the dialog and moved onto this sheet. A field
          // that is not found is skipped, and its row keeps only its labels.
          auto* field = findChild<TVarEdit*>(QStringLiteral("vNull%1%2").arg(n).arg(axes[a]));
          if (field) field->setParent(sheet);
          // X, Y and Z sit at x 140, 212 and 284, 72 px apart. The fourth axis sits at 506, to the
          // right of its own label at 396.
          const int x = a < 3 ? 140 + a * 72 : 506;
          if (field) field->setGeometry(x, y, 68, kRowHeight - 2);
        }
        auto* unit = new QLabel(QStringLiteral("mm"), sheet);
        // The unit labels are numbered 54 to 59, that is 53 + n, not 1 to 6.
        unit->setObjectName(QStringLiteral("lUnitG%1").arg(53 + n));
        unit->setGeometry(140 + 3 * 72, y + 2, 36, kRowHeight - 2);
        auto* label4 = new QLabel(sheet);
        label4->setObjectName(QStringLiteral("lAchse4Nullpunkt%1").arg(n));
        label4->setGeometry(396, y + 2, 108, kRowHeight - 2);
        auto* unit4 = new QLabel(QStringLiteral("mm"), sheet);
        unit4->setObjectName(QStringLiteral("l4UnitG%1").arg(53 + n));
        unit4->setGeometry(578, y + 2, 36, kRowHeight - 2);
      }
      // Skips everything below for this sheet: no single rows, no extras and no flow.
      continue;
    }
    if (name == "TSMakro") {
      const char* const lists[] = {"ListBox1", "ListBox2", "ListBox3"};
      // From x 6 the lists take 190, 240 and 160 px with 6 px gaps, so they end at x 608.
      const int widths[] = {190, 240, 160};
      int x = 6;
      for (int i = 0; i < 3; ++i) {
        auto* list = new QListWidget(sheet);
        list->setObjectName(lists[i]);
        list->setGeometry(x, 6, widths[i], 250);
        x += widths[i] + 6;
      }
      auto* reload = new QPushButton(QStringLiteral("Neu laden"), sheet);
      reload->setObjectName("NeuladenBtn");
      reload->setGeometry(6, 262, 100, 24);
      // Restarts the flow below the lists and the reload button, so the sheet's other items do not
      // cover them.
      flow = SheetFlow(sheet, 290);
    }
    if (name == "TSMaschineSignalAssistent") {
      // Two tables of two columns each: inputs on the left at x 6, outputs on the right at x 308,
      // each 296 wide and starting two rows down.
      for (const char* vle : {"VLEEingang", "VLEAusgang"}) {
        auto* table = new QTableWidget(0, 2, sheet);
        table->setObjectName(vle);
        table->setProperty("VclClass", QStringLiteral("TValueListEditor"));
        table->setHorizontalHeaderLabels({std::string(vle) == "VLEEingang" ? QStringLiteral("Eingang")
                                                                             : QStringLiteral("Ausgang"),
                                          QStringLiteral("Leitung")});
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(true);
        // These tables are placed directly and do not move the flow.
        table->setGeometry(std::string(vle) == "VLEEingang" ? 6 : 308, 6 + 2 * kRowHeight, 296, 290);
      }
    }

    // Single controls: radio buttons of one entry in their own group, the rest label by control.
    const auto sing = singles.find(name);
    // One group box per entry on this sheet. All radio buttons of one entry share it and are
    // exclusive with each other.
    std::map<std::string, QGroupBox*> radioGroups;
    if (sing != singles.end()) {
      // Counted before placing, so the group box is created at its full height on first use.
      std::map<std::string, int> radioCount;
      for (const Row* row : sing->second)
        if (KindOf(*row) == ControlKind::RadioButton) ++radioCount[row->entry];
      for (const Row* row : sing->second) {
        QWidget* w = NewControl(*row, ControlName(*row), sheet);
        switch (KindOf(*row)) {
          case ControlKind::RadioButton: {
            // The reference into the map lets the first radio button of an entry create the group,
            // and the ones after it reuse it.
            QGroupBox*& group = radioGroups[row->entry];
            const int n = radioCount[row->entry];
            if (!group) {
              group = new QGroupBox(EntryCaption(*row), sheet);
              group->setObjectName(QString::fromLatin1(row->entry) + QString::fromLatin1(info.name) +
                                   QLatin1String("Group"));
              // Height is 22 px for the title plus 20 per button. Three buttons give 82 px. The
              // width is the flow default of 193.
              flow.Place(group, 22 + n * 20);
              group->setProperty("placed", 0);
            }
            // The "placed" property counts the buttons already inside the group. The k-th button
            // goes at y 18 + 20·k.
            const int index = group->property("placed").toInt();
            group->setProperty("placed", index + 1);
            w->setParent(group);
            // The button is 12 px narrower than the group, 181 px at the default width.
            w->setGeometry(8, 18 + index * 20, group->width() - 12, 19);
            break;
          }
          // A check box shows its own caption, so it takes a single row with no label beside it.
          case ControlKind::CheckBox: flow.Place(w, kRowHeight); break;
          case ControlKind::Edit: case ControlKind::MaskEdit:
            // These two edits get their caption on a row of its own and the full column width
            // below it, not the 62 px field of a label pair.
            if (std::string(row->control) == "ExtEdit" || std::string(row->control) == "eAutoMessDatei") {
              auto* label = new QLabel(EntryCaption(*row), sheet);
              label->setObjectName(w->objectName() + QLatin1String("Label"));
              flow.Place(label, kRowHeight);
              flow.Place(w, kRowHeight);
              break;
            }
            [[fallthrough]];
          // Every other kind, including combos, color buttons, track bars and images, goes beside
          // a caption label through PlacePair.
          default: flow.PlacePair(w, EntryCaption(*row)); break;
        }
      }
    }
    // The extras follow in a fixed order: check boxes, choices, labels, group boxes, buttons. That
    // order sets where each one lands in the flow.
    for (const ExtraControl& e : boxes)
      if (name == e.sheet) {
        auto* box = new QCheckBox(Utf8(e.caption), sheet);
        box->setObjectName(e.name);
        flow.Place(box, kRowHeight);
      }
    for (const ExtraChoice& c : choices)
      if (name == c.sheet) {
        auto* group = new QGroupBox(sheet);
        group->setObjectName(c.group);
        // 46 px for two buttons and 26 px for one. The buttons start at y 4 and are 20 px apart.
        flow.Place(group, c.second ? 46 : 26);
        int y = 4;
        // A null name in either slot is skipped, so a group can hold one button.
        for (auto [radioName, caption] : {std::pair{c.first, c.firstCaption}, std::pair{c.second, c.secondCaption}}) {
          if (!radioName) continue;
          auto* radio = new QRadioButton(Utf8(caption), group);
          radio->setObjectName(radioName);
          radio->setGeometry(8, y, group->width() - 12, 19);
          y += 20;
        }
      }
    // A label whose caption is empty still takes a flow row.
    for (const ExtraControl& e : labels)
      if (name == e.sheet) {
        auto* label = new QLabel(Utf8(e.caption), sheet);
        label->setObjectName(e.name);
        flow.Place(label, kRowHeight);
      }
    for (const ExtraControl& e : groups)
      if (name == e.sheet) {
        auto* group = new QGroupBox(Utf8(e.caption), sheet);
        group->setObjectName(e.name);
        // These group boxes are 44 px, two rows tall, and contain no controls of their own.
        flow.Place(group, 2 * kRowHeight);
      }
    for (const ExtraControl& e : buttons)
      if (name == e.sheet) {
        auto* button = new QPushButton(Utf8(e.caption), sheet);
        button->setObjectName(e.name);
        // 26 px tall and 120 px wide, narrower than the default column width.
        flow.Place(button, 26, 120);
      }
    if (name == "TSMaschinenAnzeige") {
      auto* edit = new QPushButton(QStringLiteral("Texte"), sheet);
      edit->setObjectName("bTexteEdit");
      flow.Place(edit, 26, 90);
      // Hidden after placing, so its slot in the flow stays empty.
      edit->hide();
    }
    if (name == "TSPasswort") {
      // Made directly on the password sheet as a hidden integer field. It is not placed in the
      // flow, and it is bound to its member here rather than in BindControls.
      vServicePin = new TVarEdit(sheet);
      vServicePin->setObjectName("vServicePin");
      vServicePin->SetTyp(typInteger);
      vServicePin->hide();
    }
  }
}

// Looks the name up among all descendants of the dialog. The member becomes null if no widget has
// that name or the widget is not a T.
template <typename T>
void TPagesDlg::Bind(T*& member, const char* name) {
  member = findChild<T*>(QString::fromLatin1(name));
}

// Fills an array of N members from names numbered from 1. For example, "wakt" binds members[0] to
// "wakt1" and members[N-1] to "wakt" plus N.
template <typename T, size_t N>
void TPagesDlg::BindFamily(T* (&members)[N], const char* prefix) {
  // Each slot is looked up on its own, so a missing number leaves only that slot null.
  for (size_t k = 0; k < N; ++k) members[k] = findChild<T*>(QString::fromLatin1(prefix) + QString::number(k + 1));
}

// Connects each member pointer to the widget built under the same name. The order of these calls
// does not matter, but all of them must run after the widgets exist.
void TPagesDlg::BindControls() {
  Bind(maxx, "maxx");
  Bind(maxy, "maxy");
  Bind(maxz, "maxz");
  Bind(minx, "minx");
  Bind(miny, "miny");
  Bind(minz, "minz");
  Bind(nullx, "nullx");
  Bind(nully, "nully");
  Bind(nullz, "nullz");
  Bind(parkx, "parkx");
  Bind(parky, "parky");
  Bind(parkz, "parkz");
  Bind(tlift, "tlift");
  Bind(vMaterialDicke, "vMaterialDicke");
  Bind(x4null, "x4null");
  Bind(skalx, "skalx");
  Bind(skaly, "skaly");
  Bind(skalz, "skalz");
  Bind(abcheck, "abcheck");
  Bind(cbDefiniereGrenzen, "cbDefiniereGrenzen");
  Bind(nullpunkt, "nullpunkt");
  Bind(x4nullreihe, "x4nullreihe");
  Bind(rbAus, "rbAus");
  Bind(rbEin, "rbEin");
  Bind(rbEinMitGitter, "rbEinMitGitter");
  Bind(cbUseAutoLevelling, "cbUseAutoLevelling");
  Bind(eAutoMessDatei, "eAutoMessDatei");
  BindFamily(wakt, "wakt");
  BindFamily(wfarb, "wfarb");
  BindFamily(wdreh, "wdreh");
  BindFamily(wbez, "wbez");
  BindFamily(waus, "waus");
  BindFamily(weges, "weges");
  BindFamily(wbd, "wbd");
  BindFamily(wvges, "wvges");
  BindFamily(wtief, "wtief");
  BindFamily(zust, "zust");
  BindFamily(wied, "wied");
  Bind(wlautomess, "wlautomess");
  Bind(wlenanaus, "wlenanaus");
  Bind(wlnull, "wlnull");
  Bind(wlschnell, "wlschnell");
  Bind(wlsichern, "wlsichern");
  BindFamily(wlen, "wlen");
  Bind(wlenx, "wlenx");
  Bind(wleny, "wleny");
  Bind(wlenz, "wlenz");
  Bind(cbMessNachGrab, "cbMessNachGrab");
  Bind(cbMessNachRelease, "cbMessNachRelease");
  Bind(cbMessVorRelease, "cbMessVorRelease");
  Bind(cbatcnz0, "cbatcnz0");
  Bind(cbnomb, "cbnomb");
  BindFamily(wwu, "wwu");
  BindFamily(wwx, "wwx");
  BindFamily(wwy, "wwy");
  BindFamily(wwz, "wwz");
  Bind(CBNCFile, "CBNCFile");
  Bind(PosAnzeige, "PosAnzeige");
  Bind(autoload, "autoload");
  Bind(cbBeendenMitSicherheitsAbfrage, "cbBeendenMitSicherheitsAbfrage");
  Bind(cbFahrButtonMitSicherheitsAbfrage, "cbFahrButtonMitSicherheitsAbfrage");
  Bind(cbKeepPar, "cbKeepPar");
  Bind(cbMonitorMagazine, "cbMonitorMagazine");
  Bind(cbMonitorSensor, "cbMonitorSensor");
  Bind(cbParameterImmerSpeichern, "cbParameterImmerSpeichern");
  Bind(cbParameterJobstart, "cbParameterJobstart");
  Bind(cbWindowsDialog, "cbWindowsDialog");
  Bind(drilljob, "drilljob");
  Bind(posspeich, "posspeich");
  Bind(skipfile, "skipfile");
  Bind(stopuhr, "stopuhr");
  Bind(GBFarbAus, "GBFarbAus");
  Bind(GBFarbDreh, "GBFarbDreh");
  Bind(GBFarbDrehNeg, "GBFarbDrehNeg");
  Bind(GBFarbZ, "GBFarbZ");
  Bind(GBFarbZ2, "GBFarbZ2");
  Bind(RBAutoSortFrage, "RBAutoSortFrage");
  Bind(RBAutoSortImmer, "RBAutoSortImmer");
  Bind(RBAutoSortNie, "RBAutoSortNie");
  Bind(progwied, "progwied");
  Bind(vSpindelGeschwindigkeit, "vSpindelGeschwindigkeit");
  Bind(vVorschubGeschwindigkeit, "vVorschubGeschwindigkeit");
  Bind(wartheb, "wartheb");
  Bind(wartsenk, "wartsenk");
  Bind(refjob, "refjob");
  Bind(resume, "resume");
  Bind(zclipping, "zclipping");
  Bind(OvrReset, "OvrReset");
  Bind(startend, "startend");
  Bind(werkwech, "werkwech");
  Bind(vExpertPassWort, "vExpertPassWort");
  Bind(vServicePassWort, "vServicePassWort");
  Bind(DKMPw, "DKMPw");
  Bind(pwda, "pwda");
  Bind(NutzenAnzX, "NutzenAnzX");
  Bind(NutzenAnzY, "NutzenAnzY");
  Bind(NutzenDiffX, "NutzenDiffX");
  Bind(NutzenDiffY, "NutzenDiffY");
  Bind(RAEna, "RAEna");
  Bind(cbTechnologieRundachse, "cbTechnologieRundachse");
  Bind(RADurchmesser, "RADurchmesser");
  Bind(CBTangens, "CBTangens");
  Bind(aushebpupd, "aushebpupd");
  Bind(cbTechnologieTangential, "cbTechnologieTangential");
  Bind(dreh360, "dreh360");
  Bind(CBT2alle, "CBT2alle");
  Bind(CBT2gerade, "CBT2gerade");
  Bind(CBT2ungerade, "CBT2ungerade");
  Bind(TanW1, "TanW1");
  Bind(TanW2, "TanW2");
  Bind(TanH, "TanH");
  Bind(cbDosierenLeistungsreduktion, "cbDosierenLeistungsreduktion");
  Bind(cbTechnologieDosieren, "cbTechnologieDosieren");
  Bind(dosnachlauf, "dosnachlauf");
  Bind(dosvorlauf, "dosvorlauf");
  Bind(RBZHKAnalog, "RBZHKAnalog");
  Bind(RBZHKEing, "RBZHKEing");
  Bind(RBZHKKeine, "RBZHKKeine");
  Bind(RBZHKTast, "RBZHKTast");
  Bind(RBZHKTolmik, "RBZHKTolmik");
  Bind(RBZHKTolmikPro, "RBZHKTolmikPro");
  Bind(VEZHKAEOff, "VEZHKAEOff");
  Bind(VEZHKAETot, "VEZHKAETot");
  Bind(VEZHKAEVerst, "VEZHKAEVerst");
  Bind(VEZHKOSZeit, "VEZHKOSZeit");
  Bind(olzkorr, "olzkorr");
  Bind(CBZHKAGignore, "CBZHKAGignore");
  Bind(CBZHKOSEna, "CBZHKOSEna");
  Bind(CBZHKZKoordIgnore, "CBZHKZKoordIgnore");
  Bind(cbTechnologiePlasma, "cbTechnologiePlasma");
  Bind(VEZHKOSRueck, "VEZHKOSRueck");
  Bind(VEZHKOSSchnitt, "VEZHKOSSchnitt");
  Bind(VEZHKOSDick, "VEZHKOSDick");
  Bind(VEZHKOSMess, "VEZHKOSMess");
  Bind(VEZHKSchnittGes, "VEZHKSchnittGes");
  Bind(cbTechnologie3DDruck, "cbTechnologie3DDruck");
  Bind(vKantenReduktion, "vKantenReduktion");
  Bind(cbAutoLasGx, "cbAutoLasGx");
  Bind(cbGrauStufen, "cbGrauStufen");
  Bind(cbHoehenErmittlung, "cbHoehenErmittlung");
  Bind(cbKLMitAbfrage, "cbKLMitAbfrage");
  Bind(cbKantenLeistundreduktion, "cbKantenLeistundreduktion");
  Bind(cbLaserToolPar, "cbLaserToolPar");
  Bind(cbNormierungGreyScale, "cbNormierungGreyScale");
  Bind(cbTechnologieLaser, "cbTechnologieLaser");
  Bind(vGrau, "vGrau");
  Bind(vGraustufenMax, "vGraustufenMax");
  Bind(vGraustufenMin, "vGraustufenMin");
  Bind(vSchwarz, "vSchwarz");
  Bind(vWeiss, "vWeiss");
  Bind(rbKeine, "rbKeine");
  Bind(rbLaserGraustufenPWM, "rbLaserGraustufenPWM");
  Bind(rbLaserGraustufenPWMInvertiert, "rbLaserGraustufenPWMInvertiert");
  Bind(tbGrau, "tbGrau");
  Bind(tbSchwarz, "tbSchwarz");
  Bind(tbWeiss, "tbWeiss");
  Bind(vLeistungPilotLaser, "vLeistungPilotLaser");
  Bind(vFocusZHoehe, "vFocusZHoehe");
  Bind(vLasergeschwindigkeit, "vLasergeschwindigkeit");
  Bind(rbSchleifenGraustufenPWM, "rbSchleifenGraustufenPWM");
  Bind(rbSchleifenGraustufenPWMInvertiert, "rbSchleifenGraustufenPWMInvertiert");
  Bind(cbTechnologieSchleifen, "cbTechnologieSchleifen");
  Bind(CBIgnoreSignals, "CBIgnoreSignals");
  Bind(CBMakroInaktiv, "CBMakroInaktiv");
  Bind(CBMakroJobendeAbbruch, "CBMakroJobendeAbbruch");
  Bind(ForceHoming, "ForceHoming");
  Bind(JogEndless, "JogEndless");
  Bind(dynamicm2, "dynamicm2");
  Bind(edittoollen, "edittoollen");
  Bind(leavez, "leavez");
  Bind(logfile, "logfile");
  Bind(makro2prj, "makro2prj");
  Bind(no3datg0, "no3datg0");
  Bind(noatcstop, "noatcstop");
  Bind(noautomassai, "noautomassai");
  Bind(noautomasshp, "noautomasshp");
  Bind(nonumlock, "nonumlock");
  Bind(noprojectparams, "noprojectparams");
  Bind(notzdown, "notzdown");
  Bind(ohnemakro, "ohnemakro");
  Bind(paramcc, "paramcc");
  Bind(refremain, "refremain");
  Bind(relkoord, "relkoord");
  Bind(toolpar2prj, "toolpar2prj");
  Bind(zaxdis, "zaxdis");
  Bind(GrafUpd1, "GrafUpd1");
  Bind(GrafUpd2, "GrafUpd2");
  Bind(kreis, "kreis");
  Bind(oemvers, "oemvers");
  Bind(tobremsen, "tobremsen");
  Bind(tofahren, "tofahren");
  Bind(toparam, "toparam");
  Bind(combaud, "combaud");
  Bind(autoident, "autoident");
  Bind(drehignore, "drehignore");
  Bind(gesignore, "gesignore");
  Bind(ijabsolut, "ijabsolut");
  Bind(noautoout, "noautoout");
  Bind(pa00ignore, "pa00ignore");
  Bind(xspieg, "xspieg");
  Bind(yspieg, "yspieg");
  Bind(zinvert, "zinvert");
  Bind(RadioButton2, "RadioButton2");
  Bind(RadioButton3, "RadioButton3");
  Bind(RadioButton5, "RadioButton5");
  Bind(RadioButton8, "RadioButton8");
  Bind(RadioButton9, "RadioButton9");
  Bind(rbDinIso, "rbDinIso");
  Bind(rbHPGL, "rbHPGL");
  Bind(rbIsel, "rbIsel");
  Bind(rbMulticam2d, "rbMulticam2d");
  Bind(einheit, "einheit");
  Bind(masseinheit, "masseinheit");
  Bind(vWinkel, "vWinkel");
  Bind(cbx4progLink, "cbx4progLink");
  Bind(drehen, "drehen");
  Bind(RadioButton10, "RadioButton10");
  Bind(CBHandrad, "CBHandrad");
  Bind(USBKeypad, "USBKeypad");
  Bind(com, "com");
  Bind(gameport, "gameport");
  Bind(keypad, "keypad");
  Bind(taktinv, "taktinv");
  Bind(stepport, "stepport");
  Bind(taktlaenge, "taktlaenge");
  Bind(cB_EthernetAdapter, "cB_EthernetAdapter");
  Bind(auflx, "auflx");
  Bind(rampx, "rampx");
  Bind(spielx, "spielx");
  Bind(geilx, "geilx");
  Bind(gssx, "gssx");
  Bind(richtx, "richtx");
  Bind(gmaxx, "gmaxx");
  Bind(auflwx, "auflwx");
  Bind(veParAxOffX, "veParAxOffX");
  Bind(aufly, "aufly");
  Bind(rampy, "rampy");
  Bind(spiely, "spiely");
  Bind(geily, "geily");
  Bind(gssy, "gssy");
  Bind(richty, "richty");
  Bind(gmaxy, "gmaxy");
  Bind(auflwy, "auflwy");
  Bind(veParAxOffY, "veParAxOffY");
  Bind(auflz, "auflz");
  Bind(rampz, "rampz");
  Bind(spielz, "spielz");
  Bind(geilz, "geilz");
  Bind(gssz, "gssz");
  Bind(richtz, "richtz");
  Bind(gmaxz, "gmaxz");
  Bind(auflwz, "auflwz");
  Bind(x4aufl, "x4aufl");
  Bind(x4ramp, "x4ramp");
  Bind(x4spiel, "x4spiel");
  Bind(x4geil, "x4geil");
  Bind(x4gmax, "x4gmax");
  Bind(x4gss, "x4gss");
  Bind(x4prog, "x4prog");
  Bind(x4richt, "x4richt");
  Bind(x4auflw, "x4auflw");
  Bind(CBM3D, "CBM3D");
  Bind(CBMLaenge, "CBMLaenge");
  Bind(CBMTaster, "CBMTaster");
  Bind(cb30Werkzeuge, "cb30Werkzeuge");
  Bind(cbAbtastPlatte, "cbAbtastPlatte");
  Bind(cbAutomatischerWechsler, "cbAutomatischerWechsler");
  Bind(cbAutomatischerWechslerMitAchse4, "cbAutomatischerWechslerMitAchse4");
  Bind(cbKamera, "cbKamera");
  Bind(cbLaser, "cbLaser");
  Bind(cbLevelling, "cbLevelling");
  Bind(CBMDigitalisieren, "CBMDigitalisieren");
  Bind(CBMDosieren, "CBMDosieren");
  Bind(CBMLaser, "CBMLaser");
  Bind(CBMPlasma, "CBMPlasma");
  Bind(CBMRundgravur, "CBMRundgravur");
  Bind(CBMSchleifen, "CBMSchleifen");
  Bind(CBMTangential, "CBMTangential");
  Bind(abmaxx, "abmaxx");
  Bind(abmaxy, "abmaxy");
  Bind(abmaxz, "abmaxz");
  Bind(abminx, "abminx");
  Bind(abminy, "abminy");
  Bind(abminz, "abminz");
  Bind(cbDontSaveMultipleZeroPointsToProfil, "cbDontSaveMultipleZeroPointsToProfil");
  Bind(cbUseMultipleZeroPoints, "cbUseMultipleZeroPoints");
  Bind(mbcheck, "mbcheck");
  Bind(vNullOffsetX, "vNullOffsetX");
  Bind(vNullOffsetY, "vNullOffsetY");
  Bind(refreihe, "refreihe");
  Bind(refrichtx, "refrichtx");
  Bind(refrichty, "refrichty");
  Bind(refrichtz, "refrichtz");
  Bind(x4refreihe, "x4refreihe");
  Bind(x4refricht, "x4refricht");
  Bind(offsetx, "offsetx");
  Bind(offsety, "offsety");
  Bind(offsetz, "offsetz");
  Bind(refposx, "refposx");
  Bind(refposy, "refposy");
  Bind(refposz, "refposz");
  Bind(x4ref1, "x4ref1");
  Bind(x4ref2, "x4ref2");
  Bind(ref1x, "ref1x");
  Bind(ref2x, "ref2x");
  Bind(ref1y, "ref1y");
  Bind(ref2y, "ref2y");
  Bind(ref1z, "ref1z");
  Bind(ref2z, "ref2z");
  Bind(reffrei, "reffrei");
  Bind(x4offset, "x4offset");
  Bind(x4man1, "x4man1");
  Bind(x4man2, "x4man2");
  Bind(man1x, "man1x");
  Bind(man2x, "man2x");
  Bind(man1y, "man1y");
  Bind(man2y, "man2y");
  Bind(man1z, "man1z");
  Bind(man2z, "man2z");
  Bind(cbendless, "cbendless");
  Bind(uzeit, "uzeit");
  Bind(LPT1Edit, "LPT1Edit");
  Bind(LPT2Edit, "LPT2Edit");
  Bind(szangedefzu, "szangedefzu");
  Bind(wartenaufspindel, "wartenaufspindel");
  Bind(stddrehzahl, "stddrehzahl");
  Bind(wartspindel, "wartspindel");
  Bind(drehzahl, "drehzahl");
  Bind(mindrehzahl, "mindrehzahl");
  Bind(CVmin, "CVmin");
  Bind(bahnfaktor, "bahnfaktor");
  Bind(vGlobalBrakeAngle, "vGlobalBrakeAngle");
  Bind(CBZweiRamp, "CBZweiRamp");
  Bind(cbUseGlobalBrakeAngle, "cbUseGlobalBrakeAngle");
  BindFamily(MQuit, "MQuit");
  BindFamily(MStop, "MStop");
  BindFamily(Image, "Image");
  BindFamily(MEdit, "MEdit");
  Bind(vKB1MaxX, "vKB1MaxX");
  Bind(vKB1MaxY, "vKB1MaxY");
  Bind(vKB1MaxZ, "vKB1MaxZ");
  Bind(vKB1MinX, "vKB1MinX");
  Bind(vKB1MinY, "vKB1MinY");
  Bind(vKB1MinZ, "vKB1MinZ");
  Bind(vKB2MaxX, "vKB2MaxX");
  Bind(vKB2MaxY, "vKB2MaxY");
  Bind(vKB2MaxZ, "vKB2MaxZ");
  Bind(vKB2MinX, "vKB2MinX");
  Bind(vKB2MinY, "vKB2MinY");
  Bind(vKB2MinZ, "vKB2MinZ");
  Bind(vKB3MaxX, "vKB3MaxX");
  Bind(vKB3MaxY, "vKB3MaxY");
  Bind(vKB3MaxZ, "vKB3MaxZ");
  Bind(vKB3MinX, "vKB3MinX");
  Bind(vKB3MinY, "vKB3MinY");
  Bind(vKB3MinZ, "vKB3MinZ");
  Bind(cbBereich1Aktiv, "cbBereich1Aktiv");
  Bind(cbBereich2Aktiv, "cbBereich2Aktiv");
  Bind(cbBereich3Aktiv, "cbBereich3Aktiv");
  Bind(pwaktiv, "pwaktiv");
  Bind(sensorautomatik, "sensorautomatik");
  Bind(sensorreferenzfahrt, "sensorreferenzfahrt");
  Bind(wartenaufspannung, "wartenaufspannung");
  Bind(wartenaufstart, "wartenaufstart");
  Bind(wartenaufz, "wartenaufz");
  Bind(wartenaufzoben, "wartenaufzoben");
  Bind(wiederholung, "wiederholung");
  Bind(CBUSLayout, "CBUSLayout");
  Bind(cbAnzeigePanel, "cbAnzeigePanel");
  Bind(cbBasicSettings, "cbBasicSettings");
  Bind(cbGrafikBeschleunigungInactive, "cbGrafikBeschleunigungInactive");
  Bind(cbNeueAnsicht, "cbNeueAnsicht");
  Bind(cbNoGrafikEchtzeit, "cbNoGrafikEchtzeit");
  Bind(cbProfil, "cbProfil");
  Bind(cbTastaturPanel, "cbTastaturPanel");
  Bind(CBStyles, "CBStyles");
  Bind(CBWindowSize, "CBWindowSize");
  Bind(texte, "texte");
  Bind(tastenorient, "tastenorient");
  Bind(ExtEdit, "ExtEdit");
  Bind(Button49, "Button49");
  Bind(logfiledelete, "logfiledelete");
  Bind(storenow, "storenow");
  Bind(loadnow, "loadnow");
  Bind(vAbtastKantenLaenge, "vAbtastKantenLaenge");
  Bind(vAbtastOffsetX, "vAbtastOffsetX");
  Bind(vAbtastOffsetY, "vAbtastOffsetY");
  Bind(vAbtastOffsetZ, "vAbtastOffsetZ");
  Bind(vAbtastPlatteDia, "vAbtastPlatteDia");
  Bind(surfaceblock, "surfaceblock");
  Bind(wfixlenx, "wfixlenx");
  Bind(wfixleny, "wfixleny");
  Bind(wfixlenz, "wfixlenz");
  Bind(cbSetMaxZ, "cbSetMaxZ");
  Bind(cbTaserblockFestMontiert, "cbTaserblockFestMontiert");
  Bind(cbUseMaterialDicke, "cbUseMaterialDicke");
  Bind(vAbtastSpeedX, "vAbtastSpeedX");
  Bind(vAbtastSpeedY, "vAbtastSpeedY");
  Bind(vAbtastSpeedZ, "vAbtastSpeedZ");
  Bind(cbJobStartWithI255, "cbJobStartWithI255");
  BindFamily(lNullpunkt, "lNullpunkt");
  BindFamily(lAchse4Nullpunkt, "lAchse4Nullpunkt");
  // The lists, labels, radio buttons and check boxes in the brace lists below are widgets placed
  // directly or from the hand-listed tables in BuildControls, not from kRows. They are bound
  // through typed pointer pairs.
  for (auto [member, name] : std::initializer_list<std::pair<QListWidget**, const char*>>{
           {&ListBox1, "ListBox1"}, {&ListBox2, "ListBox2"}, {&ListBox3, "ListBox3"}})
    Bind(*member, name);
  Bind(NeuladenBtn, "NeuladenBtn");
  Bind(bTexteEdit, "bTexteEdit");
  for (auto [member, name] : std::initializer_list<std::pair<QLabel**, const char*>>{
           {&werkwechsel, "werkwechsel"}, {&lTasterText, "lTasterText"}, {&lArcGoodText, "lArcGoodText"},
           {&lWindowSize, "lWindowSize"}, {&lWindowsStil, "lWindowsStil"}, {&Label52, "Label52"},
           {&lComSchnittstelle, "lComSchnittstelle"},
           {&lKoordWerkstueckBereichVonUnit, "lKoordWerkstueckBereichVonUnit"},
           {&lKoordWerkstueckBereichBisUnit, "lKoordWerkstueckBereichBisUnit"}, {&Label17, "Label17"},
           {&Label18, "Label18"}, {&lKoordinatenZ, "lKoordinatenZ"}, {&Label24, "Label24"}, {&Label20, "Label20"}})
    Bind(*member, name);
  Bind(VLEEingang, "VLEEingang");
  Bind(VLEAusgang, "VLEAusgang");
  for (auto [member, name] : std::initializer_list<std::pair<QRadioButton**, const char*>>{
           {&rb1bis10, "rb1bis10"}, {&rb11bis20, "rb11bis20"}, {&rb21bis30, "rb21bis30"},
           {&rbGes1bis10, "rbGes1bis10"}, {&rbGes11bis20, "rbGes11bis20"}, {&rbGes21bis30, "rbGes21bis30"},
           {&rbMass1bis10, "rbMass1bis10"}, {&rbMass11bis20, "rbMass11bis20"}, {&rbMass21bis30, "rbMass21bis30"},
           {&rbLaengeK1bis10, "rbLaengeK1bis10"}, {&rbLaengeK11bis20, "rbLaengeK11bis20"},
           {&rbLaengeK21bis30, "rbLaengeK21bis30"}, {&rbWechsler1bis10, "rbWechsler1bis10"},
           {&rbWechsler11bis20, "rbWechsler11bis20"}, {&rbWechsler21bis30, "rbWechsler21bis30"}})
    Bind(*member, name);
  for (auto [member, name] : std::initializer_list<std::pair<QCheckBox**, const char*>>{
           {&cbSaveNextJob, "cbSaveNextJob"}, {&cbJobSpeicherung, "cbJobSpeicherung"}, {&CBM4Achse, "CBM4Achse"},
           {&cbTechnologieDigitalisieren, "cbTechnologieDigitalisieren"}})
    Bind(*member, name);
  // The help of these controls goes by their Tag.
  SetTag(CBMLaenge, 40256);
  // These tags are set after binding because the members must already point at their widgets.
  // SetTag ignores a null object, so a control that was not found is passed over.
  SetTag(Control("PanelKritischerBereich"), 40500);
  SetTag(cbTaserblockFestMontiert, 40473);
  SetTag(Control("GroupBox61"), 40310);
}
