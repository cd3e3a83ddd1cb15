/*
 * Routes every modal form through ShowModalForm, which runs the form's own exec unless
 * SetModalAnswerer installed an answerer; then the answerer picks the result.
 */
#include "app/ModalForms.h"

#include <QDialog>
#include <QMessageBox>

namespace {
ModalAnswerer answerer;
}

void SetModalAnswerer(ModalAnswerer a) { answerer = std::move(a); }

int ShowModalForm(QDialog* form) {
  // A null form counts as rejected, and the answerer is not asked.
  if (!form) return QDialog::Rejected;
  if (answerer) {
    // Copy first: an answerer may replace itself while it answers.
    ModalAnswerer current = answerer;
    return current(form);
  }
  return form->exec();
}

void ShowPlainMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
  ShowModalForm(&box);
}
