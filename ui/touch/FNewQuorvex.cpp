/*
 * Builds the touch main window from the control inventory and ties it to the classic window.
 * CreateControls makes every control and picture stack and files each under its name in controls_,
 * which every later lookup reads. BindControls copies the controls the code uses into members and
 * hangs click handlers on them. FormCreate lays out the side panel, creates the timers, scales the
 * form and redraws the pictures at the scaled size. FormShow runs on each show the program issues,
 * copying state from the classic window and the manual dialog and starting the display and key
 * timers.
 */
#include "ui/touch/FNewQuorvex.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <filesystem>

#include "operations/ConnectionFacts.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "app/WorkOffsets.h"
#include "components/ClockTimer.h"
#include "components/ColorBut.h"
#include "components/MillimetreFields.h"
#include "components/PanelButton.h"
#include "components/Softstick.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "core/host/Protocol.h"
#include "run/dialogs/PlottenPanel.h"
#include "run/StepFeeder.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/aux/PosInfo.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/main/Quorvex.h"
#include "ui/main/WorkOffsetButtons.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/SignalOutputFlags.h"
#include "ui/touch/SplitView.h"
#include "ui/touch/TouchControlInventory.h"
#include "ui/touch/TouchColours.h"
#include "ui/touch/TouchHandOver.h"
#include "ui/touch/TouchImage.h"
#include "ui/touch/TouchPictures.h"

// Set by the constructor before any control exists. The destructor clears it only while it still
// names this window, so a newer window's pointer survives an older one's destruction.
TFNewQuorvex* FNewQuorvex = nullptr;
uint8_t TouchSidePanelOpen = 0;

namespace {

// A check box of another window, found by its name; unticked while that window or the box
// does not exist.
bool Ticked(const QWidget* window, const char* name) {
  if (!window) return false;
  // findChild searches all descendants, so a box nested in panels is still found; a widget of
  // another class with that name is passed over.
  const auto* box = window->findChild<const QCheckBox*>(QString::fromLatin1(name));
  return box && box->isChecked();
}

QString CaptionOf(const QWidget* w) {
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  // A null widget passes through both casts and gives an empty text, as does any other widget
  // without a Caption property.
  return w ? w->property("Caption").toString() : QString();
}

void SetCaptionOf(QWidget* w, const QString& text) {
  // A widget that is neither a button nor a label, and null, is left as it is.
  if (auto* b = qobject_cast<QAbstractButton*>(w))
    b->setText(text);
  else if (auto* l = qobject_cast<QLabel*>(w))
    l->setText(text);
}

}  // namespace

TFNewQuorvex::TFNewQuorvex(QWidget* parent) : QMainWindow(parent) {
  setObjectName("FNewQuorvex");
  setWindowTitle("FNewQuorvex");
  setProperty("Tag", 10200);
  // Published before the controls are built, so code reached from the creation steps below already
  // finds this window through the global.
  FNewQuorvex = this;
  resize(kDesignWidth, kDesignHeight);
  // The order matters: BindControls looks up by name what CreateControls registered, and
  // FormCreate works on the members BindControls set.
  CreateControls();
  BindControls();
  BindKeys();
  FormCreate();
}

// QPointer turns null once the classic window has destroyed the timer, and deleting null does
// nothing, so either window may go first.
TFNewQuorvex::~TFNewQuorvex() {
  // The critical-area timer belongs to the classic window; its handler is this form's.
  delete CriticalAreaTimer.data();
  if (FNewQuorvex == this) FNewQuorvex = nullptr;
}

// Every control of the inventory, by name, kind, parent and design place; the stacks'
// pictures lie at their base picture's place, drawn by role.
void TFNewQuorvex::CreateControls() {
  namespace inv = touchinv;
  // Registered under its own object name, so inventory entries naming the form as parent resolve
  // to it.
  controls_.insert(objectName(), this);
  // A null parent name, or one not registered yet, falls back to the window. A parent must
  // therefore come before its children in the inventory to nest them.
  auto parentOf = [this](const char* name) -> QWidget* { return name ? controls_.value(name, this) : this; };
  for (const inv::Control& c : inv::Controls()) {
    QWidget* parent = parentOf(c.parent);
    QWidget* w = nullptr;
    const QString text = c.text ? QString::fromUtf8(c.text) : QString();
    switch (c.kind) {
      case inv::Panel: {
        auto* f = new QFrame(parent);
        f->setFrameShape(QFrame::StyledPanel);
        f->setProperty("VclClass", QStringLiteral("TPanel"));
        w = f;
        break;
      }
      case inv::Split: w = new TSplitView(parent); break;
      case inv::Group: w = new QGroupBox(text, parent); break;
      case inv::Picture: w = new TTouchImage(parent); break;
      case inv::Label: w = new QLabel(text, parent); break;
      case inv::ColorButton: {
        auto* b = new TColorBut(parent);
        b->SetCaption(text);
        // Colour buttons start grey; BindControls then gives the tabs their selected and
        // unselected looks.
        b->SetColor(QColor(Qt::lightGray));
        w = b;
        break;
      }
      case inv::SpeedButton: {
        auto* b = new TSpeedButton(parent);
        b->SetCaption(text);
        w = b;
        break;
      }
      case inv::PanelButton: {
        auto* b = new TPanelButton(parent);
        b->SetCaption(text);
        w = b;
        break;
      }
      case inv::Button: w = new QPushButton(text, parent); break;
      case inv::CheckBox: w = new QCheckBox(text, parent); break;
      case inv::Radio: w = new QRadioButton(text, parent); break;
      case inv::Edit: w = NewMillimetreField(parent, c.name); break;
      case inv::Combo: {
        auto* box = new QComboBox(parent);
        // Editable, so the setEditText that FormShow applies to the raster box takes effect.
        box->setEditable(true);
        w = box;
        break;
      }
      case inv::List: w = new QListView(parent); break;
    }
    w->setObjectName(c.name);
    // Design coordinates for 1280 × 800; FormCreate's ScaleForm later fits them to the monitor.
    w->setGeometry(c.x, c.y, c.w, c.h);
    // A zero width or height in the inventory marks a control that starts hidden; a 0 × 24 entry
    // is hidden but still registered by name.
    if (c.w == 0 || c.h == 0) w->hide();
    // QHash::insert replaces an earlier entry, so a later control with the same name wins every
    // lookup by name.
    controls_.insert(c.name, w);
  }
  // Stacks come after the controls so their parent names resolve to panels that already exist.
  for (const inv::Stack& s : inv::Stacks()) {
    QWidget* parent = parentOf(s.parent);
    QStringList names{s.base};
    // Overlays is a zero-terminated string of letters, each adding one picture after the base.
    // Base ImageHelp with "E" gives ImageHelp and ImageHelpEnabled at the same place; unknown
    // letters add nothing.
    for (const char* o = s.overlays; *o; ++o) {
      switch (*o) {
        case 'E': names << QString(s.base) + "Enabled"; break;
        case 'D': names << QString(s.base) + "Disabled"; break;
        case 'M': names << QString(s.base) + "DisabledMenue"; break;
        case 'R': names << QString(s.base) + "Rot"; break;
      }
    }
    for (const QString& name : names) {
      auto* picture = new TTouchImage(parent);
      picture->setObjectName(name);
      // DrawPictures draws any picture carrying this property, so stack pictures need no drawing
      // code of their own.
      picture->setProperty("Glyph", QString::fromLatin1(s.glyph));
      picture->setGeometry(s.x, s.y, s.w, s.h);
      // At rest the normal picture shows; highlights and overlays wait for their rules.
      if (name != s.base) picture->hide();
      controls_.insert(name, picture);
    }
  }
  // The stacked menu window, pages and progress lie hidden until their view is chosen.
  for (const char* hidden : {"pMenueWindow", "MenuePanel", "pDatei", "pFahren", "pParameter", "pSonderfunktionen", "pHilfe",
                             "pUhr", "pSucheKamera", "PanelAnleitung", "pJobFortschritt", "BitBtn1", "BitBtn2",
                             "sbManuell", "sbGezieltFahren", "sbSoftstick", "sbKantentaster", "sbHandrad",
                             "sbAbtastPlatte", "ImageOffline", "ImageNotAus", "imKritischerBereichAn",
                             "ImageManuellPanelLocked", "ImageSpindelEin", "ImageKuehlungEin", "ImageKameraEin",
                             "ImagePilotLaserEin", "imMoveGitterOn", "ImageG53", "ImageG55", "ImageG56", "ImageG57",
                             "ImageG58", "ImageG59", "cbStopEinzelschritt", "pPosPanel", "imLevellingOff", "imLevellingOn",
                             "imLevellingOnGitterOff", "ImageStopLoad", "ImageStopLoadFocus", "b0SetzenManuellP",
                             "b0SetzenManuellPEnabled", "lArbeitsProzessZuruecksetzen",
                             "lArbeitsProzessZuruecksetzenGrafik", "lProzentArbeitsProzessGrafik",
                             "lFortschrittGrafik", "lArbeitsProzessLaeuftGrafik", "gbNullpunktEinstellung",
                             "pbMain", "pbGrafik", "pbMainMenue", "pbDatei", "pbFahren", "pbParameter",
                             "pbSonderfunktionen", "pbHilfe", "GezFahrPanel", "HandradPanel", "KantenPanel",
                             "SoftstickPanel", "pAbtastPplatte"})
    if (QWidget* w = controls_.value(hidden)) w->hide();
  // A tag whose language text is missing would blank the design caption.
  for (const inv::TextTag& t : inv::TextTags())
    if (!GetText(t.tag / 10000, t.tag % 10000).empty()) controls_.value(t.name)->setProperty("Tag", t.tag);
  // Each text tag above splits as section and number: tag 70054 would read GetText(7, 54). These
  // three names are used without a null check, so all must be in the inventory.
  for (const char* disabled : {"LadeMessdatenDatei", "EntferneMessdaten", "bServiceCode"})
    controls_.value(disabled)->setEnabled(false);
  // The work-offset fields of the menu's parameter page.
  CreateWorkOffsetFields(controls_.value("pParameter"), *this);
  // Drawn once every picture and its design geometry exist; FormCreate draws again after scaling.
  DrawPictures();
}

// Each picture with a Glyph is drawn at its current size and in the role its name gives, so a
// stack's overlays differ from their base. Calling this again after a resize refits them all.
void TFNewQuorvex::DrawPictures() {
  for (QWidget* w : std::as_const(controls_)) {
    auto* picture = qobject_cast<TTouchImage*>(w);
    if (!picture) continue;
    const QString glyph = picture->property("Glyph").toString();
    if (glyph.isEmpty()) continue;  // pictures drawn by their own rules (softstick, logo)
    picture->SetPicture(DrawTouchPicture(glyph, picture->size(), RoleOfPicture(picture->objectName())));
  }
  // The pictures below carry no Glyph and get fixed texts; each is skipped when its name is not
  // registered.
  if (auto* logo = Image("ImageQuorvex")) logo->SetPicture(DrawTouchPicture("Q", logo->size(), PictureRole::Normal));
  if (auto* offline = Image("ImageOffline")) offline->SetPicture(DrawTouchPicture("Off", offline->size(), PictureRole::Paused));
  if (auto* notReady = Image("ImageNotAus")) notReady->SetPicture(DrawTouchPicture("!", notReady->size(), PictureRole::Paused));
  // Seven pictures, ImageG53 to ImageG59, each labelled with its own code, e.g. G57.
  for (int g = 53; g <= 59; ++g)
    if (auto* im = Image(QStringLiteral("ImageG%1").arg(g)))
      im->SetPicture(DrawTouchPicture(QStringLiteral("G%1").arg(g), im->size(), PictureRole::Normal));
  // name[5] is the letter after "Image": 'A' in ImageAbsolut gives "Abs", otherwise "Rel".
  for (const char* name : {"ImageAbsolut", "ImageRelativ"})
    if (auto* im = Image(name))
      im->SetPicture(DrawTouchPicture(name[5] == 'A' ? "Abs" : "Rel", im->size(), PictureRole::Normal));
}

// Both return null for an unknown name or a control of another class.
TTouchImage* TFNewQuorvex::Image(const QString& name) const { return qobject_cast<TTouchImage*>(controls_.value(name)); }
QLabel* TFNewQuorvex::Text(const QString& name) const { return qobject_cast<QLabel*>(controls_.value(name)); }

TSpeedButton* TFNewQuorvex::FunctionButton(int i) const {
  static const char* const names[kFunctionButtons] = {"sbManuell",      "sbGezieltFahren", "sbSoftstick",
                                                      "sbKantentaster", "sbHandrad",       "sbAbtastPlatte"};
  // Strip positions 0 to 5: FunctionButton(2) is sbSoftstick. An index outside the range, or a
  // missing control, gives null.
  return i >= 0 && i < kFunctionButtons ? qobject_cast<TSpeedButton*>(controls_.value(names[i])) : nullptr;
}

// The members the code of this window and its neighbours reach directly.
void TFNewQuorvex::BindControls() {
  // The member's own pointer type picks the class to cast to. Q_ASSERT_X stops a debug build on a
  // missing or mistyped name; with QT_NO_DEBUG the member is left null.
  auto bind = [this](auto*& member, const char* name) {
    using T = std::remove_reference_t<decltype(*member)>;
    member = qobject_cast<T*>(controls_.value(name));
    Q_ASSERT_X(member, "BindControls", name);
  };
  bind(RPosX, "RPosX"), bind(RPosY, "RPosY"), bind(RPosZ, "RPosZ"), bind(RPos4, "RPos4");
  bind(lBigPosX, "lBigPosX"), bind(lBigPosY, "lBigPosY"), bind(lBigPosZ, "lBigPosZ"), bind(lBigPosA, "lBigPosA");
  bind(lMenuePosX, "lMenuePosX"), bind(lMenuePosY, "lMenuePosY"), bind(lMenuePosZ, "lMenuePosZ");
  bind(lMenuePos4, "lMenuePos4"), bind(Label19, "Label19"), bind(Label45, "Label45");
  bind(lVorchubGeschwindigkeit, "lVorchubGeschwindigkeit"), bind(lSpindelDrehzahl, "lSpindelDrehzahl");
  bind(ImageSpannzange, "ImageSpannzange"), bind(ImageSpannzangeEnabled, "ImageSpannzangeEnabled");
  bind(RadioButton4, "RadioButton4"), bind(RadioButton5, "RadioButton5");
  bind(svManuell, "svManuell"), bind(svManuellFunctions, "svManuellFunctions");
  bind(pOpenManuell, "pOpenManuell"), bind(pManuellFunctions, "pManuellFunctions");
  bind(pVorschubSpindel, "pVorschubSpindel"), bind(pGrafiShow, "pGrafiShow"), bind(pParameter, "pParameter");
  bind(pMenueWindow, "pMenueWindow"), bind(pJobFortschritt, "pJobFortschritt");
  bind(pGrafik, "pGrafik"), bind(cbUseMessgeraet, "cbUseMessgeraet"), bind(pSucheKamera, "pSucheKamera");
  bind(ImageNotAus, "ImageNotAus");
  bind(pButtonsRight, "pButtonsRight"), bind(pGxxButtons, "pGxxButtons"), bind(pGrafikColorMenue, "pGrafikColorMenue");
  bind(cbMain, "cbMain"), bind(cbGrafik, "cbGrafik"), bind(cbMainMenue, "cbMainMenue");
  bind(cbStopEinzelschritt, "cbStopEinzelschritt");
  bind(cbDatei, "cbDatei"), bind(cbFahren, "cbFahren"), bind(cbParameter, "cbParameter");
  bind(cbSonderfunktionen, "cbSonderfunktionen"), bind(cbHilfe, "cbHilfe");
  bind(pPosPanel, "pPosPanel"), bind(pGrafikFunk, "pGrafikFunk"), bind(pMenuePositions, "pMenuePositions");
  bind(MenuePanel, "MenuePanel");
  // Only the main tab starts selected, matching MainView 0 set by FormCreate.
  SetSelected(cbMain);
  for (TColorBut* b : {cbGrafik, cbMainMenue, cbDatei, cbFahren, cbParameter, cbSonderfunktionen, cbHilfe})
    SetNotSelected(b);
  connect(cbMain, &TColorBut::clicked, this, &TFNewQuorvex::cbMainClick);
  connect(cbGrafik, &TColorBut::clicked, this, &TFNewQuorvex::cbGrafikClick);
  connect(cbMainMenue, &TColorBut::clicked, this, &TFNewQuorvex::cbMainMenueClick);
  connect(cbDatei, &TColorBut::clicked, this, &TFNewQuorvex::cbDateiClick);
  connect(cbFahren, &TColorBut::clicked, this, &TFNewQuorvex::cbFahrenClick);
  connect(cbParameter, &TColorBut::clicked, this, &TFNewQuorvex::cbParameterClick);
  connect(cbSonderfunktionen, &TColorBut::clicked, this, &TFNewQuorvex::cbSonderfunktionenClick);
  connect(cbHilfe, &TColorBut::clicked, this, &TFNewQuorvex::cbHilfeClick);
  // The hidden panel buttons run their view and page handlers as the tabs do.
  const std::pair<const char*, void (TFNewQuorvex::*)()> panelButtons[] = {
      {"pbMain", &TFNewQuorvex::pbMainClick},         {"pbGrafik", &TFNewQuorvex::pbGrafikClick},
      {"pbMainMenue", &TFNewQuorvex::pbMainMenueClick}, {"pbDatei", &TFNewQuorvex::pbDateiClick},
      {"pbFahren", &TFNewQuorvex::pbFahrenClick},     {"pbParameter", &TFNewQuorvex::pbParameterClick},
      {"pbSonderfunktionen", &TFNewQuorvex::pbSonderfunktionenClick}, {"pbHilfe", &TFNewQuorvex::pbHilfeClick}};
  // Each name must be a TPanelButton, since the cast result is used unchecked.
  for (const auto& [name, handler] : panelButtons)
    qobject_cast<TPanelButton*>(controls_.value(name))->OnClick = [this, handler = handler](QObject*) { (this->*handler)(); };
  qobject_cast<TSpeedButton*>(controls_.value("sbActualFunction"))->OnClick = [this](QObject*) { sbActualFunctionClick(); };
  // The plain picture and its Enabled overlay lie at one place and either may be on top, so both
  // get the handler; the same holds for the pairs below.
  for (const char* name : {"ImageHelp", "ImageHelpEnabled"}) Image(name)->OnClick = [this](QObject*) { ImageHelpClick(); };
  for (const char* name : {"ImageMinimized", "ImageMinimizedEnabled"})
    Image(name)->OnClick = [this](QObject*) { ImageMinimizedClick(); };
  for (const char* name : {"ImageSpannzange", "ImageSpannzangeEnabled"})
    Image(name)->OnClick = [this](QObject*) { ImageSpannzangeEnabledClick(); };
  InstallHover();
  BindWorkOffsetControls();
  BindCommandControls();
  bind(sbActualFunction, "sbActualFunction"), bind(sbGXX, "sbGXX"), bind(RasterBox, "RasterBox");
  bind(bPositionPruefen, "bPositionPruefen"), bind(PanelAnleitung, "PanelAnleitung");
  bind(bWinkelSkalierungAbbrechen, "bWinkelSkalierungAbbrechen"), bind(sbWinkelSkalierung, "sbWinkelSkalierung");
  bind(BitBtn1, "BitBtn1"), bind(pbMainMenue, "pbMainMenue"), bind(pbMain, "pbMain"), bind(pbGrafik, "pbGrafik");
  bind(lWinkelSkalierungAnweisung, "lWinkelSkalierungAnweisung");
  bind(SpindelWarmlauf, "SpindelWarmlauf"), bind(bMotorTest, "bMotorTest"), bind(bSignalTest, "bSignalTest");
  bind(bDigitalisieren, "bDigitalisieren");
  for (QPushButton* b : {SpindelWarmlauf, bMotorTest, bSignalTest, bDigitalisieren}) b->setEnabled(false);
  bind(PAllFunctions, "PAllFunctions"), bind(FahrPanel, "FahrPanel"), bind(GezFahrPanel, "GezFahrPanel");
  bind(HandradPanel, "HandradPanel"), bind(KantenPanel, "KantenPanel"), bind(SoftstickPanel, "SoftstickPanel");
  bind(pAbtastPplatte, "pAbtastPplatte");
  // The four targeted-move fields are made here, not by the inventory, and stacked at y = 4 +
  // 28·i, so VarEdit3 (i = 2) sits at y = 60. Registering them lets Control find them.
  VarEdit1 = NewMillimetreField(GezFahrPanel, "VarEdit1");
  VarEdit2 = NewMillimetreField(GezFahrPanel, "VarEdit2");
  VarEdit3 = NewMillimetreField(GezFahrPanel, "VarEdit3");
  VarEdit4 = NewMillimetreField(GezFahrPanel, "VarEdit4");
  TVarEdit* const targets[] = {VarEdit1, VarEdit2, VarEdit3, VarEdit4};
  for (int i = 0; i < 4; ++i) {
    targets[i]->setGeometry(160, 4 + 28 * i, 80, 24);
    controls_.insert(targets[i]->objectName(), targets[i]);
  }
  if (auto* exit = Image("ImageExit")) exit->OnClick = [this](QObject*) { ColorBut12Click(); };
  if (auto* exitLit = Image("ImageExitEnabled")) exitLit->OnClick = [this](QObject*) { ColorBut12Click(); };
  // Both critical-area pictures, on and off, run one handler.
  for (const char* name : {"imKritischerBereichAn", "imKritischerBereichAus"})
    Image(name)->OnClick = [this](QObject*) { imKritischerBereichAnClick(); };
  connect(cbStopEinzelschritt, &TColorBut::clicked, this, &TFNewQuorvex::cbStopEinzelschrittClick);
  connect(qobject_cast<QPushButton*>(controls_.value("Button7")), &QPushButton::clicked, this,
          &TFNewQuorvex::Button7Click);
  BindSidePanel();
  BindGraphicControls();
  BindSwitchesAndRelays();
}

// Threaded timers are made off, each with a member handler. FormShow later enables MirrorTimer,
// ShowTimerW1, ShowTimerW2 and KeyTimerW.
void TFNewQuorvex::CreateTimers() {
  // Created in the order: owner, off, interval, priority, handler.
  auto make = [this](QObject* owner, uint16_t interval, TThreadPriority priority, void (TFNewQuorvex::*handler)()) {
    auto* t = new TThreadedTimer(owner);
    t->SetEnabled(false);
    t->SetInterval(interval);
    t->SetThreadPriority(priority);
    // Each callback calls back into this form, which is why the destructor deletes the
    // critical-area timer that another window owns.
    t->SetOnTimer([this, handler](QObject*) { (this->*handler)(); });
    return t;
  };
  MirrorTimer = make(this, 5, tpTimeCritical, &TFNewQuorvex::MirrorTimerTimer);
  MirrorWatchdog = make(this, 100, tpTimeCritical, &TFNewQuorvex::MirrorWatchdogTimer);
  // Parented to the classic window when it exists, so Qt destroys it with that window; without
  // one, the form owns it.
  CriticalAreaTimer = make(Quorvex ? static_cast<QObject*>(Quorvex) : this, 5, tpNormal,
                           &TFNewQuorvex::CriticalAreaTimerTimer);
  SidePanelTimer = make(this, 10, tpNormal, &TFNewQuorvex::SidePanelTimerTimer);
  // The designed timers run on the program clock.
  auto designed = [this](int32_t interval, void (TFNewQuorvex::*handler)(), const char* name) {
    auto* t = new TClockTimer(this);
    t->setObjectName(name);
    t->SetInterval(interval);
    t->OnTimer = [this, handler](QObject*) { (this->*handler)(); };
    return t;
  };
  ShowTimerW1 = designed(100, &TFNewQuorvex::ShowTimerW1Timer, "ShowTimerW1");
  ShowTimerW2 = designed(100, &TFNewQuorvex::ShowTimerW2Timer, "ShowTimerW2");
  KeyTimerW = designed(50, &TFNewQuorvex::KeyTimerWTimer, "KeyTimerW");
  SetSursorBack = designed(5, &TFNewQuorvex::SetSursorBackTimer, "SetSursorBack");
}

void TFNewQuorvex::FormCreate() {
  // InFormCreate stays 1 until the layout, scaling and drawing below are done, and drops just
  // before the texts load.
  InFormCreate = 1;
  MainView = 0;
  ShownNcLine = -99;
  // Side-panel layout: the four panels are placed by hand from here on.
  pOpenManuell->resize(pOpenManuell->width(), 376);
  pManuellFunctions->setGeometry(0, pVorschubSpindel->y(), pManuellFunctions->width(), 117);
  svManuellFunctions->setGeometry(pOpenManuell->width(), pVorschubSpindel->y(), svManuellFunctions->width(), 63);
  svManuell->setGeometry(pOpenManuell->width(), svManuell->y(), svManuell->width(), 376);
  // Opened widths are taken from the design widths before SetOpened(false) below closes the views,
  // so opening restores them.
  svManuell->SetOpenedWidth(svManuell->width());
  svManuellFunctions->SetOpenedWidth(svManuellFunctions->width());
  CreateTimers();
  RegWriteValue(RegValueId::NewManuellPanelActive, 0, 0, nullptr);
  SoftstickKnobRadius = 5;
  // A window made before any monitor was measured keeps its design size.
  ScaleFormBusy = 0;
  if (MonitorWidth > 0 && MonitorHeight > 0)
    ScaleForm(this, true, MonitorWidth, MonitorHeight, kDesignWidth, kDesignHeight);
  // Recorded after scaling, so this value and the graphic place below hold scaled sizes.
  ParameterPanelHeight = pParameter->height();
  LayoutMenuWindow();
  svManuell->SetOpened(false);
  svManuellFunctions->SetOpened(false);
  TouchSidePanelOpen = 0;
  // From here on the split views' events are the window's.
  svManuell->OnOpening = [this](QObject*) { svManuellOpening(); };
  svManuell->OnClosing = [this](QObject*) { svManuellClosing(); };
  svManuell->OnClosed = [this](QObject*) { svManuellClosed(); };
  svManuellFunctions->OnOpening = [this](QObject*) { svManuellFunctionsOpening(); };
  svManuellFunctions->OnClosing = [this](QObject*) { svManuellFunctionsClosing(); };
  svManuellFunctions->OnClosed = [this](QObject*) { svManuellFunctionsClosed(); };
  svManuell->OnOpened = [this](QObject*) { svManuellOpened(); };
  GraphicPanelLeft = pGrafiShow->x();
  GraphicPanelWidth = pGrafiShow->width();
  GraphicPanelHeight = pGrafiShow->height();
  OverviewGraphicSize = pGrafik->size();
  ApplyGlyphStyle();
  DrawPictures();  // at the scaled size
  DrawSoftsticks();
  SoftstickPageShown = SoftstickSpeedLevel = SoftstickYLocked = SoftstickXLocked = 0;
  for (const char* name : {"Label30", "Label31"}) {
    QPalette pal = Text(name)->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    Text(name)->setPalette(pal);
  }
  // A nonzero MASCHKOATSTART starts with machine coordinates; exactly one of the Absolute and
  // Relative pictures is visible.
  ShowMachineCoords = ParamTable[P::MASCHKOATSTART].value != 0 ? 1 : 0;
  Image("ImageAbsolut")->setVisible(ShowMachineCoords);
  Image("ImageRelativ")->setVisible(!ShowMachineCoords);
  InFormCreate = 0;
  // Texts load only after InFormCreate is cleared, and the unit labels then follow the loaded
  // texts.
  LoadTexte(this);
  RefreshUnitLabels();
  ProtocolLine("Touchform : FormCreate end");
}

// The three softstick pictures; the fourth axis's bar only with a fourth axis.
void TFNewQuorvex::DrawSoftsticks() {
  for (int i = 0; i < 3; ++i)
    if (i < 2 || FourthAxisOn) Softsticks[i]->Draw(SoftstickKnobRadius);
  // All three knob centres are read after drawing, the third even when its bar was not redrawn for
  // lack of a fourth axis.
  Softstick1CentreX = Softsticks[0]->Knob().x(), Softstick1CentreY = Softsticks[0]->Knob().y();
  Softstick2CentreX = Softsticks[1]->Knob().x(), Softstick2CentreY = Softsticks[1]->Knob().y();
  Softstick3CentreX = Softsticks[2]->Knob().x(), Softstick3CentreY = Softsticks[2]->Knob().y();
}

void TFNewQuorvex::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Spontaneous show events come from the window system, such as a restore from minimised; only
  // the program's own show runs FormShow.
  if (!e->spontaneous()) FormShow();
}

void TFNewQuorvex::FormShow() {
  // The parameters dialog's signal lists are refilled by its own pages (step 1).
  ShowLaserAndCameraImages();
  if (Quorvex) Label45->setText(Quorvex->windowTitle());
  // A missing PDF directory asks question 16 modally; Frage points at the box only while it is
  // open.
  if (!std::filesystem::is_directory(PdfDir)) {
    auto* box = new TFrage(this);
    Frage = box;
    box->Ask(16);
    delete box;
    Frage = nullptr;
  }
  RefreshHints();
  // The manual dialog's raster box is mirrored: its first item becomes ours, added when ours is
  // empty, and its current text is always copied, even from an empty list.
  if (ManuellPanel) {
    if (const auto* manual = ManuellPanel->findChild<const QComboBox*>("RasterBox")) {
      if (manual->count() > 0) {
        if (RasterBox->count() == 0)
          RasterBox->addItem(manual->itemText(0));
        else
          RasterBox->setItemText(0, manual->itemText(0));
      }
      RasterBox->setEditText(manual->currentText());
    }
  }
  // The graphic controls need both the classic window and a loaded job.
  EnableGraphicControls(Quorvex && Quorvex->JobLoaded);
  // The parameters dialog's fourth-axis box decides when that dialog exists; otherwise
  // FourthAxisOn decides.
  ShowFourthAxisControls(PagesDlg ? Ticked(PagesDlg, "CBM4Achse") : FourthAxisOn != 0);
  if (PosInfo) PosInfo->hide();
  const QWidget* classicFunction = Quorvex ? Quorvex->findChild<const QWidget*>("sbActualFunction") : nullptr;
  // isHidden is true only after an explicit hide, so a function button inside a hidden panel of
  // the classic window still counts as shown.
  if (classicFunction && !classicFunction->isHidden()) {
    sbActualFunction->SetCaption(CaptionOf(classicFunction));
    sbActualFunction->show();
  } else {
    sbActualFunction->hide();
  }
  // With multiple zero points, the job-run panel's slot becomes the active offset whenever that
  // panel exists. Its caption goes to the classic button and to sbGXX, and the button is logged
  // only when the panel is absent.
  if (ParamTable[P::USEMULTIPLE0].value) {
    if (PlottenPanel) ActiveWorkOffset = WorkOffsetSlot;
    const QString caption = WorkOffsetCaption(ActiveWorkOffset);
    if (Quorvex) SetCaptionOf(Quorvex->findChild<QWidget*>("bMultipleZero"), caption);
    sbGXX->SetCaption(caption);
    SelectWorkOffset(static_cast<uint32_t>(ActiveWorkOffset));
    ShowWorkOffsetImage(ActiveWorkOffset);
    if (!PlottenPanel) LogWorkOffsetButton(ActiveWorkOffset);
    RefreshWorkOffsetFields();
  }
  RefreshAxisDisplays();
  // The timers start only after the display has been brought up to date above.
  MirrorTimer->SetEnabled(true);
  ShowTimerW1->SetEnabled(true);
  ShowTimerW2->SetEnabled(true);
  const bool loaded = Quorvex && Quorvex->JobLoaded;
  for (const char* name : {"ImageStartDisabledMenue", "ImageStartPauseDisabledMenue", "ImageStopDisabledMenue",
                           "ImageStartAbDisabledMenue"}) {
    // With a job loaded the menu-disabled overlays are hidden; without one they are raised over
    // their start, pause, stop and start-from pictures.
    if (loaded)
      Image(name)->hide();
    else
      ShowInFront(Image(name));
  }
  RefreshDisplay();
  const QString rotateHint = QString::fromStdString(GetText(7, 54));
  Image("sbDrehenOben")->setToolTip(rotateHint);
  Image("sbDrehenObenEnabled")->setToolTip(rotateHint);
  KeyTimerW->SetEnabled(true);
  setFocus();
}

void TFNewQuorvex::closeEvent(QCloseEvent* e) {
  QMainWindow::closeEvent(e);
  // A close that a handler ignored keeps the window and reports nothing.
  if (e->isAccepted()) TouchWindowClosed();
}
