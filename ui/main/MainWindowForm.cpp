// The classic main window's form: menus, the two picture toolbars, the preview place, the
// left panel and the two status bars, laid out at the design size; ScaleForm scales it.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QListView>
#include "ui/main/NcListModel.h"
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "components/ColorBut.h"
#include "components/HemisphereButton.h"
#include "components/Image.h"
#include "components/MillimetreFields.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "ui/main/ButtonPictures.h"
#include "ui/main/CommandBinding.h"
#include "ui/main/Quorvex.h"
#include "preview/PreviewPanel.h"
#include "components/Koordinaten.h"
#include "ui/main/StatusPanel.h"
#include "ui/main/UserLevelButton.h"

namespace {

// Design width and height of the window body in pixels; CreateForm resizes to them before the
// first AlignPanels, so every fixed geometry in this file assumes a 1110 by 860 window.
constexpr int kDesignWidth = 1110;
constexpr int kDesignHeight = 860;
// Side of each main-toolbar and left-panel picture. Placed at top 3 in the 40-pixel-high Panel1,
// this leaves 2 pixels below. The main toolbar steps pictures by 40, so neighbours are 5 pixels
// apart.
constexpr int kMainPicture = 35;
// Side of each graphic-toolbar picture. Placed at top 3 in the 36-pixel-high Panel2, this leaves a
// 3-pixel margin above and below. Rows in CreateGraphicToolbar step by 32.
constexpr int kGraphicPicture = 30;
// Width of pLeft. CreatePanels starts Panel3 at this x, so the preview place begins as 1110 - 292
// = 818 pixels wide.
constexpr int kLeftPanelWidth = 292;

// Every panel starts as a raised frame at an absolute position, tagged with a "VclClass" property
// of "TPanel". Callers that want no border reset the frame style afterwards, as Panel3, Panel4 and
// pGXX do.
QFrame* NewPanel(QWidget* parent, const char* name, QRect geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setProperty("VclClass", QStringLiteral("TPanel"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(geometry);
  return panel;
}

// The name may be empty. Several callers pass "" and set the object name afterwards, once they
// have built it from an axis name.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  return label;
}

// The painter lambda holds its own copies of command and look, so it does not depend on the
// caller's strings after this returns. The object name and the drawn command may differ:
// b0SetzenManuellP draws the "sbParkPosition" picture, and each disabled image draws its base
// command with the Disabled look.
TImage* NewPicture(QWidget* parent, const QString& name, const QString& command, PictureLook look, QRect geometry) {
  auto* image = new TImage(parent);
  image->setObjectName(name);
  image->setGeometry(geometry);
  image->SetPicturePainter([command, look](QSize size) { return CommandPicture(command, look, size); });
  return image;
}

// A stack of resting, highlight and (when named) disabled pictures at one place; the
// disabled picture lies at the bottom, the highlight on top, and only the resting one shows.
struct Stack {
  // disabled stays null when the stack has no disabled name. Callers pass it on as is, so a null
  // here must be tolerated downstream.
  TImage *resting, *highlight, *disabled;
};
Stack NewStack(QWidget* parent, const QString& restingName, const QString& highlightName, const QString& disabledName,
               const QString& command, QRect geometry) {
  // Value-initialisation sets all three pointers to null, which is what makes the null test on
  // disabled below valid when disabledName is empty.
  Stack s{};
  if (!disabledName.isEmpty()) s.disabled = NewPicture(parent, disabledName, command, PictureLook::Disabled, geometry);
  s.resting = NewPicture(parent, restingName, command, PictureLook::Resting, geometry);
  s.highlight = NewPicture(parent, highlightName, command, PictureLook::Highlight, geometry);
  // After this only the resting picture is visible. The caller decides later whether to hide it
  // and show the disabled one, which lies underneath because it was created first.
  if (s.disabled) s.disabled->hide();
  s.highlight->hide();
  return s;
}

// Main toolbar and left panel: X, XEnabled, XDisabled.
Stack MainStack(QWidget* parent, const QString& x, bool withDisabled, QRect geometry) {
  // For "FileOpenBtn" this gives resting "FileOpenBtn", highlight "FileOpenBtnEnabled" and, with
  // withDisabled, disabled "FileOpenBtnDisabled". All three draw the command "FileOpenBtn".
  return NewStack(parent, x, x + "Enabled", withDisabled ? x + "Disabled" : QString(), x, geometry);
}

// Graphic toolbar: XNormal, X, XDisabled.
Stack GraphicStack(QWidget* parent, const QString& x, const QString& disabledName, int left) {
  // For "vollbtn" this gives resting "vollbtnNormal" and highlight "vollbtn". The disabled name is
  // passed separately because it does not always follow the pattern; sbScale's is
  // "sbScaleNormalDisabled". Every picture sits at top 3 and is 30 pixels square.
  return NewStack(parent, x + "Normal", x, disabledName, x, QRect(left, 3, kGraphicPicture, kGraphicPicture));
}

// The shortcut defaults to an empty sequence, and an empty one is never set on the item. The item
// is named before KeepUnboundDisabled sees it, except where a caller renames it afterwards, as the
// recent-file items are.
QAction* NewItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
  auto* item = menu->addAction(caption);
  item->setObjectName(name);
  if (!shortcut.isEmpty()) item->setShortcut(shortcut);
  KeepUnboundDisabled(item);
  return item;
}

// The menu's own action gets the menu name plus "Item". For example, "Datei1" gives "Datei1Item",
// so the menu and its bar entry can be found separately by name.
QMenu* NewMenu(QMenuBar* bar, const char* name, const QString& caption) {
  auto* menu = bar->addMenu(caption);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(QString::fromLatin1(name) + "Item");
  return menu;
}

TSpeedButton* NewSpeedButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* button = new TSpeedButton(parent);
  button->setObjectName(name);
  button->SetCaption(caption);
  button->setGeometry(geometry);
  return button;
}

// The field's kind comes from NewMillimetreField. This helper only adds the placement, so every
// field built here is a millimetre field whatever its label says.
TVarEdit* NewField(QWidget* parent, const char* name, QRect geometry) {
  TVarEdit* field = NewMillimetreField(parent, QString::fromLatin1(name));
  field->setGeometry(geometry);
  return field;
}

// Every lamp starts with a blue face. The code that drives the outputs changes it later.
THemisphereButton* NewLamp(QWidget* parent, const char* name, QRect geometry) {
  auto* lamp = new THemisphereButton(parent);
  lamp->setObjectName(name);
  lamp->setGeometry(geometry);
  lamp->SetFaceColor(Qt::blue);
  return lamp;
}

// The icon is drawn from the button's own object name as the command, 6 pixels smaller than the
// button. A 34-pixel jog cell gets a 28 by 28 icon, and a 42-pixel edge-finder button gets 36 by
// 36.
QPushButton* NewJogButton(QWidget* parent, const QString& name, QRect geometry) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  const QSize icon(geometry.width() - 6, geometry.height() - 6);
  button->setIcon(QIcon(CommandPicture(name, PictureLook::Resting, icon)));
  button->setIconSize(icon);
  button->setFocusPolicy(Qt::ClickFocus);  // the space key jogs with the focused button
  return button;
}

}  // namespace

// The order of these steps matters. CreatePanels makes pGXX, Label38 and Label39, and
// CreateLeftPanel later reparents all three. CreateMainToolbar makes Panel1, which CreateLeftPanel
// uses for bLeftPanelBtn. AlignPanels runs last, after the resize, because it uses widgets from
// every step.
void TQuorvex::CreateForm() {
  setObjectName("Quorvex");
  setProperty("Tag", 10200);
  auto* body = new QWidget(this);
  body->setObjectName("qt_body");
  setCentralWidget(body);
  CreateMenus();
  CreatePanels();
  CreateMainToolbar();
  CreateGraphicToolbar();
  CreateLeftPanel();
  CreateStatusBars();
  BindToolbarHover();
  CreateOpenCommands();
  BindPreviewCommands();
  resize(kDesignWidth, kDesignHeight);
  AlignPanels();
}

// An "&" in a caption marks the following letter as the keyboard mnemonic.
void TQuorvex::CreateMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  Datei1 = NewMenu(bar, "Datei1", "&Datei     ");
  Oeffnen1 = NewItem(Datei1, "Oeffnen1", "&Öffnen...", QKeySequence(Qt::Key_F2));
  Oeffnen2 = NewItem(Datei1, "Oeffnen2", "Öffnen &ohne Parameter...");
  Zuletztgeoeffnet = Datei1->addMenu("Zuletzt geöffnet");
  Zuletztgeoeffnet->setObjectName("Zuletztgeoeffnet");
  // Ten recent-file slots are created empty and hidden. Their names are set after NewItem, from k
  // + 1, so they run from "LetzteDatei1" to "LetzteDatei10".
  for (int k = 0; k < 10; ++k) {
    LetzteDatei[k] = NewItem(Zuletztgeoeffnet, "", QString());
    LetzteDatei[k]->setObjectName(QStringLiteral("LetzteDatei%1").arg(k + 1));
    LetzteDatei[k]->setVisible(false);
  }
  LadeMessdatenDatei = NewItem(Datei1, "LadeMessdatenDatei", "Lade Messdaten Datei");
  EntferneMessdaten = NewItem(Datei1, "EntferneMessdaten", "Entferne Messdaten");
  DateiInfo = NewItem(Datei1, "DateiInfo", "Datei-Info");
  Editor1 = NewItem(Datei1, "Editor1", "Editor", QKeySequence(Qt::Key_F7));
  Installationsverzeichnisanzeigen1 =
      NewItem(Datei1, "Installationsverzeichnisanzeigen1", "Installationsverzeichnis anzeigen");
  // Separators get object names too, "N1" here and "N2"/"N3" in the parameter menu, so they can be
  // found by name like the items.
  Datei1->addSeparator()->setObjectName("N1");
  Beenden1 = NewItem(Datei1, "Beenden1", "&Beenden");

  Fahren2 = NewMenu(bar, "Fahren2", "&Fahren");
  Start1 = NewItem(Fahren2, "Start1", "&Start", QKeySequence(Qt::Key_F3));
  Startab1 = NewItem(Fahren2, "Startab1", "Start &ab...", QKeySequence(Qt::CTRL | Qt::Key_F3));
  StartEinzelschritt1 = NewItem(Fahren2, "StartEinzelschritt1", "Start &Einzelschritt");
  Referenz1 = NewItem(Fahren2, "Referenz1", "&Referenzfahrt", QKeySequence(Qt::Key_F8));
  rehoming = NewItem(Fahren2, "rehoming", "&Positionsprüfung");
  Manuell1 = NewItem(Fahren2, "Manuell1", "&Manuell fahren", QKeySequence(Qt::Key_F5));
  JoystickFahren1 = NewItem(Fahren2, "JoystickFahren1", "&Joystick fahren", QKeySequence(Qt::Key_F6));
  joycal1 = NewItem(Fahren2, "joycal1", "Joystick &kalibrieren");
  NullpunktXY1 = NewItem(Fahren2, "NullpunktXY1", "&Nullpunkt XY anfahren", QKeySequence(Qt::Key_F4));
  Parken1 = NewItem(Fahren2, "Parken1", "&Parkposition anfahren", QKeySequence(Qt::Key_F9));
  Werkzeugwaehlen1 = NewItem(Fahren2, "Werkzeugwaehlen1", "&Werkzeug wählen");

  Parameter1 = NewMenu(bar, "Parameter1", "&Parameter");
  ParamSichern = NewItem(Parameter1, "ParamSichern", "Parameter &sichern");
  ParamSichernals = NewItem(Parameter1, "ParamSichernals", "Parameter sichern &als...");
  Laden1 = NewItem(Parameter1, "Laden1", "Parameter &laden...", QKeySequence(Qt::SHIFT | Qt::Key_F2));
  Parameter1->addSeparator()->setObjectName("N2");
  MaschineSichern = NewItem(Parameter1, "MaschineSichern", "Maschinenprofil sichern...");
  MaschineLadenSelektiv = NewItem(Parameter1, "MaschineLadenSelektiv", "Maschinenprofil selektiv laden...");
  MaschineLaden = NewItem(Parameter1, "MaschineLaden", "Maschinenprofil laden...");
  Parameter1->addSeparator()->setObjectName("N3");
  Koordinaten1 = NewItem(Parameter1, "Koordinaten1", "&Koordinaten");
  Sonstige1 = NewItem(Parameter1, "Sonstige1", "&Sonstige");
  Technologie1 = NewItem(Parameter1, "Technologie1", "&Technologie");
  Maschine1 = NewItem(Parameter1, "Maschine1", "&Maschine");
  Werkzeuge1 = NewItem(Parameter1, "Werkzeuge1", "&Werkzeuge");
  ParameterFormat = NewItem(Parameter1, "ParameterFormat", "&Format");
  Makro1 = NewItem(Parameter1, "Makro1", "Ma&kro");

  Sonderfunktionen1 = NewMenu(bar, "Sonderfunktionen1", "&Sonderfunktionen");
  paramreset = NewItem(Sonderfunktionen1, "paramreset", "Sonderparameter &zurücksetzen");
  Steuerung1 = NewItem(Sonderfunktionen1, "Steuerung1", "&Steuerung");
  SIGNALTEST1 = NewItem(Sonderfunktionen1, "SIGNALTEST1", "Si&gnaltest");
  Motortest1 = NewItem(Sonderfunktionen1, "Motortest1", "&Motortest");
  SpindelWarmlauf = NewItem(Sonderfunktionen1, "SpindelWarmlauf", "Spindel-&Warmlauf");
  Lasertest1 = NewItem(Sonderfunktionen1, "Lasertest1", "&Lasertest");
  Laserschneidtest1 = NewItem(Sonderfunktionen1, "Laserschneidtest1", "Laser&schneidtest");
  flaeche = NewItem(Sonderfunktionen1, "flaeche", "&Flächendigitalisierung");
  teachin = NewItem(Sonderfunktionen1, "teachin", "&Teach-In");
  N2DCAM1 = NewItem(Sonderfunktionen1, "N2DCAM1", "&2D-CAM");

  Hilfe1 = NewMenu(bar, "Hilfe1", "&Hilfe");
  Index1 = NewItem(Hilfe1, "Index1", "&Index");
  Haftung1 = NewItem(Hilfe1, "Haftung1", "&Haftung");
  WasIstNeu = NewItem(Hilfe1, "WasIstNeu", "&Was ist neu");
  UeberQuorvex1 = NewItem(Hilfe1, "UeberQuorvex1", "Ü&ber Quorvex");

  // Commands this window has already.
  BindCommand(Beenden1, [this] { Beenden1Click(); });
  BindCommand(ParamSichern, [this] { ParamSichernClick(); });
}

// The preview place starts at (292, 40) and is 818 by 700. AlignPanels later resizes it to
// whatever room the toolbars, the left panel and the file status bar leave.
void TQuorvex::CreatePanels() {
  QWidget* body = centralWidget();
  Panel3 = NewPanel(body, "Panel3", QRect(kLeftPanelWidth, 40, kDesignWidth - kLeftPanelWidth, 700));
  Panel3->setFrameStyle(QFrame::NoFrame);
  // PanelOpenGl is created only where the platform reports GL. AlignPanels tests it before
  // resizing it, so the form works without it.
  if (TPreviewPanel::PlatformHasGl()) {
    PanelOpenGl = new TPreviewPanel(Panel3);
    PanelOpenGl->setObjectName("PanelOpenGl");
    PanelOpenGl->setGeometry(0, 0, Panel3->width(), Panel3->height());
  }
  // Panel4 holds the program logo at 520 by 220. Because it is created after PanelOpenGl, it lies
  // above it, and AlignPanels raises it again each time.
  Panel4 = NewPanel(Panel3, "Panel4", QRect(40, 40, 520, 220));
  Panel4->setFrameStyle(QFrame::NoFrame);
  Image1 = new TImage(Panel4);
  Image1->setObjectName("Image1");
  Image1->setGeometry(0, 0, 520, 220);
  Image1->SetPicturePainter(ProgramLogo);
  // An instruction strip, 60 pixels high, across the top of the preview place. It holds a
  // word-wrapped text and Start and Abbrechen buttons, and stays hidden until something shows it.
  PanelAnleitung = NewPanel(Panel3, "PanelAnleitung", QRect(0, 0, Panel3->width(), 60));
  lWinkelSkalierungAnweisung = NewLabel(PanelAnleitung, "lWinkelSkalierungAnweisung", QString(), QRect(8, 4, 560, 50));
  lWinkelSkalierungAnweisung->setWordWrap(true);
  bWinkelSkalierungStart = new QPushButton("Start", PanelAnleitung);
  bWinkelSkalierungStart->setObjectName("bWinkelSkalierungStart");
  bWinkelSkalierungStart->setGeometry(580, 16, 90, 28);
  bWinkelSkalierungAbbrechen = new QPushButton("Abbrechen", PanelAnleitung);
  bWinkelSkalierungAbbrechen->setObjectName("bWinkelSkalierungAbbrechen");
  bWinkelSkalierungAbbrechen->setGeometry(680, 16, 90, 28);
  PanelAnleitung->hide();
  // The job-run figures shown while a job runs.
  Label38 = NewLabel(Panel3, "Label38", QString(), QRect(8, 670, 300, 20));
  Label39 = NewLabel(Panel3, "Label39", QString(), QRect(320, 670, 300, 20));

  // A drop-down of recent files placed over the left panel. Button k sits at y = 8 + 20k, so the
  // tenth button starts at y = 188.
  pZuletztGeoeffnet = NewPanel(body, "pZuletztGeoeffnet", QRect(45, 40, 171, 197));
  pZuletztGeoeffnet->setAutoFillBackground(true);  // it lies over the left panel
  for (int k = 0; k < 10; ++k) {
    bLetzteDatei[k] = new QPushButton(pZuletztGeoeffnet);
    bLetzteDatei[k]->setObjectName(QStringLiteral("bLetzteDatei%1").arg(k + 1));
    bLetzteDatei[k]->setGeometry(8, 8 + 20 * k, 155, 20);
  }
  pZuletztGeoeffnet->hide();
  // pGXX is a 10-pixel placeholder. CreateLeftPanel reparents it into Panel5 and gives it its real
  // size.
  pGXX = NewPanel(body, "pGXX", QRect(0, 0, 10, 10));
  pGXX->hide();
  // The six work offsets' fields; the left panel's own work gives them their table.
  auto* offsets = NewPanel(body, "pWorkOffsets", QRect(0, 0, 10, 10));
  CreateWorkOffsetFields(offsets, *this);
  offsets->hide();
}

void TQuorvex::CreateMainToolbar() {
  // The main toolbar spans the full design width at 40 pixels high. AlignPanels keeps its height
  // and stretches it to the body width.
  Panel1 = NewPanel(centralWidget(), "Panel1", QRect(0, 0, kDesignWidth, 40));
  // The lambda writes through references into the member pointers. A null xDisabled both asks
  // MainStack for no disabled picture and skips storing one; joystickbtn is the only caller that
  // passes null.
  auto stack = [this](TImage*& x, TImage*& xEnabled, TImage** xDisabled, const char* name, int left) {
    const Stack s = MainStack(Panel1, name, xDisabled != nullptr, QRect(left, 3, kMainPicture, kMainPicture));
    x = s.resting, xEnabled = s.highlight;
    if (xDisabled) *xDisabled = s.disabled;
  };
  // Lefts step by 40 within a group. The larger gaps, 165 to 190, 350 to 380 and 540 to 715, leave
  // room for the levelling, critical-area and user-level pictures placed below.
  stack(FileOpenBtn, FileOpenBtnEnabled, &FileOpenBtnDisabled, "FileOpenBtn", 5);
  stack(bZuletztGeoeffnet, bZuletztGeoeffnetEnabled, &bZuletztGeoeffnetDisabled, "bZuletztGeoeffnet", 45);
  stack(ProfilBtn, ProfilBtnEnabled, &ProfilBtnDisabled, "ProfilBtn", 85);
  stack(EditBtn, EditBtnEnabled, &EditBtnDisabled, "EditBtn", 125);
  stack(StartBtn, StartBtnEnabled, &StartBtnDisabled, "StartBtn", 190);
  stack(ManuellBtn, ManuellBtnEnabled, &ManuellBtnDisabled, "ManuellBtn", 230);
  stack(sbNullFahren, sbNullFahrenEnabled, &sbNullFahrenDisabled, "sbNullFahren", 270);
  stack(sbParkPosition, sbParkPositionEnabled, &sbParkPositionDisabled, "sbParkPosition", 310);
  stack(ParameterBtn, ParameterBtnEnabled, &ParameterBtnDisabled, "ParameterBtn", 380);
  stack(werkwaehlenbtn, werkwaehlenbtnEnabled, &werkwaehlenbtnDisabled, "werkwaehlenbtn", 420);
  stack(Spannzangebtn, SpannzangebtnEnabled, &SpannzangebtnDisabled, "Spannzangebtn", 460);
  stack(joystickbtn, joystickbtnEnabled, nullptr, "joystickbtn", 500);
  stack(RefBtn, RefBtnEnabled, &RefBtnDisabled, "RefBtn", 715);
  stack(ExitBtn, ExitBtnEnabled, &ExitBtnDisabled, "ExitBtn", 934);
  // The joystick stack has no disabled image, so hiding its resting picture leaves nothing visible
  // at that place.
  joystickbtn->hide();
  // The start picture waits for a job: its disabled image shows.
  StartBtn->hide();
  StartBtn->setEnabled(false);
  StartBtnDisabled->show();
  // The recent-files picture's resting image starts disabled.
  bZuletztGeoeffnet->setEnabled(false);

  // Four pictures share the levelling place. The disabled one is created first and the other three
  // are hidden, so it is the one that shows.
  const QRect levelling(540, 3, kMainPicture, kMainPicture);
  // The disabled picture draws the "imLevellingOff" command with the Disabled look, while its own
  // object name differs from that command.
  imLevellingOffDisabled = NewPicture(Panel1, "imLevellingOffDisabled", "imLevellingOff", PictureLook::Disabled, levelling);
  imLevellingOff = NewPicture(Panel1, "imLevellingOff", "imLevellingOff", PictureLook::Resting, levelling);
  imLevellingOnGitterOff =
      NewPicture(Panel1, "imLevellingOnGitterOff", "imLevellingOnGitterOff", PictureLook::Resting, levelling);
  imLevellingOn = NewPicture(Panel1, "imLevellingOn", "imLevellingOn", PictureLook::Resting, levelling);
  for (TImage* i : {imLevellingOff, imLevellingOnGitterOff, imLevellingOn}) i->hide();
  // Three pictures share the critical-area place. Only the "Deaktiviert" one stays visible.
  const QRect critical(580, 3, kMainPicture, kMainPicture);
  imKritischerBereichDeaktiviert = NewPicture(Panel1, "imKritischerBereichDeaktiviert", "imKritischerBereichDeaktiviert",
                                              PictureLook::Resting, critical);
  imKritischerBereichAus =
      NewPicture(Panel1, "imKritischerBereichAus", "imKritischerBereichAus", PictureLook::Resting, critical);
  imKritischerBereichAn =
      NewPicture(Panel1, "imKritischerBereichAn", "imKritischerBereichAn", PictureLook::Resting, critical);
  imKritischerBereichAus->hide();
  imKritischerBereichAn->hide();

  cbUserLevel = new QPushButton(Panel1);
  cbUserLevel->setObjectName("cbUserLevel");
  cbUserLevel->setGeometry(624, 6, 80, 28);
  // The click calls the free function cbUserLevelClick with this window rather than a member slot.
  connect(cbUserLevel, &QPushButton::clicked, this, [this] { cbUserLevelClick(*this); });
  sbActualFunction = NewSpeedButton(Panel1, "sbActualFunction", QString(), QRect(760, 6, 164, 28));
  HelpBtn = NewSpeedButton(Panel1, "HelpBtn", "?", QRect(980, 6, 28, 28));
  InfoBtn = NewSpeedButton(Panel1, "InfoBtn", "i", QRect(1010, 6, 28, 28));
  HelpBtn->hide();
  InfoBtn->hide();

  // Commands of this window so far; every other stack shows its disabled image.
  BindPictures({ExitBtn, ExitBtnEnabled}, [this] { Beenden1Click(); });
  ShowUnbound({FileOpenBtn, FileOpenBtnEnabled}, FileOpenBtnDisabled);
  ShowUnbound({bZuletztGeoeffnet, bZuletztGeoeffnetEnabled}, bZuletztGeoeffnetDisabled);
  ShowUnbound({ProfilBtn, ProfilBtnEnabled}, ProfilBtnDisabled);
  ShowUnbound({EditBtn, EditBtnEnabled}, EditBtnDisabled);
  ShowUnbound({ManuellBtn, ManuellBtnEnabled}, ManuellBtnDisabled);
  ShowUnbound({ParameterBtn, ParameterBtnEnabled}, ParameterBtnDisabled);
  ShowUnbound({werkwaehlenbtn, werkwaehlenbtnEnabled}, werkwaehlenbtnDisabled);
  ShowUnbound({Spannzangebtn, SpannzangebtnEnabled}, SpannzangebtnDisabled);
  ShowUnbound({joystickbtn, joystickbtnEnabled}, nullptr);
  ShowUnbound({RefBtn, RefBtnEnabled}, RefBtnDisabled);
  sbActualFunction->setEnabled(false);
}

// Panel2 sits under the main toolbar at y = 40, 36 pixels high, and is hidden at the end of this
// method. While hidden, AlignPanels skips it and the left panel and preview place start at y = 40.
void TQuorvex::CreateGraphicToolbar() {
  Panel2 = NewPanel(centralWidget(), "Panel2", QRect(0, 40, kDesignWidth, 36));
  // Each row holds the addresses of three member pointers, so the loops below can fill and later
  // adjust the members through the table.
  struct Row {
    TImage **normal, **highlight, **disabled;
    const char* name;
    const char* disabledName;
    int left;
  };
  // Lefts step by 32. The wider gaps, 439 to 476, 540 to 577 and 705 to 775, separate the groups,
  // and the last of these leaves room for the grid pictures at x = 743.
  const Row rows[] = {
      {&vollbtnNormal, &vollbtn, &vollbtnDisabled, "vollbtn", "vollbtnDisabled", 311},
      {&zoombtnNormal, &zoombtn, &zoombtnDisabled, "zoombtn", "zoombtnDisabled", 343},
      {&cbMoveNormal, &cbMove, &cbMoveDisabled, "cbMove", "cbMoveDisabled", 375},
      {&sbOrbitNormal, &sbOrbit, &sbOrbitDisabled, "sbOrbit", "sbOrbitDisabled", 407},
      {&sbDrehenObenNormal, &sbDrehenOben, &sbDrehenObenDisabled, "sbDrehenOben", "sbDrehenObenDisabled", 439},
      {&sbBackColorNormal, &sbBackColor, &sbBackColorDisabled, "sbBackColor", "sbBackColorDisabled", 476},
      {&sbGitterNormal, &sbGitter, &sbGitterDisabled, "sbGitter", "sbGitterDisabled", 508},
      {&sbZAxisNormal, &sbZAxis, &sbZAxisDisabled, "sbZAxis", "sbZAxisDisabled", 540},
      {&ansichtbtnNormal, &ansichtbtn, &ansichtbtnDisabled, "ansichtbtn", "ansichtbtnDisabled", 577},
      {&posbtnNormal, &posbtn, &posbtnDisabled, "posbtn", "posbtnDisabled", 609},
      {&drehbtnNormal, &drehbtn, &drehbtnDisabled, "drehbtn", "drehbtnDisabled", 641},
      {&movebtnNormal, &movebtn, &movebtnDisabled, "movebtn", "movebtnDisabled", 673},
      {&sbScaleNormal, &sbScale, &sbScaleNormalDisabled, "sbScale", "sbScaleNormalDisabled", 705},
      {&acenterbtnNormal, &acenterbtn, &acenterbtnDisabled, "acenterbtn", "acenterbtnDisabled", 775},
      {&a90btnNormal, &a90btn, &a90btnDisabled, "a90btn", "a90btnDisabled", 807},
      {&a100btnNormal, &a100btn, &a100btnDisabled, "a100btn", "a100btnDisabled", 839},
      {&aundobtnNormal, &aundobtn, &aundobtnDisabled, "aundobtn", "aundobtnDisabled", 871},
      {&sbWinkelSkalierungNormal, &sbWinkelSkalierung, &sbWinkelSkalierungDisabled, "sbWinkelSkalierung",
       "sbWinkelSkalierungDisabled", 903},
  };
  // Each row's stack is created, and its three pictures are written back into the members the row
  // points to.
  for (const Row& r : rows) {
    const Stack s = GraphicStack(Panel2, r.name, r.disabledName, r.left);
    *r.normal = s.resting, *r.highlight = s.highlight, *r.disabled = s.disabled;
  }
  // These commands become available later: their disabled images are in front.
  for (const Row& r : rows) {
    const QString name = QString::fromLatin1(r.name);
    // Matching is by the row's name string, so renaming a row requires changing this list as well.
    if (name == "posbtn" || name == "movebtn" || name == "sbWinkelSkalierung" || name == "acenterbtn" ||
        name == "a90btn" || name == "a100btn") {
      (*r.normal)->hide();
      (*r.disabled)->show();
      (*r.disabled)->raise();
    }
  }
  // Until the preview's own work binds them, the graphic commands take no clicks.
  for (const Row& r : rows) {
    (*r.normal)->setEnabled(false);
    (*r.highlight)->setEnabled(false);
  }
  // Two grid pictures share one place. The Off one, drawn with the Disabled look, shows; the On
  // one starts hidden.
  const QRect grid(743, 3, kGraphicPicture, kGraphicPicture);
  imMoveGitterOff = NewPicture(Panel2, "imMoveGitterOff", "imMoveGitterOff", PictureLook::Disabled, grid);
  imMoveGitterOn = NewPicture(Panel2, "imMoveGitterOn", "imMoveGitterOn", PictureLook::Resting, grid);
  imMoveGitterOn->hide();
  // Eleven tool buttons, 0 through 10. Button k from 1 to 10 sits at x = 4 + (k - 1) * 18, so
  // button 10 ends at 184. Button 0 sits apart at x = 236, right of the group button at 206.
  for (int k = 0; k <= 10; ++k) {
    werk[k] = new TColorBut(Panel2);
    werk[k]->setObjectName(QStringLiteral("werk%1").arg(k));
    werk[k]->SetCaption(QString::number(k));
    // Button 0 is placed right of the group button instead of before button 1, so changing the
    // group's width means moving it separately.
    werk[k]->setGeometry(k == 0 ? 236 : 4 + (k - 1) * 18, 6, 18, 24);
    werk[k]->setEnabled(false);
  }
  cbNextWerkzeugGroup = new TColorBut(Panel2);
  cbNextWerkzeugGroup->setObjectName("cbNextWerkzeugGroup");
  cbNextWerkzeugGroup->setGeometry(206, 4, 28, 28);
  CBLeerWege = new TColorBut(Panel2);
  CBLeerWege->setObjectName("CBLeerWege");
  // The button spans 268 to 304, ending just before the first graphic picture at 311.
  CBLeerWege->setGeometry(268, 6, 36, 24);
  CBLeerWege->setEnabled(false);
  // CAMbtn spans 980 to 1037 and bMultipleZero spans 1045 to 1102, both inside the 1110 design
  // width.
  CAMbtn = NewSpeedButton(Panel2, "CAMbtn", "2D-CAM", QRect(980, 3, 57, 30));
  bMultipleZero = NewSpeedButton(Panel2, "bMultipleZero", "G54", QRect(1045, 3, 57, 30));
  CAMbtn->setEnabled(false);
  bMultipleZero->hide();
  Panel2->hide();
}

// pLeft holds two pages of equal size, the manual page and the job page. Only the manual page
// starts visible; inner is 288, the panel width less a 2-pixel margin each side.
void TQuorvex::CreateLeftPanel() {
  pLeft = NewPanel(centralWidget(), "pLeft", QRect(0, 40, kLeftPanelWidth, 700));
  const int w = kLeftPanelWidth, inner = w - 4;
  pLeftManuell = NewPanel(pLeft, "pLeftManuell", QRect(0, 0, w, 700));
  pLeftJob = NewPanel(pLeft, "pLeftJob", QRect(0, 0, w, 700));
  pLeftJob->hide();
  // Left-panel stacks have no disabled picture of their own. Where one is needed, disabledUnder
  // creates it separately.
  auto leftStack = [](QWidget* parent, TImage*& x, TImage*& xEnabled, const char* name, QRect g) {
    const Stack s = MainStack(parent, name, false, g);
    x = s.resting, xEnabled = s.highlight;
  };
  // The picture is lowered to the bottom of its siblings and hidden. When shown, it therefore
  // appears only where the pictures above it are hidden. Callers create it before the stack that
  // shares its place.
  auto disabledUnder = [](QWidget* parent, const char* name, const char* command, QRect g) {
    TImage* image = NewPicture(parent, name, command, PictureLook::Disabled, g);
    image->lower();
    image->hide();
    return image;
  };
  auto button = [](QWidget* parent, const char* name, const QString& caption, QRect g) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(g);
    return b;
  };
  auto check = [](QWidget* parent, const char* name, const QString& caption, QRect g) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    b->setGeometry(g);
    return b;
  };
  auto radio = [](QWidget* parent, const char* name, const QString& caption, QRect g) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(g);
    return b;
  };

  // Position strip: one row an axis with its set-zero picture, the display mode on the right.
  pPositionen = NewPanel(pLeftManuell, "pPositionen", QRect(2, 2, inner, 136));
  // These arrays are indexed by axis, 0 to 3, and must keep the same order, since one loop uses
  // them in parallel.
  const char* const axisNames[] = {"X", "Y", "Z", "4"};
  QLabel** const readouts[] = {&RPosX, &RPosY, &RPosZ, &RPos4};
  TImage** const zeros[] = {&bMainNullenX, &bMainNullenY, &bMainNullenZ, &bMainNullen4};
  TImage** const zerosLit[] = {&bMainNullenXEnabled, &bMainNullenYEnabled, &bMainNullenZEnabled,
                               &bMainNullen4Enabled};
  for (int a = 0; a < 4; ++a) {
    const int y = 4 + a * 32;
    QLabel* name = NewLabel(pPositionen, "", axisNames[a], QRect(6, y, 28, 28));
    // The fourth axis name label is called "Label26" so that the lookup after the loop can find
    // it. The others are named lPosNameX, lPosNameY and lPosNameZ.
    name->setObjectName(a == 3 ? "Label26" : QStringLiteral("lPosName%1").arg(axisNames[a]));
    *readouts[a] = NewLabel(pPositionen, "", " 0.000", QRect(34, y, 128, 28));
    (*readouts[a])->setObjectName(QStringLiteral("RPos%1").arg(axisNames[a]));
    (*readouts[a])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The readout and its axis name share one 22-pixel bold font, taken from the readout's current
    // font.
    QFont big = (*readouts[a])->font();
    big.setPixelSize(22);
    big.setBold(true);
    (*readouts[a])->setFont(big);
    name->setFont(big);
    // qPrintable's buffer lives until the end of this statement, which covers the leftStack call
    // that turns the name into a QString.
    leftStack(pPositionen, *zeros[a], *zerosLit[a], a == 3 ? "bMainNullen4" : qPrintable("bMainNullen" + QString(axisNames[a])),
              QRect(168, y, 30, 30));
  }
  // The fourth axis label was not kept in a variable inside the loop, so the member is found again
  // by its object name.
  Label26 = pPositionen->findChild<QLabel*>("Label26");
  // The relative and absolute pictures share one place at x = inner - 44 = 244. The absolute one
  // is hidden, so relative shows first.
  ImageRelativ = NewPicture(pPositionen, "ImageRelativ", "ImageRelativ", PictureLook::Resting, QRect(inner - 44, 4, 36, 36));
  ImageAbsolut = NewPicture(pPositionen, "ImageAbsolut", "ImageAbsolut", PictureLook::Resting, QRect(inner - 44, 4, 36, 36));
  ImageAbsolut->hide();
  NewLabel(pPositionen, "lVorschubName", "F", QRect(206, 46, 14, 20));
  lVorchubGeschwindigkeit = NewLabel(pPositionen, "lVorchubGeschwindigkeit", QString(), QRect(220, 46, 62, 20));
  NewLabel(pPositionen, "lDrehzahlName", "S", QRect(206, 68, 14, 20));
  lSpindelDrehzahl = NewLabel(pPositionen, "lSpindelDrehzahl", QString(), QRect(220, 68, 62, 20));
  b0SetzenManuellXY = NewPicture(pPositionen, "b0SetzenManuellXY", "b0SetzenManuellXY", PictureLook::Resting,
                                 QRect(206, 96, 36, 34));
  // This picture draws the park-position command although it is named b0SetzenManuellP.
  b0SetzenManuellP = NewPicture(pPositionen, "b0SetzenManuellP", "sbParkPosition", PictureLook::Resting,
                                QRect(246, 96, 36, 34));

  // Go-to-zero strip.
  p0Fahren = NewPanel(pLeftManuell, "p0Fahren", QRect(2, 140, inner, 42));
  bFahrenXYZ = button(p0Fahren, "bFahrenXYZ", "XYZ", QRect(4, 5, 40, 32));
  struct ZeroMove {
    TImage **x, **lit;
    const char* name;
  } const moves[] = {{&bFahrenXY, &bFahrenXYEnabled, "bFahrenXY"}, {&bFahrenX, &bFahrenXEnabled, "bFahrenX"},
                     {&bFahrenY, &bFahrenYEnabled, "bFahrenY"},    {&bFahrenZ, &bFahrenZEnabled, "bFahrenZ"},
                     {&bFahren4, &bFahren4Enabled, "bFahren4"},    {&bFahrenP, &bFahrenPEnabled, "bFahrenP"},
                     {&bFahrenBlk, &bFahrenBlkEnabled, "bFahrenBlk"}};
  // Seven 32-pixel stacks at 50 + 34k. The last, at k = 6, spans 254 to 286, within the 288-pixel
  // inner width.
  for (int k = 0; k < 7; ++k)
    leftStack(p0Fahren, *moves[k].x, *moves[k].lit, moves[k].name, QRect(50 + k * 34, 5, 32, 32));

  // Page buttons, and the active work offset's picture that opens the table.
  Panel5 = NewPanel(pLeftManuell, "Panel5", QRect(2, 184, inner, 44));
  leftStack(Panel5, bLeftManuell, bLeftManuellEnabled, "bLeftManuell", QRect(4, 4, 35, 35));
  leftStack(Panel5, SoftstickBtn, SoftstickBtnEnabled, "SoftstickBtn", QRect(42, 4, 35, 35));
  leftStack(Panel5, GezFahrBtn, GezFahrBtnEnabled, "GezFahrBtn", QRect(80, 4, 35, 35));
  leftStack(Panel5, KantenTasterBtn, KantenTasterBtnEnabled, "KantenTasterBtn", QRect(118, 4, 35, 35));
  leftStack(Panel5, HandradBtn, HandradBtnEnabled, "HandradBtn", QRect(156, 4, 35, 35));
  leftStack(Panel5, bAbtastPlatte, bAbtastPlatteEnabled, "bAbtastPlatte", QRect(194, 4, 35, 35));
  // The placeholder from CreatePanels is moved here and shown. Reparenting hides a widget, so the
  // explicit show is needed.
  pGXX->setParent(Panel5);
  pGXX->setGeometry(236, 2, 48, 40);
  pGXX->setFrameStyle(QFrame::NoFrame);
  pGXX->show();
  // Six stacks bG54 to bG59 share the holder's place. Only bG54, at k = 0, stays visible, so only
  // one work offset's picture shows at a time.
  for (int k = 0; k < 6; ++k) {
    const Stack s = MainStack(pGXX, QStringLiteral("bG%1").arg(54 + k), false, QRect(2, 2, 44, 36));
    bG[k] = s.resting, bGEnabled[k] = s.highlight;
    if (k > 0) bG[k]->hide();
  }

  // The pages, one place.
  const QRect page(2, 230, inner, 330);
  FahrPanel = NewPanel(pLeftManuell, "FahrPanel", page);
  GezFahrPanel = NewPanel(pLeftManuell, "GezFahrPanel", page);
  HandradPanel = NewPanel(pLeftManuell, "HandradPanel", page);
  KantenPanel = NewPanel(pLeftManuell, "KantenPanel", page);
  SoftstickPanel = NewPanel(pLeftManuell, "SoftstickPanel", page);
  pAbtastPplatte = NewPanel(pLeftManuell, "pAbtastPplatte", page);
  // Only FahrPanel stays visible, and it is raised above the other pages.
  for (QFrame* p : {GezFahrPanel, HandradPanel, KantenPanel, SoftstickPanel, pAbtastPplatte}) p->hide();
  FahrPanel->raise();

  // Jog buttons: the X/Y rose with fast buttons outside and slow ones inside, Z beside it.
  const int cell = 34, ox = 8, oy = 8;
  auto jog = [&](QPushButton*& b, const char* name, int col, int row) {
    b = NewJogButton(FahrPanel, name, QRect(ox + col * cell, oy + row * cell, cell, cell));
  };
  // Fast buttons take the outer ring, at columns 0, 2 and 4 in rows 0 and 4 and columns 0 and 4 in
  // row 2. Slow buttons take the inner ring, columns 1 to 3 in rows 1 to 3.
  jog(BtnXMYPFast, "BtnXMYPFast", 0, 0), jog(BtnYPlusFast, "BtnYPlusFast", 2, 0), jog(BtnXPYPFast, "BtnXPYPFast", 4, 0);
  jog(BtnXMYPSlow, "BtnXMYPSlow", 1, 1), jog(BtnYPlusSlow, "BtnYPlusSlow", 2, 1), jog(BtnXPYPSlow, "BtnXPYPSlow", 3, 1);
  jog(BtnXMinusFast, "BtnXMinusFast", 0, 2), jog(BtnXMinusSlow, "BtnXMinusSlow", 1, 2);
  jog(BtnXPlusSlow, "BtnXPlusSlow", 3, 2), jog(BtnXPlusFast, "BtnXPlusFast", 4, 2);
  jog(BtnXMYMSlow, "BtnXMYMSlow", 1, 3), jog(BtnYMinusSlow, "BtnYMinusSlow", 2, 3), jog(BtnXPYMSlow, "BtnXPYMSlow", 3, 3);
  jog(BtnXMYMFast, "BtnXMYMFast", 0, 4), jog(BtnYMinusFast, "BtnYMinusFast", 2, 4), jog(BtnXPYMFast, "BtnXPYMFast", 4, 4);
  jog(BtnZPlusFast, "BtnZPlusFast", 6, 0), jog(BtnZPlusSlow, "BtnZPlusSlow", 6, 1);
  jog(BtnZMinusSlow, "BtnZMinusSlow", 6, 3), jog(BtnZMinusFast, "BtnZMinusFast", 6, 4);
  // The Z captions sit right of the Z column at x = 8 + 238 + 4 = 250. Z+ is at y = 25, half a
  // cell into row 0, and Z- is at y = 127, half a cell into row 3.
  Label6 = NewLabel(FahrPanel, "Label6", "Z+", QRect(ox + 7 * cell + 4, oy + cell / 2, 30, 20));
  Label5 = NewLabel(FahrPanel, "Label5", "Z-", QRect(ox + 7 * cell + 4, oy + 3 * cell + cell / 2, 30, 20));
  // The X/Y direction captions, which the side-panel machine writes by the key orientation.
  NewLabel(FahrPanel, "Label8", "X-", QRect(ox + 2, oy + cell + 8, 30, 18));
  NewLabel(FahrPanel, "Label3", "X+", QRect(ox + 4 * cell + 2, oy + cell + 8, 30, 18));
  NewLabel(FahrPanel, "Label4", "Y+", QRect(ox + 3 * cell + 2, oy + 8, 30, 18));
  NewLabel(FahrPanel, "lYMinus", "Y-", QRect(ox + 3 * cell + 2, oy + 4 * cell + 8, 30, 18));
  // row4 is 8 + 170 + 8 = 186, just below the five-row rose. The fourth-axis captions, Panel6, the
  // step box and the stop picture are all placed relative to it.
  const int row4 = oy + 5 * cell + 8;
  lManuellAchsbezeichnungMinusAchse4 = NewLabel(FahrPanel, "lManuellAchsbezeichnungMinusAchse4", "4-",
                                                QRect(ox, row4, 30, 18));
  lManuellAchsbezeichnungPlusAchse4 = NewLabel(FahrPanel, "lManuellAchsbezeichnungPlusAchse4", "4+",
                                               QRect(ox + 3 * cell + 8, row4, 30, 18));
  lManuellAchsbezeichnungPlusAchse4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Panel6 holds the four fourth-axis jog buttons at 2 + 34 * col. It is 4 cells plus 4 pixels
  // wide and starts at y = 204, just under the fourth-axis captions.
  Panel6 = NewPanel(FahrPanel, "Panel6", QRect(ox, row4 + 18, 4 * cell + 4, cell + 4));
  lManuellAchsbezeichnungAchse4 = NewLabel(FahrPanel, "lManuellAchsbezeichnungAchse4", "4",
                                           QRect(ox + 4 * cell + 12, row4 + 26, 24, 24));
  auto jog4 = [&](QPushButton*& b, const char* name, int col) {
    b = NewJogButton(Panel6, name, QRect(2 + col * cell, 2, cell, cell));
  };
  jog4(Btn4MinusFast, "Btn4MinusFast", 0), jog4(Btn4MinusSlow, "Btn4MinusSlow", 1);
  jog4(Btn4PlusSlow, "Btn4PlusSlow", 2), jog4(Btn4PlusFast, "Btn4PlusFast", 3);
  // The box is editable, but with NoInsert a typed value is not added to the list; the ten fixed
  // steps stay as given.
  RasterBox = new QComboBox(FahrPanel);
  RasterBox->setObjectName("RasterBox");
  RasterBox->setEditable(true);
  RasterBox->setInsertPolicy(QComboBox::NoInsert);
  RasterBox->addItems({"endlos", "0.01 mm", "0.1 mm", "1 mm", "10 mm", "100 mm", "0.01 inch", "0.1 inch", "1 inch",
                       "10 inch"});
  RasterBox->setGeometry(ox, row4 + 64, 150, 26);
  cbEndlosReset = check(FahrPanel, "cbEndlosReset", "Nach Schritt endlos", QRect(ox, row4 + 94, 170, 22));
  // The stop picture's disabled image lies underneath it, at (218, 242) and 60 pixels square, so
  // the picture ends at 302, within the 330-pixel page.
  ImageManuellStopDisabled = disabledUnder(FahrPanel, "ImageManuellStopDisabled", "ImageManuellStop",
                                           QRect(inner - 70, row4 + 56, 60, 60));
  ImageManuellStop = NewPicture(FahrPanel, "ImageManuellStop", "ImageManuellStop", PictureLook::Resting,
                                QRect(inner - 70, row4 + 56, 60, 60));

  // Go-to page: targets, coordinate kind, speed and spindle, start.
  const char* const gotoNames[] = {"vGezPosX", "vGezPosY", "vGezPosZ", "vGezPos4"};
  const char* const unitNames[] = {"Label14", "Label9", "Label10", "Label27"};
  TVarEdit** const gotoFields[] = {&vGezPosX, &vGezPosY, &vGezPosZ, &vGezPos4};
  QLabel** const unitLabels[] = {&Label14, &Label9, &Label10, &Label27};
  for (int a = 0; a < 4; ++a) {
    NewLabel(GezFahrPanel, "", axisNames[a], QRect(8, 8 + a * 28, 20, 24))
        ->setObjectName(QStringLiteral("lGez%1").arg(axisNames[a]));
    *gotoFields[a] = NewField(GezFahrPanel, gotoNames[a], QRect(30, 8 + a * 28, 110, 24));
    *unitLabels[a] = NewLabel(GezFahrPanel, unitNames[a], "mm", QRect(144, 8 + a * 28, 40, 24));
  }
  // The disabled start picture is created first and lowered. The start stack then lies above it at
  // the same place.
  ImageStartGezieltFahrenDisabled = disabledUnder(GezFahrPanel, "ImageStartGezieltFahrenDisabled",
                                                  "ImageStartGezieltFahren", QRect(212, 30, 60, 60));
  leftStack(GezFahrPanel, ImageStartGezieltFahren, ImageStartGezieltFahrenEnabled, "ImageStartGezieltFahren",
            QRect(212, 30, 60, 60));
  // These three radio buttons share GezFahrPanel as parent, so Qt's automatic exclusivity makes
  // them one group, separate from the softstick speed radios.
  RadioButton4 = radio(GezFahrPanel, "RadioButton4", "Maschinenkoordinaten", QRect(8, 122, 270, 22));
  RadioButton5 = radio(GezFahrPanel, "RadioButton5", "Werkstückkordinaten", QRect(8, 146, 270, 22));
  RadioButton6 = radio(GezFahrPanel, "RadioButton6", "Relative Wege", QRect(8, 170, 270, 22));
  Panel14 = NewPanel(GezFahrPanel, "Panel14", QRect(4, 198, inner - 12, 64));
  // With a strong focus policy the panel itself can take focus by tab or click.
  Panel14->setFocusPolicy(Qt::StrongFocus);
  NewLabel(Panel14, "lGezF", "F", QRect(6, 4, 20, 24));
  vGezGeschwindigkeit = NewField(Panel14, "vGezGeschwindigkeit", QRect(26, 4, 110, 24));
  Label20 = NewLabel(Panel14, "Label20", "mm/s", QRect(140, 4, 70, 24));
  NewLabel(Panel14, "lGezS", "S", QRect(6, 34, 20, 24));
  vGezDrehzahl = NewField(Panel14, "vGezDrehzahl", QRect(26, 34, 110, 24));
  NewLabel(Panel14, "lGezDrehzahl", "U/min", QRect(140, 34, 70, 24));
  cbKeineKuehlung = check(GezFahrPanel, "cbKeineKuehlung", "Keine Kühlung", QRect(8, 268, 130, 22));
  cbKeineSpindel = check(GezFahrPanel, "cbKeineSpindel", "Keine Spind", QRect(146, 268, 130, 22));

  // Handwheel page.
  HRRefBtn = button(HandradPanel, "HRRefBtn", "Ref", QRect(6, 8, 64, 28));
  Set0Btn = button(HandradPanel, "Set0Btn", "Set0", QRect(76, 8, 64, 28));
  Goto0Btn = button(HandradPanel, "Goto0Btn", "Goto000", QRect(146, 8, 66, 28));
  Set000Btn = button(HandradPanel, "Set000Btn", "Set000", QRect(218, 8, 64, 28));
  // The mode radios and the distance radios each get their own frame. Radio buttons are exclusive
  // per parent, so this gives two independent groups instead of one group of seven.
  auto* modes = new QFrame(HandradPanel);
  modes->setGeometry(6, 44, inner - 12, 26);
  RBCont = radio(modes, "RBCont", "Cont", QRect(0, 0, 80, 24));
  RBStep = radio(modes, "RBStep", "Step", QRect(90, 0, 80, 24));
  RBStep2 = radio(modes, "RBStep2", "Step2", QRect(180, 0, 80, 24));
  auto* distances = new QFrame(HandradPanel);
  distances->setGeometry(6, 74, inner - 12, 26);
  RBDist001 = radio(distances, "RBDist001", "0.01", QRect(0, 0, 64, 24));
  RBDist01 = radio(distances, "RBDist01", "0.1", QRect(68, 0, 64, 24));
  RBDist1 = radio(distances, "RBDist1", "1", QRect(136, 0, 64, 24));
  RBDistX = radio(distances, "RBDistX", "X", QRect(204, 0, 64, 24));
  // The buttons are named BtnAx1 to BtnAx4 and captioned with the axis names X, Y, Z and 4.
  for (int a = 0; a < 4; ++a)
    BtnAx[a] = button(HandradPanel, qPrintable(QStringLiteral("BtnAx%1").arg(a + 1)), axisNames[a],
                      QRect(6 + a * 70, 106, 64, 28));
  HRSpindelSignal = check(HandradPanel, "HRSpindelSignal", "Spindel", QRect(6, 142, 130, 22));
  HRKuehlerSignal = check(HandradPanel, "HRKuehlerSignal", "Kühlung", QRect(146, 142, 130, 22));
  // The handwheel's diagnostic lines (the handwheel form writes them).
  NewLabel(HandradPanel, "Label1", "", QRect(6, 168, inner - 12, 18));
  NewLabel(HandradPanel, "Label2", "", QRect(6, 188, inner - 12, 18));

  // Edge finder page.
  NewLabel(KantenPanel, "lTastDia", "Taster-Durchmesser", QRect(8, 8, 130, 24));
  VETastDia = NewField(KantenPanel, "VETastDia", QRect(140, 8, 90, 24));
  Label35 = NewLabel(KantenPanel, "Label35", "mm", QRect(234, 8, 50, 24));
  NewLabel(KantenPanel, "lTastGes", "Geschwindigkeit", QRect(8, 38, 130, 24));
  VETastGes = NewField(KantenPanel, "VETastGes", QRect(140, 38, 90, 24));
  Label37 = NewLabel(KantenPanel, "Label37", "mm/s", QRect(234, 38, 50, 24));
  struct Edge {
    QPushButton** b;
    const char *name, *hint;
    int col, row;
  } const edges[] = {{&KantenBtnUp, "KantenBtnUp", "Untere Kante antasten", 1, 0},
                     {&KantenBtnLeft, "KantenBtnLeft", "Rechte Kante antasten", 0, 1},
                     {&KantenBtnCenter, "KantenBtnCenter", "Kreismittelpunkt antasten", 1, 1},
                     {&KantenBtnRight, "KantenBtnRight", "Linke Kante antasten", 2, 1},
                     {&KantenBtnDown, "KantenBtnDown", "Obere Kante antasten", 1, 2}};
  // The edge buttons form a cross on a 44-pixel grid from (80, 76). The centre button at column 1,
  // row 1 lands at (124, 120), and each button is 42 pixels square.
  for (const Edge& e : edges) {
    *e.b = NewJogButton(KantenPanel, e.name, QRect(80 + e.col * 44, 76 + e.row * 44, 42, 42));
    (*e.b)->setToolTip(QString::fromUtf8(e.hint));
    (*e.b)->setEnabled(true);
  }

  // Softstick page: the XY pad, the Z slider, the fourth-axis slider, the level and the locks.
  Image2 = new TImage(SoftstickPanel);
  Image2->setObjectName("Image2");
  Image2->setGeometry(8, 8, 170, 170);
  Image3 = new TImage(SoftstickPanel);
  Image3->setObjectName("Image3");
  Image3->setGeometry(188, 8, 40, 170);
  Image4 = new TImage(SoftstickPanel);
  Image4->setObjectName("Image4");
  Image4->setGeometry(8, 188, 170, 40);
  // The three speed radios form their own exclusive group on SoftstickPanel, and "langsam" starts
  // checked.
  RadioButton1 = radio(SoftstickPanel, "RadioButton1", "langsam", QRect(188, 188, 90, 22));
  RadioButton2 = radio(SoftstickPanel, "RadioButton2", "mittel", QRect(188, 212, 90, 22));
  RadioButton3 = radio(SoftstickPanel, "RadioButton3", "schnell", QRect(188, 236, 90, 22));
  RadioButton1->setChecked(true);
  Label30 = NewLabel(SoftstickPanel, "Label30", "X", QRect(240, 40, 30, 24));
  Label31 = NewLabel(SoftstickPanel, "Label31", "Y", QRect(240, 70, 30, 24));
  // Each label gets a box frame and centred text; the comma joins the two calls in the loop body.
  for (QLabel* l : {Label30, Label31}) l->setFrameShape(QFrame::Box), l->setAlignment(Qt::AlignCenter);

  // Probe plate page.
  cbMitWinkel = check(pAbtastPplatte, "cbMitWinkel", "mit Winkel", QRect(8, 8, 120, 24));
  vWinkel = NewField(pAbtastPplatte, "vWinkel", QRect(140, 8, 90, 24));
  NewLabel(pAbtastPplatte, "lWinkelEinheit", "°", QRect(234, 8, 30, 24));
  NewLabel(pAbtastPplatte, "lAbtastPlatteDia", "Taster-Durchmesser", QRect(8, 38, 130, 24));
  vAbtastPlatteDia = NewField(pAbtastPplatte, "vAbtastPlatteDia", QRect(140, 38, 90, 24));
  Label46 = NewLabel(pAbtastPplatte, "Label46", "mm", QRect(234, 38, 40, 24));
  // Both pictures on this page have a disabled image created first and lowered beneath the stack
  // at the same place.
  ImageStartDisabled = disabledUnder(pAbtastPplatte, "ImageStartDisabled", "ImageStart", QRect(40, 80, 60, 60));
  leftStack(pAbtastPplatte, ImageStart, ImageStartEnabled, "ImageStart", QRect(40, 80, 60, 60));
  ImageUebernehmenDisabled =
      disabledUnder(pAbtastPplatte, "ImageUebernehmenDisabled", "ImageUebernehmen", QRect(150, 80, 60, 60));
  leftStack(pAbtastPplatte, ImageUebernehmen, ImageUebernehmenEnabled, "ImageUebernehmen", QRect(150, 80, 60, 60));
  lMessungNichtUebernommen = NewLabel(pAbtastPplatte, "lMessungNichtUebernommen", "Messung nicht übernommen",
                                      QRect(8, 150, inner - 16, 24));
  lMessungNichtUebernommen->hide();

  // The work-offset table lies over the pages while it is open.
  gbNullpunktEinstellung = new QGroupBox("Nullpunkt", pLeftManuell);
  gbNullpunktEinstellung->setObjectName("gbNullpunktEinstellung");
  gbNullpunktEinstellung->setGeometry(page);
  gbNullpunktEinstellung->setAutoFillBackground(true);
  for (int c = 0; c < 4; ++c)
    NewLabel(gbNullpunktEinstellung, "", axisNames[c], QRect(54 + c * 58, 20, 56, 18))->setAlignment(Qt::AlignCenter);
  // The table copies the vNull member pointers as they are at this moment. A field created later
  // would not be picked up here.
  TVarEdit* const offsetFields[6][4] = {{vNull1X, vNull1Y, vNull1Z, vNull14}, {vNull2X, vNull2Y, vNull2Z, vNull24},
                                        {vNull3X, vNull3Y, vNull3Z, vNull34}, {vNull4X, vNull4Y, vNull4Z, vNull44},
                                        {vNull5X, vNull5Y, vNull5Z, vNull54}, {vNull6X, vNull6Y, vNull6Z, vNull64}};
  // Row k has button "Button" k + 1 captioned G54 + k, for example "Button1" with "G54". Its
  // fields sit at (54 + 58c, 42 + 34k), so row 2, column 1 lands at (112, 110).
  for (int k = 0; k < 6; ++k) {
    WorkOffsetButton[k] = button(gbNullpunktEinstellung, qPrintable(QStringLiteral("Button%1").arg(k + 1)),
                                 QStringLiteral("G%1").arg(54 + k), QRect(6, 40 + k * 34, 44, 28));
    for (int c = 0; c < 4; ++c)
      if (TVarEdit* f = offsetFields[k][c]) {
        f->setParent(gbNullpunktEinstellung);
        f->setGeometry(54 + c * 58, 42 + k * 34, 56, 24);
        f->show();
      }
  }
  gbNullpunktEinstellung->hide();

  // Outputs and options.
  alSpindelSignal = NewLamp(pLeftManuell, "alSpindelSignal", QRect(8, 566, 22, 22));
  Label49 = NewLabel(pLeftManuell, "Label49", "Spindel", QRect(58, 566, 80, 22));
  alKuehlerSignal = NewLamp(pLeftManuell, "alKuehlerSignal", QRect(150, 566, 22, 22));
  Label51 = NewLabel(pLeftManuell, "Label51", "Kühlung", QRect(200, 566, 80, 22));
  alUsePilotLaser = NewLamp(pLeftManuell, "alUsePilotLaser", QRect(8, 594, 22, 22));
  cbUsePilotLaser = check(pLeftManuell, "cbUsePilotLaser", QString(), QRect(34, 594, 20, 22));
  lUsePilotLaser = NewLabel(pLeftManuell, "lUsePilotLaser", "Pilotlaser", QRect(58, 594, 80, 22));
  alUseMessgeraet = NewLamp(pLeftManuell, "alUseMessgeraet", QRect(150, 594, 22, 22));
  cbUseMessgeraet = check(pLeftManuell, "cbUseMessgeraet", QString(), QRect(176, 594, 20, 22));
  lMessGeraetText = NewLabel(pLeftManuell, "lMessGeraetText", "Messgerät aktivieren", QRect(200, 594, 86, 22));
  for (QWidget* hidden : std::initializer_list<QWidget*>{alUsePilotLaser, cbUsePilotLaser, lUsePilotLaser,
                                                         alUseMessgeraet, cbUseMessgeraet, lMessGeraetText})
    hidden->hide();

  // The job page: run controls, overrides, positions, the NC listing.
  pLeftJobAnzeige = NewPanel(pLeftJob, "pLeftJobAnzeige", QRect(2, 2, inner, 104));
  leftStack(pLeftJobAnzeige, ImageLeftJobAbbruch, ImageLeftJobAbbruchEnabled, "ImageLeftJobAbbruch", QRect(4, 4, 44, 44));
  leftStack(pLeftJobAnzeige, ImageLeftJobStop, ImageLeftJobStopEnabled, "ImageLeftJobStop", QRect(4, 4, 44, 44));
  ImageLeftJobStartDisabled =
      disabledUnder(pLeftJobAnzeige, "ImageLeftJobStartDisabled", "ImageLeftJobStart", QRect(52, 4, 44, 44));
  leftStack(pLeftJobAnzeige, ImageLeftJobStart, ImageLeftJobStartEnabled, "ImageLeftJobStart", QRect(52, 4, 44, 44));
  leftStack(pLeftJobAnzeige, ImageLeftJobPause, ImageLeftJobPauseEnabled, "ImageLeftJobPause", QRect(52, 4, 44, 44));
  ImageResetDisabled = disabledUnder(pLeftJobAnzeige, "ImageResetDisabled", "ImageReset", QRect(100, 4, 44, 44));
  leftStack(pLeftJobAnzeige, ImageReset, ImageResetEnabled, "ImageReset", QRect(100, 4, 44, 44));
  ImageLeftJobAbbruch->hide();
  ImageLeftJobStart->hide();
  StopBtn = button(pLeftJobAnzeige, "StopBtn", "Stop", QRect(150, 4, 64, 26));
  WeiterBtn = button(pLeftJobAnzeige, "WeiterBtn", "Fortsetzen", QRect(150, 32, 64, 26));
  ResetBtn = button(pLeftJobAnzeige, "ResetBtn", "Neustart", QRect(218, 4, 64, 26));
  Label11 = NewLabel(pLeftJobAnzeige, "Label11", QString(), QRect(6, 56, 134, 20));
  Label12 = NewLabel(pLeftJobAnzeige, "Label12", QString(), QRect(144, 56, 138, 20));
  Label40 = NewLabel(pLeftJobAnzeige, "Label40", QString(), QRect(6, 78, inner - 12, 20));
  // Label38 and Label39 come from CreatePanels. Moving them hides them, so the loop below shows
  // them again with "100%".
  pVorschubSpindel = NewPanel(pLeftJob, "pVorschubSpindel", QRect(2, 108, inner, 64));
  NewLabel(pVorschubSpindel, "lOverrideF", "F", QRect(8, 4, 20, 26));
  BtnFOMinus = button(pVorschubSpindel, "BtnFOMinus", "-", QRect(30, 4, 40, 26));
  Label38->setParent(pVorschubSpindel);
  Label38->setGeometry(76, 4, 60, 26);
  BtnFOPlus = button(pVorschubSpindel, "BtnFOPlus", "+", QRect(140, 4, 40, 26));
  NewLabel(pVorschubSpindel, "lOverrideS", "S", QRect(8, 34, 20, 26));
  BtnSOMinus = button(pVorschubSpindel, "BtnSOMinus", "-", QRect(30, 34, 40, 26));
  Label39->setParent(pVorschubSpindel);
  Label39->setGeometry(76, 34, 60, 26);
  BtnSOPlus = button(pVorschubSpindel, "BtnSOPlus", "+", QRect(140, 34, 40, 26));
  for (QLabel* l : {Label38, Label39}) {
    l->setAlignment(Qt::AlignCenter);
    l->setText("100%");
    l->show();
  }
  // The job positions use 26-pixel rows and an 18-pixel bold font. The fourth axis label is named
  // LeftJobPanelAchse4Text so it can be found after the loop.
  Panel16 = NewPanel(pLeftJob, "Panel16", QRect(2, 174, inner, 112));
  QLabel** const jobReadouts[] = {&LeftJobPanelRPosX, &LeftJobPanelRPosY, &LeftJobPanelRPosZ, &LeftJobPanelRPos4};
  for (int a = 0; a < 4; ++a) {
    QLabel* name = NewLabel(Panel16, "", axisNames[a], QRect(8, 4 + a * 26, 24, 24));
    name->setObjectName(a == 3 ? "LeftJobPanelAchse4Text" : QStringLiteral("lJobPosName%1").arg(axisNames[a]));
    *jobReadouts[a] = NewLabel(Panel16, "", " 0.000", QRect(34, 4 + a * 26, 130, 24));
    (*jobReadouts[a])->setObjectName(QStringLiteral("LeftJobPanelRPos%1").arg(axisNames[a]));
    (*jobReadouts[a])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = (*jobReadouts[a])->font();
    bold.setPixelSize(18);
    bold.setBold(true);
    (*jobReadouts[a])->setFont(bold);
    name->setFont(bold);
  }
  LeftJobPanelAchse4Text = Panel16->findChild<QLabel*>("LeftJobPanelAchse4Text");
  ImageJobRelativ = NewPicture(Panel16, "ImageJobRelativ", "ImageJobRelativ", PictureLook::Resting, QRect(inner - 44, 4, 36, 36));
  ImageJobAbsolut = NewPicture(Panel16, "ImageJobAbsolut", "ImageJobAbsolut", PictureLook::Resting, QRect(inner - 44, 4, 36, 36));
  ImageJobAbsolut->hide();
  // Image6 and Image7 draw the absolute and relative commands under their own object names.
  Image6 = NewPicture(Panel16, "Image6", "ImageAbsolut", PictureLook::Resting, QRect(inner - 84, 44, 36, 30));
  Image7 = NewPicture(Panel16, "Image7", "ImageRelativ", PictureLook::Resting, QRect(inner - 44, 44, 36, 30));
  sbJobAbsolutRelativ = button(Panel16, "sbJobAbsolutRelativ", "R", QRect(inner - 44, 78, 36, 28));
  // The list takes each row's text from LBNCFileData through the model's callback. Uniform item
  // sizes and per-item scrolling keep each scroll step to one line.
  LBNCFile = new QListView(pLeftJob);
  LBNCFile->setObjectName("LBNCFile");
  LBNCFile->setUniformItemSizes(true);
  LBNCFileModel = new TNcListModel(this, [this](int row, QString& text) { LBNCFileData(row, text); });
  LBNCFile->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  LBNCFile->setModel(LBNCFileModel);
  // This first height ends at 688 inside the 700-pixel page. AlignPanels replaces it with the page
  // height less 290.
  LBNCFile->setGeometry(2, 288, inner, 400);

  // The switch that shows and hides the panel.
  bLeftPanelBtn = button(Panel1, "bLeftPanelBtn", "Left Panel", QRect(630, 8, 78, 26));
}

// The window's status bar gets seven panels; a second bar, FileStatusBar, lives in the body and
// AlignPanels places it.
void TQuorvex::CreateStatusBars() {
  StatusBar = statusBar();
  StatusBar->setObjectName("StatusBar");
  struct PanelDesign {
    int width;
    Qt::Alignment alignment;
    const char* text;
  };
  // Each entry gives a panel's width, alignment and starting text, in the order the panels are
  // added; index 2 starts with "Ruhe".
  const PanelDesign statusPanels[7] = {{50, Qt::AlignHCenter, "offline"}, {30, Qt::AlignHCenter, "0"},
                                       {60, Qt::AlignHCenter, "Ruhe"},    {18, Qt::AlignHCenter, ""},
                                       {35, Qt::AlignHCenter, ""},        {50, Qt::AlignHCenter, "0:0"},
                                       {50, Qt::AlignLeft, ""}};
  for (int k = 0; k < 7; ++k) {
    auto* panel = new TStatusPanel(StatusBar, statusPanels[k].width, statusPanels[k].alignment,
                                   QString::fromUtf8(statusPanels[k].text));
    panel->setObjectName(QStringLiteral("StatusBarPanel%1").arg(k));
    StatusBarPanels[k] = panel;
    if (k < 6)
      StatusBar->addWidget(panel);
    else
      StatusBar->addWidget(panel, 1);  // the last panel takes the rest, as a status bar's last panel does
  }
  // After stretching, the last panel is allowed any width from 50 pixels up.
  static_cast<TStatusPanel*>(StatusBarPanels[6])->setMinimumWidth(50);
  static_cast<TStatusPanel*>(StatusBarPanels[6])->setMaximumWidth(QWIDGETSIZE_MAX);
  // Panel 2 is drawn by StatusBarDrawPanel only when MotionPanelOwnerDrawn is set. When it is
  // false, the lambda returns false without calling StatusBarDrawPanel.
  static_cast<TStatusPanel*>(StatusBarPanels[2])->OnDrawPanel = [this](TStatusPanel* panel, QPainter& canvas) {
    return MotionPanelOwnerDrawn && StatusBarDrawPanel(panel, canvas);
  };

  // This bar is a child of the body, not the window's status bar. Nothing lays it out
  // automatically; AlignPanels sets its geometry at the bottom of the body.
  FileStatusBar = new QStatusBar(centralWidget());
  FileStatusBar->setObjectName("FileStatusBar");
  FileStatusBar->setSizeGripEnabled(false);
  // Two 450-pixel panels, file text on the left and the right-aligned "default  " text beside it.
  FileStatusBarPanels[0] = new TStatusPanel(FileStatusBar, 450, Qt::AlignLeft, QString());
  FileStatusBarPanels[1] = new TStatusPanel(FileStatusBar, 450, Qt::AlignRight, "default  ");
  FileStatusBarPanels[0]->setObjectName("FileStatusBarPanel0");
  FileStatusBarPanels[1]->setObjectName("FileStatusBarPanel1");
  FileStatusBar->addWidget(FileStatusBarPanels[0]);
  FileStatusBar->addWidget(FileStatusBarPanels[1]);
}

// The panels keep to their edges as the form's aligned panels do: the toolbars along the
// top, the file status bar along the bottom, the left panel on the left, the preview place
// filling the rest.
void TQuorvex::AlignPanels() {
  // The method returns without change until the body and Panel1 exist. Past this check, Panel2,
  // pLeft, FileStatusBar, Panel3 and the other widgets are used without checks, so they must exist
  // whenever Panel1 does.
  QWidget* body = centralWidget();
  if (!body || !Panel1) return;
  const int w = body->width(), h = body->height();
  int top = 0;
  Panel1->setGeometry(0, 0, w, Panel1->height());
  top += Panel1->height();
  // isVisibleTo tests the widget's own shown state up to this window, so the layout is right even
  // before the window is shown. The same test applies to pLeft below.
  if (Panel2->isVisibleTo(this)) {
    Panel2->setGeometry(0, top, w, Panel2->height());
    top += Panel2->height();
  }
  // The file bar gets its preferred height at the bottom, and everything else fits between top and
  // bottom.
  const int fileBar = FileStatusBar->sizeHint().height();
  int bottom = h - fileBar;
  FileStatusBar->setGeometry(0, bottom, w, fileBar);
  int left = 0;
  if (pLeft->isVisibleTo(this)) {
    // The left panel keeps its width and takes the full height between the toolbars and the file
    // bar. Both pages are sized to match it.
    pLeft->setGeometry(0, top, pLeft->width(), bottom - top);
    for (QFrame* page : {pLeftManuell, pLeftJob}) page->setGeometry(0, 0, pLeft->width(), pLeft->height());
    // The job page's NC list takes the height left under its controls.
    LBNCFile->setGeometry(2, 288, pLeft->width() - 4, std::max(0, pLeft->height() - 290));
    // When pLeft is hidden, left stays 0 and the preview place takes the full width.
    left = pLeft->width();
  }
  // With the left panel shown on a 1110-wide body, the preview place is 818 wide. The max calls
  // keep both sizes at zero or above.
  Panel3->setGeometry(left, top, std::max(0, w - left), std::max(0, bottom - top));
  // The 3D panel fills the place; the plot takes it where there is no 3D panel.
  if (PanelOpenGl && PanelOpenGl->parentWidget() == Panel3) PanelOpenGl->setGeometry(0, 0, Panel3->width(), Panel3->height());
  if (Koordinaten) Koordinaten->setGeometry(0, 0, Panel3->width(), Panel3->height());
  PanelAnleitung->setGeometry(0, 0, Panel3->width(), PanelAnleitung->height());
  // The logo is centred across and placed a third of the way down. With an 818 by 700 place it
  // lands at (149, 160); small places clamp it to 0.
  Panel4->move(std::max(0, (Panel3->width() - Panel4->width()) / 2), std::max(0, (Panel3->height() - Panel4->height()) / 3));
  // The raises run in this order, so the instruction strip ends above the logo. Label38 and
  // Label39 are raised within the job page's override panel, where they now live.
  Panel4->raise();
  PanelAnleitung->raise();
  Label38->raise();
  Label39->raise();
}

// The base class handles the event first. AlignPanels then runs before FormResize, so FormResize
// sees the panels already laid out for the new size.
void TQuorvex::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  AlignPanels();
  FormResize();
}
