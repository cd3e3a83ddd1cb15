// The toolkit's key events for the manual dialog: a press goes to the child-key stage, then
// to the form key stage, and reaches the focused control only when neither took it. A held
// key repeats its press; its repeated releases are not releases.
#include <QApplication>
#include <QKeyEvent>

#include "platform/VirtualKeys.h"
#include "ui/manual/ManuellPanel.h"

namespace {

class DialogKeyRouting : public QObject {
 public:
  explicit DialogKeyRouting(TManuellPanel* dialog) : QObject(dialog), dialog_(dialog) {}

  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type type = e->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    if (!dialog_->isVisible() || !IsReceiver(watched)) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    int32_t key = VirtualKeyFromQtKey(k->key(), (k->modifiers() & Qt::KeypadModifier) != 0);
    if (key == 0) return false;
    if (type == QEvent::KeyRelease) {
      if (!k->isAutoRepeat()) dialog_->FormKeyUp(watched, key, k->modifiers());
      return false;
    }
    if (dialog_->WndProc(key)) return true;
    const int32_t pressed = key;
    dialog_->FormKeyDown(watched, key, k->modifiers());
    // Esc belongs to the stages: the dialog's own Esc would end manual mode.
    return key == 0 || pressed == VK_ESCAPE;
  }

 private:
  // The control a key goes to first; the toolkit hands an unused key on to the parents, which
  // must not see it again.
  bool IsReceiver(QObject* watched) const {
    QWidget* focus = dialog_->focusWidget();
    return watched == (focus ? static_cast<QObject*>(focus) : static_cast<QObject*>(dialog_));
  }

  TManuellPanel* dialog_;
};

}  // namespace

void TManuellPanel::BuildKeyRouting() { qApp->installEventFilter(new DialogKeyRouting(this)); }
