/*
 * Drives the manual panel's controls by object name, as the operator would, by sending a press, a
 * click, a tick or a text. When ManuellPanel is null, no child has the name, or the child has the
 * wrong type, the call does nothing.
 */
#include "ui/touch/ManualDialogTwins.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include "ui/manual/ManuellPanel.h"

namespace twins {

QWidget* Twin(const QString& name) { return ManuellPanel ? ManuellPanel->findChild<QWidget*>(name) : nullptr; }

void Press(const QString& name, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at) {
  QWidget* twin = Twin(name);
  if (!twin) return;
  // The global point comes from the twin's own mapping, so local and global coordinates agree;
  // sendEvent delivers the press before Press returns.
  QMouseEvent press(QEvent::MouseButtonPress, at, twin->mapToGlobal(at), button, button, shift);
  QApplication::sendEvent(twin, &press);
}

void Click(const QString& name) {
  // qobject_cast of a null pointer gives null, so a missing twin falls through.
  if (auto* b = qobject_cast<QAbstractButton*>(Twin(name))) b->click();
}

void SetChecked(const QString& name, bool checked) {
  if (auto* b = qobject_cast<QAbstractButton*>(Twin(name))) b->setChecked(checked);
}

void SetText(const QString& name, const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(Twin(name))) e->setText(text);
}

}  // namespace twins
