/*
 * Implements the modal box frame. RunModal resets the per-showing flags, routes every child's
 * events through the dialog and shows it through the modal helper. done records the answer and
 * wakes an invisible wait. CloseOnce keeps FormClose to one call per showing, whichever of done or
 * RunModal reaches it first.
 */
#include "app/BoxForm.h"

#include <QEventLoop>
#include <QKeyEvent>

#include "app/ModalForms.h"
#include "platform/VirtualKeys.h"

// Mouse tracking lets FormMouseMove see moves while no button is held.
TBoxForm::TBoxForm(QWidget* owner) : QDialog(owner) { setMouseTracking(true); }

TBoxForm::~TBoxForm() {
  // Quits a pending invisible wait so that the nested loop does not run on after the box is gone.
  if (invisibleWait_) invisibleWait_->quit();
}

int TBoxForm::RunModal() {
  closed_ = false;
  answered_ = false;
  hiddenInvisibly_ = false;
  showingModal_ = true;
  PreviewChildren();
  int result = ShowModalForm(this);
  // Hiding a dialog ends its modal loop; a box hidden for "-nomw" waits on until answered.
  while (hiddenInvisibly_ && !answered_) {
    // Each round uses a fresh local loop. Its address is kept only while the loop runs, so that
    // done can quit it.
    QEventLoop wait;
    invisibleWait_ = &wait;
    wait.exec();
    invisibleWait_ = nullptr;
  }
  showingModal_ = false;
  // An answer given through done replaces what the helper returned, which a hidden dialog may have
  // ended with.
  if (answered_) result = answer_;
  CloseOnce();
  return result;
}

void TBoxForm::HideInvisibly() {
  hiddenInvisibly_ = true;
  hide();
}

void TBoxForm::done(int result) {
  answered_ = true;
  answer_ = result;
  CloseOnce();
  if (invisibleWait_) invisibleWait_->quit();
  QDialog::done(result);
}

void TBoxForm::CloseOnce() {
  if (closed_) return;
  closed_ = true;
  FormClose();
}

void TBoxForm::PreviewChildren() {
  for (QWidget* w : findChildren<QWidget*>()) {
    // The filter goes only on children that exist at this moment; children created later are not
    // previewed.
    w->installEventFilter(this);
    w->setMouseTracking(true);
  }
}

void TBoxForm::keyPressEvent(QKeyEvent* e) {
  // Keys never reach QDialog's own handling: Esc must not reject the box.
  FormKeyDown(VirtualKeyFromQtKey(e->key(), e->modifiers() & Qt::KeypadModifier));
  e->accept();
}

void TBoxForm::mouseMoveEvent(QMouseEvent* e) {
  FormMouseMove();
  QDialog::mouseMoveEvent(e);
}

bool TBoxForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    // A child's key press goes to the box's own key handling and stops there, so the child never
    // receives it.
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return true;
  }
  if (e->type() == QEvent::MouseMove) FormMouseMove();
  return QDialog::eventFilter(watched, e);
}
