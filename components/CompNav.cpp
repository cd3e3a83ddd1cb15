/*
 * Moves the keyboard focus between a form's edit fields with the arrow keys, Home, End and Enter,
 * like moving through a spreadsheet grid. Each registered field gets an element whose Row and
 * Column numbers Relocate works out by comparing the field's centre with every element already
 * registered, so the numbers record only order, not pixels. The navigator installs itself as an
 * event filter on each field. eventFilter turns a key press into a virtual-key number, and
 * OnKeyDown picks a target through the Nearest, Home, End or Return lookup and moves the focus
 * there. current_ caches the focused element and is looked up again whenever its field no longer
 * has the focus.
 */
#include "components/CompNav.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cstdlib>

#include "platform/VirtualKeys.h"

namespace {
// Centres this many pixels apart or closer count as lying in the same column or row.
constexpr int kTolerance = 20;

// Centre of the widget's geometry, so it is in its parent's coordinates.
QPoint Centre(const QWidget* w) {
  const QRect g = w->geometry();
  return QPoint(g.left() + g.width() / 2, g.top() + g.height() / 2);
}

// An edit field of its own, not the editor inside a spin box or combo box.
bool IsEditField(QObject* o) {
  if (qobject_cast<QTextEdit*>(o) || qobject_cast<QPlainTextEdit*>(o)) return true;
  if (!qobject_cast<QLineEdit*>(o)) return false;
  QObject* p = o->parent();
  return !qobject_cast<QAbstractSpinBox*>(p) && !qobject_cast<QComboBox*>(p);
}
}  // namespace

TCompNav::TCompNav(QObject* owner) : QObject(owner) {}

TCompNav::~TCompNav() { RemoveAll(); }

// The owner counts as the form only when it is a top-level window; any other owner gives null, and
// SetAutoSelect then registers nothing.
QWidget* TCompNav::Form() const {
  auto* w = qobject_cast<QWidget*>(parent());
  return w && w->isWindow() ? w : nullptr;
}

// Detaches the filter from each field still alive (the QPointer is null for deleted ones) before
// dropping the elements; current_ is cleared because it points into the dropped list.
void TCompNav::RemoveAll() {
  for (const auto& e : elements_)
    if (e->Control) e->Control->removeEventFilter(this);
  elements_.clear();
  current_ = nullptr;
}

void TCompNav::SetAutoSelect(bool on) {
  if (on == autoSelect_) return;
  autoSelect_ = on;
  if (!on) {
    RemoveAll();
    return;
  }
  QWidget* form = Form();
  if (!form) return;
  // findChildren searches recursively, so fields inside nested widgets of the form are registered
  // too, each placed in turn by Relocate.
  for (QObject* o : form->findChildren<QObject*>())
    if (IsEditField(o)) AddComponent(static_cast<QWidget*>(o));
}

void TCompNav::SetDebugInfo(bool on) {
  if (on == debugInfo_) return;
  debugInfo_ = on;
  // Only the elements present at this moment get the tooltip.
  if (!on) return;
  for (const auto& e : elements_)
    if (e->Control) e->Control->setToolTip(QStringLiteral("R:%1,C:%2").arg(e->Row).arg(e->Column));
}

void TCompNav::AddComponent(QWidget* edit) {
  // Disabled fields are not registered, and enabling one later does not add it.
  if (!edit || !edit->isEnabled()) return;
  auto element = std::make_unique<TCompNavElement>();
  element->Control = edit;
  TCompNavElement* e = element.get();
  elements_.push_back(std::move(element));
  edit->installEventFilter(this);
  // Relocate gives the new element its numbers relative to every element already in the list.
  Relocate(e);
}

// Compares e's centre with each other live element in list order, once for columns by x and once
// for rows by y. place gives e the other's number in three cases: when e lies more than kTolerance
// before it (the others from that number on move up one), more than kTolerance after it (the
// others up to that number move down one), or within kTolerance (same number, nothing moves).
// Example on columns, all starting at 100: a field 200 px right of the first makes the first 99
// and itself 100. A third field 50 px left of the first then shifts the first to 100 and the
// second to 101, and takes 99.
void TCompNav::Relocate(TCompNavElement* e) {
  if (!e->Control) return;
  const QPoint c = Centre(e->Control);
  // Moves every element but e whose number (by member) lies on one side of n by one.
  const auto shift = [&](uint32_t TCompNavElement::*number, uint32_t n, bool up) {
    for (const auto& other : elements_) {
      if (other.get() == e) continue;
      uint32_t& v = (*other).*number;
      if (up && v >= n) ++v;
      if (!up && v <= n) --v;
    }
  };
  const auto place = [&](uint32_t TCompNavElement::*number, int mine, int theirs, uint32_t n) {
    uint32_t& own = (*e).*number;
    // e moves only when its number is on the wrong side of n; an element already ordered correctly
    // keeps its number.
    if (mine + kTolerance < theirs && own >= n) {
      shift(number, n, true);
      own = n;
    } else if (mine - kTolerance > theirs && own <= n) {
      shift(number, n, false);
      own = n;
    } else if (std::abs(mine - theirs) <= kTolerance) {
      own = n;
    }
  };
  for (const auto& o : elements_) {
    if (o.get() == e || !o->Control) continue;
    const QPoint oc = Centre(o->Control);
    place(&TCompNavElement::Column, c.x(), oc.x(), o->Column);
    place(&TCompNavElement::Row, c.y(), oc.y(), o->Row);
  }
}

// Picks the first element whose field holds the focus, or null when none does.
void TCompNav::GetFocusElement() {
  current_ = nullptr;
  for (const auto& e : elements_)
    if (e->Control && e->Control->hasFocus()) {
      current_ = e.get();
      return;
    }
}

TCompNavElement* TCompNav::ElementOf(const QWidget* field) const {
  for (const auto& e : elements_)
    if (e->Control == field) return e.get();
  return nullptr;
}

// Within e's row, takes the largest column below e's, and wraps to the row's largest column when
// there is none. Elements sharing e's column, e itself included, are skipped, so a field alone in
// its row gives null.
TCompNavElement* TCompNav::NearestLeftElement(TCompNavElement* e) const {
  TCompNavElement *best = nullptr, *wrap = nullptr;
  for (const auto& o : elements_) {
    if (o->Row != e->Row || o->Column == e->Column) continue;
    if (o->Column < e->Column && (!best || o->Column > best->Column)) best = o.get();
    if (!wrap || o->Column > wrap->Column) wrap = o.get();
  }
  return best ? best : wrap;
}

// Mirror of NearestLeftElement: the smallest column above e's, wrapping to the row's smallest.
TCompNavElement* TCompNav::NearestRightElement(TCompNavElement* e) const {
  TCompNavElement *best = nullptr, *wrap = nullptr;
  for (const auto& o : elements_) {
    if (o->Row != e->Row || o->Column == e->Column) continue;
    if (o->Column > e->Column && (!best || o->Column < best->Column)) best = o.get();
    if (!wrap || o->Column < wrap->Column) wrap = o.get();
  }
  return best ? best : wrap;
}

// The same search along e's column by row numbers: the nearest smaller row, wrapping to the
// largest.
TCompNavElement* TCompNav::NearestUpElement(TCompNavElement* e) const {
  TCompNavElement *best = nullptr, *wrap = nullptr;
  for (const auto& o : elements_) {
    if (o->Column != e->Column || o->Row == e->Row) continue;
    if (o->Row < e->Row && (!best || o->Row > best->Row)) best = o.get();
    if (!wrap || o->Row > wrap->Row) wrap = o.get();
  }
  return best ? best : wrap;
}

// The nearest larger row in e's column, wrapping to the smallest.
TCompNavElement* TCompNav::NearestDownElement(TCompNavElement* e) const {
  TCompNavElement *best = nullptr, *wrap = nullptr;
  for (const auto& o : elements_) {
    if (o->Column != e->Column || o->Row == e->Row) continue;
    if (o->Row > e->Row && (!best || o->Row < best->Row)) best = o.get();
    if (!wrap || o->Row < wrap->Row) wrap = o.get();
  }
  return best ? best : wrap;
}

// Walks the list keeping a pick that any later element with a smaller column or a smaller row
// replaces; with all fields in one row or one column this ends at the leftmost or top-most.
TCompNavElement* TCompNav::HomeElement(TCompNavElement*) const {
  TCompNavElement* held = nullptr;
  for (const auto& o : elements_)
    if (!held || o->Column < held->Column || o->Row < held->Row) held = o.get();
  return held;
}

// The same walk with larger numbers; in a single row or column it ends at the rightmost or
// bottom-most.
TCompNavElement* TCompNav::EndElement(TCompNavElement*) const {
  TCompNavElement* held = nullptr;
  for (const auto& o : elements_)
    if (!held || o->Column > held->Column || o->Row > held->Row) held = o.get();
  return held;
}

// Enter goes down the column, and the row check rejects a wrapped result from NearestDownElement.
// At the bottom it jumps to the next column to the right (smallest column above e's, then smallest
// row), and after the last column to HomeElement. Example: with columns 99 and 100 each holding
// rows 99 and 100, Enter from column 99 row 100 reaches column 100 row 99.
TCompNavElement* TCompNav::ReturnElement(TCompNavElement* e) const {
  TCompNavElement* down = NearestDownElement(e);
  if (down && down->Row > e->Row) return down;
  TCompNavElement* next = nullptr;
  for (const auto& o : elements_) {
    if (o->Column <= e->Column) continue;
    if (!next || o->Column < next->Column || (o->Column == next->Column && o->Row < next->Row)) next = o.get();
  }
  return next ? next : HomeElement(e);
}

void TCompNav::OnKeyDown(QObject*, uint16_t& key, Qt::KeyboardModifiers) {
  // Refreshes current_ when it is unset, its field is gone, or the focus has moved elsewhere, for
  // example by mouse.
  if (!current_ || !current_->Control || !current_->Control->hasFocus()) GetFocusElement();
  if (!current_) return;
  TCompNavElement* target = nullptr;
  switch (key) {
    case VK_RETURN: target = ReturnElement(current_); break;
    case VK_END: target = EndElement(current_); break;
    case VK_HOME: target = HomeElement(current_); break;
    case VK_LEFT: target = NearestLeftElement(current_); break;
    case VK_UP: target = NearestUpElement(current_); break;
    case VK_RIGHT: target = NearestRightElement(current_); break;
    case VK_DOWN: target = NearestDownElement(current_); break;
    default: return;
  }
  // Every key in the switch is swallowed even when no target exists, so the field itself never
  // handles these keys.
  key = 0;
  if (target && target->Control) target->Control->setFocus(Qt::OtherFocusReason);
}

bool TCompNav::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const uint16_t vk = uint16_t(VirtualKeyFromQtKey(k->key(), k->modifiers() & Qt::KeypadModifier));
    uint16_t key = vk;
    // Only Shift, Control and Alt are passed on.
    OnKeyDown(watched, key, k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // A key that converts to 0 starts as 0, so the vk check keeps it from looking swallowed;
    // returning true stops the event before the field sees it.
    if (vk != 0 && key == 0) return true;
  }
  return QObject::eventFilter(watched, event);
}
