#pragma once
#include <QDialog>

class QEventLoop;

// The common frame of the program's modal boxes: a dialog that is shown through the modal
// helper, closes once (its close handler runs exactly once, however it ends), can go on
// waiting invisibly after it hid itself for "-nomw", and previews every key of its controls.
class TBoxForm : public QDialog {
  Q_OBJECT
 public:
  explicit TBoxForm(QWidget* owner);
  ~TBoxForm() override;

  // Shows the box modally and returns its modal result. A box hidden by HideInvisibly
  // keeps the caller waiting until it is answered.
  int RunModal();
  // True from the start of RunModal until it returns.
  bool ShowingModal() const { return showingModal_; }
  // Hides the box while its modal showing goes on.
  void HideInvisibly();
  bool HiddenInvisibly() const { return hiddenInvisibly_; }

  // Sets the modal result and ends the showing (the VCL's ModalResult).
  void done(int result) override;

 protected:
  // The form's close handler (once per showing).
  virtual void FormClose() {}
  // A key of the box or of one of its controls, as a virtual-key number; true consumes it.
  virtual bool FormKeyDown(int virtualKey) = 0;
  virtual void FormMouseMove() {}

  void keyPressEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void PreviewChildren();
  void CloseOnce();

  bool showingModal_ = false;
  bool hiddenInvisibly_ = false;
  bool answered_ = false;
  bool closed_ = false;
  int answer_ = 0;
  QEventLoop* invisibleWait_ = nullptr;
};
