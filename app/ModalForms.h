#pragma once
#include <QString>
#include <functional>

class QDialog;

// Every modal form and plain message box of the program opens through here, so that a
// test can answer it without a user.

// Shows the form modally and returns its result (QDialog::exec), or the answerer's result.
int ShowModalForm(QDialog* form);

// A plain message box with the text and an OK button.
void ShowPlainMessage(const QString& text);

// Tests: while set, each form is handed to the answerer instead of being shown; the
// answerer may work its controls and returns the form's result.
using ModalAnswerer = std::function<int(QDialog* form)>;
void SetModalAnswerer(ModalAnswerer answerer);

// Shows a form that lives in its program-wide variable only while it is shown; the form is
// freed and the variable cleared afterwards, also when an exception passes.
template <typename T>
int ShowModalInstance(T*& instance, T* form) {
  struct Release {
    T*& held;
    ~Release() {
      delete held;
      held = nullptr;
    }
  } release{instance};
  instance = form;
  return ShowModalForm(form);
}
