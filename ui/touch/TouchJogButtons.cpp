// The side panel's 24 jog buttons: each press goes to the manual dialog's button of the same
// name, which starts the jog; release and leave stop it.
#include <QPointer>

#include "core/host/Protocol.h"
#include "manual/ManualMove.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/ManualDialogTwins.h"

void TFNewQuorvex::BtnXPlusFastMouseActivate(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                             int x, int y) {
  // A second press while one is marked active ends the first instead of starting a jog.
  if (JogButtonActive) {
    BtnXPYPFastMouseUp(HeldJogButton ? HeldJogButton.data() : sender, button, shift, x, y);
    return;
  }
  auto* widget = qobject_cast<QWidget*>(sender);
  if (!widget) return;
  widget->setFocus();
  HeldJogButton = widget;
  JogButtonActive = 1;
  BtnXPYPFastMouseDown(sender, button, shift, x, y);
}

void TFNewQuorvex::BtnXPYPFastMouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                        int y) {
  auto* widget = qobject_cast<QWidget*>(sender);
  if (!widget) return;
  HeldJogButton = widget;
  twins::Press(widget->objectName(), button, shift, QPoint(x, y));
}

void TFNewQuorvex::BtnXPYPFastMouseUp(QObject* sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  if (!JogButtonActive) return;
  ProtocolLine("Neue Ansicht ManStoppen - " + (sender ? sender->objectName() : QString()).toStdString());
  HeldJogButton = nullptr;
  JogButtonActive = 0;
  StopMan();
}

void TFNewQuorvex::BtnXPlusFastMouseLeave(QObject* sender) {
  if (!JogButtonActive) return;
  ProtocolLine("ManStoppen - " + (sender ? sender->objectName() : QString()).toStdString());
  HeldJogButton = nullptr;
  JogButtonActive = 0;
  StopMan();
}
