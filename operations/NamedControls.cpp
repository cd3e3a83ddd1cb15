/*
 * Finds a control by object name, either the window itself or a descendant found with findChild,
 * and applies enable, show, check or raise to it through whichever of QWidget, QAbstractButton or
 * QAction it casts to. A null window, a null name or a name with no match yields null, and each
 * setter then does nothing.
 */
#include "operations/NamedControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QWidget>

QObject* NamedControl(QObject* form, const char* name) {
  if (!form || !name) return nullptr;
  if (form->objectName() == QLatin1String(name)) return form;
  return form->findChild<QObject*>(QString::fromLatin1(name));
}

void SetControlEnabled(QObject* form, const char* name, bool on) {
  QObject* c = NamedControl(form, name);
  if (auto* w = qobject_cast<QWidget*>(c)) w->setEnabled(on);
  if (auto* a = qobject_cast<QAction*>(c)) a->setEnabled(on);
}

void SetControlShown(QObject* form, const char* name, bool on) {
  QObject* c = NamedControl(form, name);
  if (auto* w = qobject_cast<QWidget*>(c)) w->setVisible(on);
  if (auto* a = qobject_cast<QAction*>(c)) a->setVisible(on);
}

void SetControlChecked(QObject* form, const char* name, bool on) {
  QObject* c = NamedControl(form, name);
  if (auto* b = qobject_cast<QAbstractButton*>(c)) b->setChecked(on);
  if (auto* a = qobject_cast<QAction*>(c)) a->setChecked(on);
}

// Unchecked when the control is missing or is neither a button nor an action.
bool ControlChecked(QObject* form, const char* name) {
  QObject* c = NamedControl(form, name);
  if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->isChecked();
  if (auto* a = qobject_cast<QAction*>(c)) return a->isChecked();
  return false;
}

void RaiseControl(QObject* form, const char* name) {
  if (auto* w = qobject_cast<QWidget*>(NamedControl(form, name))) w->raise();
}
