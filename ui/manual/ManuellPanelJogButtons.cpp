// The manual dialog's jog buttons: the mouse jog, the space-bar jog and the caption labels.
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "core/host/Protocol.h"
#include "manual/ManualMove.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/manual/ManuellPanel.h"

// Shared with the form key stage and the space-bar jog: set when a key starts a move and cleared
// on release. While it is set, FormKeyDown starts no further key jog.
uint8_t KeyMoveStarted = 0;

namespace {

// Hands a jog control's mouse and key events to the dialog's handlers. Labels and the page
// itself take only press and release.
class JogControlEvents : public QObject {
 public:
  // The control becomes the filter's parent, so the filter is deleted with it. The button flag
  // selects jog-button handling over label handling.
  JogControlEvents(TManuellPanel* dialog, QWidget* control, bool button)
      : QObject(control), dialog_(dialog), button_(button) {}

  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress: {
        const auto* m = static_cast<QMouseEvent*>(e);
        // Buttons start a mouse jog through the activate handler. Labels jog directly, except the
        // page FahrPanel itself.
        if (button_)
          dialog_->BtnXPlusFastMouseActivate(static_cast<QWidget*>(watched), m->button());
        else if (watched != dialog_->FahrPanel)
          dialog_->FahrenButton(watched, m->button());
        // A jog button must not become a pressed push button of Qt's own.
        return button_;
      }
      case QEvent::MouseButtonRelease:
        dialog_->ManStoppen(watched);
        return button_;
      case QEvent::Leave:
        if (button_) dialog_->BtnXPYMSlowMouseLeave(watched);
        return false;
      case QEvent::KeyPress:
        if (!button_ || static_cast<QKeyEvent*>(e)->isAutoRepeat()) return false;
        // Only the space bar is passed as 32; any other key arrives as 0, is ignored, and is not
        // consumed.
        dialog_->BtnYPlusSlowKeyDown(watched, static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space ? 32 : 0);
        return static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space;
      case QEvent::KeyRelease:
        if (!button_ || static_cast<QKeyEvent*>(e)->isAutoRepeat()) return false;
        // Any non-repeated key release reaches BtnYPlusSlowKeyUp, which stops a space-bar jog
        // whatever the key.
        dialog_->BtnYPlusSlowKeyUp(watched, static_cast<QKeyEvent*>(e)->key());
        return static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space;
      default: return false;
    }
  }

 private:
  TManuellPanel* dialog_;
  bool button_;
};

std::string NameOf(const QObject* o) { return o ? o->objectName().toStdString() : std::string(); }

JogButtonRequest RequestFor(const TManuellPanel& dialog, const QObject* control, bool spaceBar) {
  JogButtonKind direction;
  bool fast = false;
  // A control that JogButtonDirection does not resolve yields a default-constructed request.
  if (!dialog.JogButtonDirection(control, direction, fast)) return {};
  return RequestOfJogButton(direction, fast, ParamTable[P::TO].value, ParamTable[P::KORVANIT].value != 0,
                            ParamTable[P::ZAXDIS].value != 0, spaceBar);
}

}  // namespace

void TManuellPanel::WireJogButton(QWidget* button) {
  // StrongFocus lets the button take focus and so receive the space bar.
  button->setFocusPolicy(Qt::StrongFocus);
  button->installEventFilter(new JogControlEvents(this, button, true));
}

void TManuellPanel::WireJogLabel(QWidget* label) { label->installEventFilter(new JogControlEvents(this, label, false)); }

void TManuellPanel::BtnXPlusFastMouseActivate(QWidget* sender, Qt::MouseButton button) {
  if (MouseJogActive) {
    // A second press ends the jog and starts none.
    ManStoppen(sender);
    Maschinenkoordinaten->setFocus();
    return;
  }
  // The pressed button takes focus and becomes the active control before the request is made.
  sender->setFocus();
  ActiveJogControl = sender;
  MouseJogActive = 1;
  FahrenButton(sender, button);
}

void TManuellPanel::FahrenButton(QObject* sender, Qt::MouseButton button) {
  if (button != Qt::LeftButton) {
    ProtocolLine("Fahren - !mbLeft");
    return;
  }
  ActiveJogControl = sender;
  ProtocolLine("Fahren - " + NameOf(sender));
  MakeJogRequest(RequestFor(*this, sender, false));
}

void TManuellPanel::ManStoppen(QObject* sender) {
  if (!MouseJogActive) return;
  ProtocolLine("Manuell Panel ManStoppen - " + NameOf(sender));
  ActiveJogControl = nullptr;
  MouseJogActive = 0;
  StopMan();
  // No jog button keeps the focus.
  if (FahrPanel->isVisible()) Maschinenkoordinaten->setFocus();
}

void TManuellPanel::BtnXPYMSlowMouseLeave(QObject* sender) {
  if (!MouseJogActive) return;
  MouseJogActive = 0;
  std::string line = "MouseLeave - " + NameOf(sender);
  if (ActiveJogControl) line += "LeaveFrom - " + NameOf(ActiveJogControl);
  ProtocolLine(line);
  // Leaving always ends the mouse jog state. The move stops only if the control left is the one
  // that started it.
  if (ActiveJogControl == sender) {
    ActiveJogControl = nullptr;
    StopMan();
  }
}

void TManuellPanel::BtnYPlusSlowKeyDown(QObject* sender, int key) {
  if (key != 32) return;
  // Marks the move so that the key release stops it.
  KeyMoveStarted = 1;
  MakeJogRequest(RequestFor(*this, sender, true));
}

void TManuellPanel::BtnYPlusSlowKeyUp(QObject*, int) {
  if (KeyMoveStarted) {
    KeyMoveStarted = 0;
    StopMan();
  }
  // A space release also drops any keep-on-release left by the form key stage.
  KeepMoveOnRelease = 0;
  if (FahrPanel->isVisible()) Maschinenkoordinaten->setFocus();
}
