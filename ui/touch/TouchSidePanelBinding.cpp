// Binds the side panel's controls to their handlers, with the names the form gives them.
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include "components/Softstick.h"
#include "components/SpeedButton.h"
#include "components/VclEvents.h"
#include "manual/SoftstickSpeed.h"
#include "operations/ConnectionFacts.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

namespace {
// Twenty-four jog buttons, fast and slow for each direction of X, Y, the four diagonals, Z and the
// fourth axis. Each is watched as a jog button, so its press, release and leave reach the same
// three window handlers, which tell the buttons apart only by the sender.
const char* const kJogButtons[] = {
    "BtnXPlusFast", "BtnXPlusSlow", "BtnXMinusFast", "BtnXMinusSlow", "BtnYPlusFast", "BtnYPlusSlow",
    "BtnYMinusFast", "BtnYMinusSlow", "BtnXPYPFast", "BtnXPYPSlow", "BtnXPYMFast", "BtnXPYMSlow",
    "BtnXMYPFast", "BtnXMYPSlow", "BtnXMYMFast", "BtnXMYMSlow", "BtnZPlusFast", "BtnZPlusSlow",
    "BtnZMinusFast", "BtnZMinusSlow", "Btn4PlusFast", "Btn4PlusSlow", "Btn4MinusFast", "Btn4MinusSlow"};

// The jog buttons' press, release and leave, and the other mouse events the form binds on
// panels and labels.
class SidePanelEvents : public QObject {
 public:
  // Parented to the window, so Qt deletes the filter with it; the filter keeps only a reference to
  // the window and owns nothing.
  explicit SidePanelEvents(TFNewQuorvex& w) : QObject(&w), w_(w) {}
  // Returns true only for a jog button's press, double click or release, which keeps those events
  // from the button itself. Every other event, hover events included, is observed and then passed
  // on with false.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window's children outlive its own part while it is destroyed.
    if (FNewQuorvex != &w_) return false;
    const QString name = watched->objectName();
    const QEvent::Type type = event->type();
    // Null unless the event is a QMouseEvent; each dereference below sits behind a check for a
    // mouse-button event type.
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    // Looked up by pointer, so only widgets given to Watch with jog set take this branch, whatever
    // their name.
    if (jog_.contains(watched)) {
      // A double click counts as a second press, so a quick second tap still starts the jog.
      if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // The position is local to the watched button and rounded to whole pixels.
        const QPoint at = mouse->position().toPoint();
        w_.BtnXPlusFastMouseActivate(watched, mouse->button(), mouse->modifiers(), at.x(), at.y());
        return true;
      }
      if (type == QEvent::MouseButtonRelease) {
        const QPoint at = mouse->position().toPoint();
        w_.BtnXPYPFastMouseUp(watched, mouse->button(), mouse->modifiers(), at.x(), at.y());
        return true;
      }
      // Leave is reported but not consumed, so the button still gets its own leave event.
      if (type == QEvent::Leave) w_.BtnXPlusFastMouseLeave(watched);
      return false;
    }
    // Dispatch goes by object name. A control renamed in the form is still watched but falls
    // through to the hover branch.
    if (name == "pOpenManuell") {
      // Only a left-button release opens the panel; entering it or moving over it goes to the move
      // handler.
      if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) w_.Panel3Click(watched);
      if (type == QEvent::MouseMove || type == QEvent::Enter) w_.Panel3MouseMove(watched);
    } else if (name == "pManuellFunctions") {
      if (type == QEvent::MouseButtonRelease) w_.bOpenManuellFunctionsClick();
    } else if (name == "Label30" || name == "Label31") {
      if (type == QEvent::MouseButtonRelease) name == "Label30" ? w_.Label30Click() : w_.Label31Click();
    } else if (name == "RasterBox" || watched->parent() == w_.RasterBox) {
      if (type == QEvent::MouseButtonDblClick) w_.RasterBoxDblClick();
    } else if (type == QEvent::Enter || type == QEvent::Leave || type == QEvent::MouseMove) {
      Hover(name, type);
    }
    return false;
  }
  // A null widget, such as a control missing from the form, is skipped. A jog widget is added to
  // the set before the filter goes on.
  void Watch(QWidget* w, bool jog = false) {
    if (!w) return;
    if (jog) jog_.insert(w);
    w->installEventFilter(this);
  }

 private:
  // Only pGrafikFunk reacts to leave and move; the other five panels react to enter alone.
  void Hover(const QString& name, QEvent::Type type) {
    const bool enter = type == QEvent::Enter;
    if (name == "pGrafiShow" && enter) w_.pGrafiShowMouseEnter();
    if (name == "pBetriebsarten" && enter) w_.pBetriebsartenMouseEnter();
    if (name == "pVorschubSpindel" && enter) w_.pVorschubSpindelMouseEnter();
    if (name == "pGxxButtons" && enter) w_.pGxxButtonsMouseEnter();
    if (name == "pButtonsRight" && enter) w_.pButtonsRightMouseEnter();
    if (name == "pGrafikFunk") {
      if (enter) w_.pGrafikFunkMouseEnter();
      if (type == QEvent::Leave) w_.pGrafikFunkMouseLeave();
      if (type == QEvent::MouseMove) w_.pGrafikFunkMouseMove();
    }
  }
  TFNewQuorvex& w_;
  // Pointers used only as lookup keys for the jog branch.
  QSet<QObject*> jog_;
};
}  // namespace

// Each call creates and installs another filter, so calling this twice would make every watched
// event run its handler twice.
void TFNewQuorvex::BindSidePanel() {
  auto* events = new SidePanelEvents(*this);
  for (const char* name : kJogButtons) events->Watch(Control(name), true);
  for (const char* name : {"pOpenManuell", "pManuellFunctions", "Label30", "Label31", "pGrafiShow", "pBetriebsarten",
                           "pVorschubSpindel", "pGxxButtons", "pButtonsRight", "pGrafikFunk"})
    events->Watch(Control(name));
  // The editable combo's line edit receives its own mouse events, so it is watched as well as the
  // box.
  events->Watch(RasterBox);
  if (RasterBox->lineEdit()) events->Watch(RasterBox->lineEdit());
  VclEvents::OnChange(RasterBox, [this](QObject*) { RasterBoxChange(); });

  // Pictures with their highlighted twin run the same handler.
  auto pictures = [this](const char* base, TNotifyEvent handler) {
    // For a base such as "ImagePfeilLinks", both ImagePfeilLinks and ImagePfeilLinksEnabled get
    // the handler. A picture the form lacks is skipped.
    for (const QString& name : {QString::fromLatin1(base), QString::fromLatin1(base) + "Enabled"})
      if (TTouchImage* picture = Image(name)) picture->OnClick = handler;
  };
  // withSender forwards the clicked object to a member that takes it; plain calls a member without
  // arguments and drops the sender.
  auto withSender = [this](void (TFNewQuorvex::*handler)(QObject*)) {
    return [this, handler](QObject* sender) { (this->*handler)(sender); };
  };
  auto plain = [this](void (TFNewQuorvex::*handler)()) { return [this, handler](QObject*) { (this->*handler)(); }; };
  // The base "ImagePfeilRechtsEnabled" covers that picture, plus an "…EnabledEnabled" name that is
  // skipped if absent. The highlighted right arrow opens the panel, while the plain right arrow
  // gets its own handler on the next line.
  for (const char* base : {"ImagePfeilLinks", "ImagePfeilRechtsEnabled"}) pictures(base, withSender(&TFNewQuorvex::Panel3Click));
  // Dereferenced unchecked, so the form must contain this picture.
  Image("ImagePfeilRechts")->OnClick = plain(&TFNewQuorvex::ImagePfeilRechtsClick);
  if (auto* open = qobject_cast<QPushButton*>(Control("bManuellOpen")))
    VclEvents::OnClick(open, withSender(&TFNewQuorvex::Panel3Click));
  const std::pair<const char*, void (TFNewQuorvex::*)(QObject*)> functions[] = {
      {"ImageManuellFahren", &TFNewQuorvex::sbManuellClick},   {"ImageGezieltFahren", &TFNewQuorvex::sbGezieltFahrenClick},
      {"ImageHandradEin", &TFNewQuorvex::sbHandradClick},      {"ImageKantenTaster", &TFNewQuorvex::sbKantentasterClick},
      {"ImageSoftstick", &TFNewQuorvex::sbSoftstickClick},     {"ImageAntastPlatte", &TFNewQuorvex::sbAbtastPlatteClick}};
  // Six is the table's length. Each function gets both its pictures and one strip button.
  for (int i = 0; i < 6; ++i) {
    pictures(functions[i].first, withSender(functions[i].second));
    // Maps the table index to the strip position. For example, i = 2 (handwheel) uses
    // FunctionButton(4) and i = 4 (softstick) uses FunctionButton(2), which matches sbGXXClick
    // treating button 4 as the handwheel.
    static const int kButton[] = {0, 1, 4, 3, 2, 5};  // the speed buttons' order in the strip
    FunctionButton(kButton[i])->OnClick = withSender(functions[i].second);
  }
  // All seven pictures G53 to G59 share the zero-point handler and are dereferenced unchecked.
  for (int g = 53; g <= 59; ++g) Image(QStringLiteral("ImageG%1").arg(g))->OnClick = withSender(&TFNewQuorvex::sbGXXClick);
  sbGXX->OnClick = withSender(&TFNewQuorvex::sbGXXClick);
  // Builds ImageManuellFunctionButtonRechts and ImageManuellFunctionLinks, each together with its
  // Enabled twin.
  for (const char* base : {"ManuellFunctionButtonRechts", "ManuellFunctionLinks"})
    pictures((QByteArray("Image") + base).constData(), plain(&TFNewQuorvex::bOpenManuellFunctionsClick));
  if (auto* strip = qobject_cast<QPushButton*>(Control("bOpenManuellFunctions")))
    VclEvents::OnClick(strip, plain(&TFNewQuorvex::bOpenManuellFunctionsClick));

  // The side panel's functions.
  const std::pair<const char*, void (TFNewQuorvex::*)()> radios[] = {
      {"RadioButton1", &TFNewQuorvex::RadioButton1Click}, {"RadioButton2", &TFNewQuorvex::RadioButton2Click},
      {"RadioButton3", &TFNewQuorvex::RadioButton3Click}, {"RadioButton4", &TFNewQuorvex::RadioButton4Click},
      {"RadioButton5", &TFNewQuorvex::RadioButton5Click}, {"RadioButton6", &TFNewQuorvex::RadioButton6Click}};
  for (const auto& [name, handler] : radios)
    VclEvents::OnClick(qobject_cast<QRadioButton*>(Control(name)), plain(handler));
  Image("ImageManuellStop")->OnClick = plain(&TFNewQuorvex::BitBtn2Click);
  // All five edge-finder buttons share one handler, which clicks the manual dialog's button of the
  // same name.
  for (const char* name : {"KantenBtnUp", "KantenBtnDown", "KantenBtnLeft", "KantenBtnRight", "KantenBtnCenter"})
    VclEvents::OnClick(qobject_cast<QPushButton*>(Control(name)), withSender(&TFNewQuorvex::KantenBtnDownClick));
  pictures("ImageStartAntastPlatte", plain(&TFNewQuorvex::bStartAntastPlattenMessungClick));
  pictures("ImageUebernehmen", plain(&TFNewQuorvex::bbUebernehmenClick));
  // One exit handler for all four probe fields; it picks the parameter by the field's name.
  for (const char* name : {"VETastDia", "VETastGes", "vAbtastPlatteDia", "vWinkel"})
    VclEvents::OnExit(Control(name), withSender(&TFNewQuorvex::VETastGesExit));
  // Each base and its Enabled twin share the handler, which strips "Enabled" from the sender's
  // name before the lookup.
  for (const char* base : {"bFahrenXY", "bFahrenX", "bFahrenY", "bFahrenZ", "bFahren4", "bFahrenP", "bFahrenBlk"})
    pictures(base, withSender(&TFNewQuorvex::bFahrenXClick));
  for (const char* base : {"ImageSpindelAus", "ImageSpindelEin"}) pictures(base, plain(&TFNewQuorvex::SpindelSignalClick));
  for (const char* base : {"ImageKuehlungAus", "ImageKuehlungEin"}) pictures(base, plain(&TFNewQuorvex::KuehlerSignalClick));
  for (const char* base : {"ImageKameraAus", "ImageKameraEin"}) pictures(base, withSender(&TFNewQuorvex::cbUseMessgeraetClick));

  // The softstick: pad, Z bar, fourth-axis bar, each with its knob field of the form.
  TSoftstick* sticks[3];
  // Builds the three sticks from pictures Image1 to Image3. The callbacks draw a stick's picture,
  // pass an axis's deflection and speed level on, and read the speed level, the X and Y locks and
  // whether the fourth axis is on.
  TSoftstick::MakeSet(sticks, Image("Image1"), Image("Image2"), Image("Image3"),
                      {[](QWidget* picture, const QPixmap& p) { static_cast<TTouchImage*>(picture)->SetPicture(p); },
                       [](int32_t axis, int32_t deflection, int32_t level) { SetSoftstickSpeed(axis, deflection, level); },
                       [this] { return SoftstickSpeedLevel; }, [this] { return SoftstickXLocked != 0; },
                       [this] { return SoftstickYLocked != 0; }, [] { return FourthAxisOn != 0; }});
  // Three parallel arrays, indexed like the sticks, that point at the window's per-stick knob
  // fields.
  int32_t* const dragging[] = {&Softstick1Dragging, &Softstick2Dragging, &Softstick3Dragging};
  int32_t* const knobX[] = {&Softstick1CentreX, &Softstick2CentreX, &Softstick3CentreX};
  int32_t* const knobY[] = {&Softstick1CentreY, &Softstick2CentreY, &Softstick3CentreY};
  for (int i = 0; i < 3; ++i) {
    // The window's Softsticks slots take ownership of the sticks.
    Softsticks[i].reset(sticks[i]);
    // Each stick writes its knob position and drag state, as 1 or 0, straight into its own three
    // fields through the captured pointers.
    Softsticks[i]->OnChange = [x = knobX[i], y = knobY[i], d = dragging[i]](QPoint knob, bool drag) {
      *x = knob.x(), *y = knob.y(), *d = drag ? 1 : 0;
    };
  }
}
