/*
 * Connects form-style event handlers to Qt widgets through one Hooks object per widget. HooksOf
 * creates that object on first use as a child of the widget, and every later setter reuses it.
 * Each setter stores its handler in a field of that object. Focus, hover and mouse events reach
 * the handlers through the object's event filter. Button clicks, edit and combo changes and slider
 * moves reach them through signals that are connected only once per widget. Each connection reads
 * the field when it fires, so replacing a handler never adds a connection, and the releasing flag
 * ties a mouse release seen by the filter to a button's later released signal.
 */
#include "components/VclEvents.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>

namespace VclEvents {
namespace {

// The handlers of one control; a child of the control, so it goes with it.
class Hooks : public QObject {
 public:
  // The parent link makes Qt delete the hooks together with the control. The filter is installed
  // on the control itself, so it sees the control's events before the control handles them.
  explicit Hooks(QWidget* control) : QObject(control), control_(control) { control->installEventFilter(this); }

  TNotifyEvent click, change, enter, exit, mouseEnter, mouseLeave, mouseDown, mouseUp;
  // Each flag marks a signal that is already connected; once it is set, a later setter only swaps
  // the stored handler.
  bool clickWired = false, changeWired = false, mouseUpWired = false;
  // A mouse release is on its way through the control; its click runs before the handler.
  bool releasing = false;

  // An empty handler runs nothing, which is how a setter given an empty handler removes the event.
  void Run(const TNotifyEvent& handler) {
    if (handler) handler(control_);
  }

 protected:
  // Returning true swallows the event, so the control never sees it; every other path returns
  // false and lets the control handle the event as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != control_) return false;
    switch (event->type()) {
      case QEvent::FocusIn: Run(enter); break;
      case QEvent::FocusOut: Run(exit); break;
      case QEvent::Enter: Run(mouseEnter); break;
      case QEvent::Leave: Run(mouseLeave); break;
      case QEvent::MouseButtonPress:
        // A press, and any key event below, clears a leftover releasing flag, so a released signal
        // caused by the space key is not taken for a mouse release.
        releasing = false;
        // With a mouse-down handler, a left press is consumed, so a button never becomes pressed
        // and never clicks by itself; other buttons' presses pass through.
        if (mouseDown && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
          Run(mouseDown);
          return true;
        }
        break;
      // The second press of a double click arrives as this event, so it is swallowed too when a
      // mouse-down handler is set.
      case QEvent::MouseButtonDblClick:
        if (mouseDown) return true;
        break;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: releasing = false; break;
      case QEvent::MouseButtonRelease:
        // The release that belongs to a consumed press is swallowed as well, so neither click nor
        // mouseUp runs for it.
        if (mouseDown) return true;
        // A button reports the release itself, after its click (see OnMouseUp).
        if (mouseUp) releasing = qobject_cast<QAbstractButton*>(control_) != nullptr;
        // Buttons report their clicks themselves.
        if (!qobject_cast<QAbstractButton*>(control_) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            control_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
          Run(click);
        // For a button with mouseUp set, releasing is true here, so mouseUp waits for the released
        // signal. For any other control it runs now, right after click.
        if (mouseUp && !releasing) Run(mouseUp);
        break;
      default: break;
    }
    return false;
  }

 private:
  QWidget* control_;
};

// The dynamic_cast picks out the control's existing Hooks child, so all setters on one control
// share one object.
Hooks* HooksOf(QWidget* control) {
  for (QObject* child : control->children())
    if (auto* hooks = dynamic_cast<Hooks*>(child)) return hooks;
  return new Hooks(control);
}

}  // namespace

void OnClick(QAbstractButton* button, TNotifyEvent handler) {
  if (!button) return;
  Hooks* hooks = HooksOf(button);
  hooks->click = std::move(handler);
  if (hooks->clickWired) return;
  hooks->clickWired = true;
  // A checkable button reports through toggled, so setChecked from code runs the handler too. A
  // radio button runs it only when it turns on, so the button its group unchecks stays silent.
  if (button->isCheckable()) {
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    QObject::connect(button, &QAbstractButton::toggled, hooks, [hooks, radio](bool on) {
      if (!radio || on) hooks->Run(hooks->click);
    });
  } else {
    QObject::connect(button, &QAbstractButton::clicked, hooks, [hooks] { hooks->Run(hooks->click); });
  }
}

void OnClick(QWidget* control, TNotifyEvent handler) {
  // Buttons report through their signals. Any other control is clicked by the filter's release
  // check, so it needs no connection.
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return OnClick(button, std::move(handler));
  if (control) HooksOf(control)->click = std::move(handler);
}

// The change signal is connected once; the handler it runs can be replaced.
template <typename Control, typename Signal>
void WireChange(Control* control, Signal signal, TNotifyEvent handler) {
  if (!control) return;
  Hooks* hooks = HooksOf(control);
  hooks->change = std::move(handler);
  if (hooks->changeWired) return;
  hooks->changeWired = true;
  // The lambda ignores the signal's arguments and reads hooks->change each time it fires.
  QObject::connect(control, signal, hooks, [hooks] { hooks->Run(hooks->change); });
}

void OnChange(QLineEdit* edit, TNotifyEvent handler) { WireChange(edit, &QLineEdit::textChanged, std::move(handler)); }
// activated fires only on a user's choice, so setting the index from code runs nothing.
void OnChange(QComboBox* box, TNotifyEvent handler) { WireChange(box, &QComboBox::activated, std::move(handler)); }
void OnChange(QSlider* bar, TNotifyEvent handler) { WireChange(bar, &QSlider::valueChanged, std::move(handler)); }

void OnEnter(QWidget* control, TNotifyEvent handler) {
  if (control) HooksOf(control)->enter = std::move(handler);
}
void OnExit(QWidget* control, TNotifyEvent handler) {
  if (control) HooksOf(control)->exit = std::move(handler);
}
void OnMouseDown(QWidget* control, TNotifyEvent handler) {
  if (control) HooksOf(control)->mouseDown = std::move(handler);
}
void OnMouseUp(QWidget* control, TNotifyEvent handler) {
  if (!control) return;
  Hooks* hooks = HooksOf(control);
  hooks->mouseUp = std::move(handler);
  auto* button = qobject_cast<QAbstractButton*>(control);
  // Non-buttons get mouseUp from the filter alone. A button's released signal is connected only
  // once.
  if (!button || hooks->mouseUpWired) return;
  hooks->mouseUpWired = true;
  // The button's released signal follows its toggle and its click; only a mouse release that
  // passed the filter counts, not the space key.
  QObject::connect(button, &QAbstractButton::released, hooks, [hooks] {
    // A released signal that no filtered mouse release preceded is ignored; this covers a key, or
    // a release swallowed by mouse-down. Clearing the flag runs mouseUp at most once per release.
    if (!hooks->releasing) return;
    hooks->releasing = false;
    hooks->Run(hooks->mouseUp);
  });
}
void OnMouseEnter(QWidget* control, TNotifyEvent handler) {
  if (control) HooksOf(control)->mouseEnter = std::move(handler);
}
void OnMouseLeave(QWidget* control, TNotifyEvent handler) {
  if (control) HooksOf(control)->mouseLeave = std::move(handler);
}

void SetChecked(QAbstractButton* button, bool on) {
  // An unchanged state emits no toggled signal, so nothing runs.
  if (!button || button->isChecked() == on) return;
  // An exclusive group refuses to clear its checked button; the original allows it.
  const bool exclusive = button->autoExclusive();
  // Turning auto-exclusivity off lets a checked radio button be unchecked; the saved value is
  // restored right after, and checking does not need it.
  if (!on) button->setAutoExclusive(false);
  button->setChecked(on);
  button->setAutoExclusive(exclusive);
}

}  // namespace VclEvents
