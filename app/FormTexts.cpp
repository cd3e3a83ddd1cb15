/*
 * Sets a form's captions from the language table and, with hints on, shows each captioned
 * control's section and id as its tooltip. Both walk every object under the form and read its
 * integer "Tag" through ComponentTag. Texts go only to exact classes matched by typeid, while
 * hints also go to subclasses through qobject_cast.
 */
#include "app/FormTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <typeinfo>

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "components/ColorBut.h"

namespace {

// The exact class: a subclass (with or without its own meta-object) does not match.
template <typename T>
bool IsExactly(const QObject* o) {
  // typeid of the dereferenced object gives its dynamic type, so o must not be null.
  return typeid(*o) == typeid(T);
}

// The tab widget whose page the widget is, with the page's index.
QTabWidget* TabOwner(const QObject* o, int& index) {
  const auto* w = qobject_cast<const QWidget*>(o);
  if (!w || !w->parentWidget()) return nullptr;
  // A QTabWidget keeps its pages in an inner QStackedWidget, so a page's parent is that stack and
  // the stack's parent is the tab widget.
  auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
  if (!stack) return nullptr;
  auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
  if (!tabs) return nullptr;
  index = tabs->indexOf(const_cast<QWidget*>(w));
  return index >= 0 ? tabs : nullptr;
}

QString TableText(int tag, bool lineBreaks) {
  // Tag 40082 gives section 4 and id 82.
  const int section = tag / 10000, id = tag % 10000;
  QString text = QString::fromStdString(RawText(section, id, LanguageIndex));
  // With lineBreaks, the two characters backslash and r become a line feed, so a button caption
  // can take two lines.
  if (lineBreaks) text.replace(QLatin1String("\\r"), QLatin1String("\n"));
  return text;
}

void ApplyText(QObject* o, int tag) {
  if (IsExactly<QLabel>(o)) {
    static_cast<QLabel*>(o)->setText(TableText(tag, false));
  } else if (IsExactly<QCheckBox>(o) || IsExactly<QRadioButton>(o)) {
    static_cast<QAbstractButton*>(o)->setText(TableText(tag, false));
  } else if (IsExactly<QPushButton>(o) || IsExactly<QToolButton>(o)) {
    static_cast<QAbstractButton*>(o)->setText(TableText(tag, true));
  } else if (IsExactly<TColorBut>(o)) {
    static_cast<TColorBut*>(o)->SetCaption(TableText(tag, true));
  } else if (IsExactly<QGroupBox>(o)) {
    static_cast<QGroupBox*>(o)->setTitle(TableText(tag, false));
  } else if (IsExactly<QAction>(o)) {
    static_cast<QAction*>(o)->setText(TableText(tag, false));
  } else if (IsExactly<QMenu>(o)) {
    static_cast<QMenu*>(o)->setTitle(TableText(tag, false));
  } else if (IsExactly<QWidget>(o)) {
    int index = -1;
    if (QTabWidget* tabs = TabOwner(o, index)) tabs->setTabText(index, TableText(tag, false));
  }
}

bool TakesHint(const QObject* o) {
  int index = -1;
  return qobject_cast<const QGroupBox*>(o) || qobject_cast<const QLabel*>(o) ||
         qobject_cast<const QRadioButton*>(o) || qobject_cast<const QCheckBox*>(o) ||
         qobject_cast<const QPushButton*>(o) || qobject_cast<const QAction*>(o) ||
         qobject_cast<const QMenu*>(o) || TabOwner(o, index);
}

}  // namespace

int ComponentTag(const QObject* component) {
  if (!component) return 0;
  const QVariant tag = component->property("Tag");
  return tag.isValid() ? tag.toInt() : 0;
}

void LoadTexte(QWidget* form) {
  if (!form) {
    ShowPlainMessage(QStringLiteral("(LoadTexte) NULL-Pointer!"));
    return;
  }
  const int formTag = ComponentTag(form);
  if (formTag != 0) form->setWindowTitle(TableText(formTag, false));
  // findChildren searches recursively, so controls inside nested panels and actions owned by the
  // form are reached too; objects without a Tag keep their text.
  for (QObject* o : form->findChildren<QObject*>()) {
    const int tag = ComponentTag(o);
    if (tag != 0) ApplyText(o, tag);
  }
}

void SetTextIdHint(QObject* component) {
  if (!TextIdHintsOn || !component || !TakesHint(component)) return;
  const int tag = ComponentTag(component);
  // A control without a Tag still gets the hint ( 0,0 ).
  const QString hint = QStringLiteral("( %1,%2 )").arg(tag / 10000).arg(tag % 10000);
  if (auto* action = qobject_cast<QAction*>(component)) {
    action->setToolTip(hint);
    for (QObject* w : action->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(w)) menu->setToolTipsVisible(true);
    return;
  }
  auto* w = static_cast<QWidget*>(component);
  w->setToolTip(hint);
  int index = -1;
  if (QTabWidget* tabs = TabOwner(w, index)) tabs->setTabToolTip(index, hint);
  // A submenu shows in its parent menu through its menuAction, which needs the hint too.
  if (auto* menu = qobject_cast<QMenu*>(w)) menu->menuAction()->setToolTip(hint);
}

void ShowTextIdHints(QWidget* form) {
  if (!TextIdHintsOn) return;
  if (!form) {
    ShowPlainMessage(QStringLiteral("(ScaleForm) NULL-Pointer!"));
    return;
  }
  for (QObject* o : form->findChildren<QObject*>()) SetTextIdHint(o);
}
