// The toolkit's key events for the manual dialog: a press goes to the child-key stage, then
// to the form key stage, and reaches the focused control only when neither took it. A held
// key repeats its press; its repeated releases are not releases.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "platform/VirtualKeys.h"
#include "ui/manual/ManuellPanel.h"

namespace {

// X11 repeats a held key as a release and a press with the same time. The toolkit marks such
// a release as a repeat only when the press is already queued, which under load it may not
// be; so a release with a time waits briefly for its press before it counts.
constexpr int kRepeatPairWaitMs = 30;

class DialogKeyRouting : public QObject {
 public:
  explicit DialogKeyRouting(TManuellPanel* dialog) : QObject(dialog), dialog_(dialog) {
    wait_.setSingleShot(true);
    wait_.setInterval(kRepeatPairWaitMs);
    connect(&wait_, &QTimer::timeout, this, [this] { DeliverPendingRelease(); });
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type type = e->type();
    if (redelivering_ || (type != QEvent::KeyPress && type != QEvent::KeyRelease)) return false;
    if (!dialog_->isVisible() || !IsReceiver(watched)) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    int32_t key = VirtualKeyFromQtKey(k->key(), (k->modifiers() & Qt::KeypadModifier) != 0);
    if (key == 0) return false;
    if (type == QEvent::KeyRelease) {
      if (k->isAutoRepeat()) return false;
      DeliverPendingRelease();
      if (k->timestamp() == 0) {
        dialog_->FormKeyUp(watched, key, k->modifiers());
        return false;
      }
      pending_ = Release{key, k->key(), k->timestamp(), k->modifiers(), k->text(), watched};
      wait_.start();
      return true;
    }
    if (pending_ && pending_->key == key && pending_->time == k->timestamp()) {
      pending_.reset();  // a repeat pair
      wait_.stop();
    }
    DeliverPendingRelease();
    if (dialog_->WndProc(key)) return true;
    const int32_t pressed = key;
    dialog_->FormKeyDown(watched, key, k->modifiers());
    // Esc belongs to the stages: the dialog's own Esc would end manual mode.
    return key == 0 || pressed == VK_ESCAPE;
  }

 private:
  struct Release {
    int32_t key;
    int qtKey;
    quint64 time;
    Qt::KeyboardModifiers modifiers;
    QString text;
    QPointer<QObject> receiver;
  };

  // The release rule, then the release for the control it was meant for.
  void DeliverPendingRelease() {
    if (!pending_) return;
    const Release r = *pending_;
    pending_.reset();
    wait_.stop();
    dialog_->FormKeyUp(r.receiver, r.key, r.modifiers);
    if (!r.receiver) return;
    QKeyEvent release(QEvent::KeyRelease, r.qtKey, r.modifiers, r.text);
    redelivering_ = true;
    QApplication::sendEvent(r.receiver, &release);
    redelivering_ = false;
  }

  // The control a key goes to first; the toolkit hands an unused key on to the parents, which
  // must not see it again.
  bool IsReceiver(QObject* watched) const {
    QWidget* focus = dialog_->focusWidget();
    return watched == (focus ? static_cast<QObject*>(focus) : static_cast<QObject*>(dialog_));
  }

  TManuellPanel* dialog_;
  QTimer wait_;
  std::optional<Release> pending_;
  bool redelivering_ = false;
};

}  // namespace

void TManuellPanel::BuildKeyRouting() { qApp->installEventFilter(new DialogKeyRouting(this)); }
