// Binds the switch pictures, the side panel's relays and the short command handlers to their
// controls.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

namespace {
// The mouse and key events the handlers of this group take from panels and the form.
class SwitchEvents : public QObject {
 public:
  // The filter is parented to the form, so it is deleted with it, and it keeps a reference to that
  // same form for dispatch.
  explicit SwitchEvents(TFNewQuorvex& w) : QObject(&w), w_(w) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // While the global touch window is some other form, every event passes through untouched.
    if (FNewQuorvex != &w_) return false;
    const QEvent::Type type = event->type();
    if (watched == &w_) {
      // Only a click on the bare form, not one a control passed on.
      if (type == QEvent::MouseButtonRelease &&
          !w_.childAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
        w_.FormClick();
    } else if (watched == w_.svManuell) {
      // Mouse tracking is switched on for this panel during binding, so moves arrive without a
      // pressed button.
      if (type == QEvent::MouseMove) w_.svManuellMouseMove();
    } else if (watched == w_.pGrafiShow) {
      if (type == QEvent::MouseMove) w_.pGrafiShowMouseMove();
      if (type == QEvent::Leave) w_.pGrafiShowMouseLeave();
    } else if (watched == w_.Control("pPositionen")) {
      // The watched panel itself is handed on as the sender.
      if (type == QEvent::Enter) w_.pPositionenMouseEnter(watched);
    } else if (type == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      w_.RasterBoxKeyDown(key->key(), key->modifiers());
    }
    // Always false: the filter only observes, and every event still reaches its target.
    return false;
  }

 private:
  TFNewQuorvex& w_;
};
}  // namespace

// One shared filter instance serves the form and its panels; the other controls are bound through
// VclEvents, Qt signals or the controls' own callback fields.
void TFNewQuorvex::BindSwitchesAndRelays() {
  auto* events = new SwitchEvents(*this);
  installEventFilter(events);
  // The first cast lets the braced list deduce QWidget* from the mixed pointer types.
  for (QWidget* w : {static_cast<QWidget*>(svManuell), pGrafiShow, Control("pPositionen")}) {
    w->setMouseTracking(true);
    w->installEventFilter(events);
  }
  RasterBox->installEventFilter(events);
  // The combo box's line edit exists only while the box is editable, and it then receives the key
  // presses itself, so it needs the filter as well.
  if (RasterBox->lineEdit()) RasterBox->lineEdit()->installEventFilter(events);
  VclEvents::OnExit(RasterBox, [this](QObject*) { RasterBoxExit(); });

  // qobject_cast yields null when the named control is not a QCheckBox.
  auto box = [this](const char* name) { return qobject_cast<QCheckBox*>(Control(name)); };
  // The four box fields are filled here; the pilot-laser picture's handler toggles cbUsePilotLaser
  // through this field.
  cbUsePilotLaser = box("cbUsePilotLaser");
  cbEndlosReset = box("cbEndlosReset");
  cbKeineKuehlung = box("cbKeineKuehlung");
  cbKeineSpindel = box("cbKeineSpindel");
  const std::pair<QCheckBox*, void (TFNewQuorvex::*)()> boxes[] = {{cbUsePilotLaser, &TFNewQuorvex::cbUsePilotLaserClick},
                                                                   {cbEndlosReset, &TFNewQuorvex::cbEndlosResetClick},
                                                                   {cbKeineKuehlung, &TFNewQuorvex::cbKeineKuehlungClick},
                                                                   {cbKeineSpindel, &TFNewQuorvex::cbKeineSpindelClick}};
  // A structured binding cannot be captured by name before C++20, so the init-capture copies the
  // member pointer.
  for (const auto& [control, handler] : boxes)
    VclEvents::OnClick(control, [this, handler = handler](QObject*) { (this->*handler)(); });

  const std::pair<const char*, void (TFNewQuorvex::*)()> buttons[] = {
      {"HRRefBtn", &TFNewQuorvex::HRRefBtnClick},         {"Set0Btn", &TFNewQuorvex::Set0BtnClick},
      {"Goto0Btn", &TFNewQuorvex::Goto0BtnClick},         {"Set000Btn", &TFNewQuorvex::Set000BtnClick},
      {"SpindelWarmlauf", &TFNewQuorvex::SpindelWarmlaufClick},
      {"bGrundEinstellungenAnzeigen", &TFNewQuorvex::bGrundEinstellungenAnzeigenClick}};
  for (const auto& [name, handler] : buttons)
    connect(qobject_cast<QPushButton*>(Control(name)), &QPushButton::clicked, this, handler);
  for (const char* name : {"LadeMessdatenDatei", "EntferneMessdaten"}) {
    auto* button = qobject_cast<QPushButton*>(Control(name));
    // The first letter picks the handler: 'L' is LadeMessdatenDatei, anything else is
    // EntferneMessdaten; both take the pressed button as their sender.
    const auto handler = name[0] == 'L' ? &TFNewQuorvex::LadeMessdatenDateiClick : &TFNewQuorvex::EntferneMessdatenClick;
    connect(button, &QPushButton::clicked, this, [this, button, handler] { (this->*handler)(button); });
  }
  // The speed button's OnClick is a single callback field, so this assignment replaces any earlier
  // handler.
  qobject_cast<TSpeedButton*>(Control("cbUserLevel"))->OnClick = [this](QObject*) { cbUserLevelClick(); };

  // Pictures and their highlights run one handler.
  auto pictures = [this](std::initializer_list<const char*> names, TNotifyEvent handler) {
    // Each name binds the picture and its "Enabled" twin, e.g. "UhrStartBtn" and
    // "UhrStartBtnEnabled"; a name that Image does not find is skipped.
    for (const char* name : names)
      for (const QString& n : {QString::fromLatin1(name), QString::fromLatin1(name) + "Enabled"})
        if (TTouchImage* picture = Image(n)) picture->OnClick = handler;
  };
  // Turns a member taking no arguments into a notify handler that ignores its sender.
  auto plain = [this](void (TFNewQuorvex::*handler)()) { return [this, handler](QObject*) { (this->*handler)(); }; };
  pictures({"UhrStartBtn"}, plain(&TFNewQuorvex::UhrStartBtnClick));
  pictures({"UhrStopBtn"}, plain(&TFNewQuorvex::UhrStopBtnClick));
  pictures({"UhrResetBtn"}, plain(&TFNewQuorvex::UhrResetBtnClick));
  // Both pilot-laser pictures run the handler that inverts the box, so either picture switches the
  // laser.
  pictures({"ImagePilotLaserEin", "ImagePilotLaserAus"}, plain(&TFNewQuorvex::ImagePilotLaserEinClick));
  // On and off picture share the off-click, because the classic switch it calls turns the mode
  // over whichever way it stands.
  for (const char* name : {"imMoveGitterOn", "imMoveGitterOff"})
    Image(name)->OnClick = plain(&TFNewQuorvex::imMoveGitterOffClick);
  // Only the off picture shows the on picture on hover; leaving the on picture or the disabled off
  // picture hides it again.
  Image("imMoveGitterOff")->OnMouseEnter = plain(&TFNewQuorvex::imMoveGitterOffMouseEnter);
  for (const char* name : {"imMoveGitterOn", "imMoveGitterOffDisabled"})
    Image(name)->OnMouseLeave = plain(&TFNewQuorvex::imMoveGitterOnMouseLeave);
  // The levelling handlers need the sender, so they get their own lambdas instead of the plain
  // adapter.
  Image("imLevellingOn")->OnClick = [this](QObject* sender) { imLevellingOnClick(sender); };
  for (const char* name : {"imLevellingOff", "imLevellingOnGitterOff"})
    Image(name)->OnClick = [this](QObject* sender) { imLevellingOffClick(sender); };

  VclEvents::OnChange(VarEdit5, [this](QObject*) { VarEdit5Change(); });
  // The dummy field is looked up by name, not kept in a member.
  VclEvents::OnChange(qobject_cast<TVarEdit*>(Control("VRasterDummy")), [this](QObject*) { VRasterDummyChange(); });
  VclEvents::OnExit(VarEdit1, [this](QObject*) { VarEdit1Exit(); });
}
