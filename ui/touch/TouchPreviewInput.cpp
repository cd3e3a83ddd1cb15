// The mouse over the touch window's preview: the graphic panel and the menu window hand it
// to the classic preview, closing an unpinned side panel and bringing the pointer back on
// the way.
#include "ui/touch/TouchPreviewInput.h"

#include <QChildEvent>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "components/ClockTimer.h"
#include "preview/PreviewPanel.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

// Sees the events of the two panels, of the classic preview panel once it is placed in one
// of them, and the wheel of the whole window. The preview panel's own handlers would call
// the classic window directly: while it lies here its events are the panels'.
class PreviewInput : public QObject {
 public:
  explicit PreviewInput(TFNewQuorvex& w) : QObject(&w), w_(w) {
    for (QWidget* panel : {w.pGrafik, w.pMenueWindow}) {
      panel->installEventFilter(this);
      panel->setMouseTracking(true);
    }
    w.installEventFilter(this);
    if (Quorvex && Quorvex->PanelOpenGl) Watch(Quorvex->PanelOpenGl);
  }

  bool eventFilter(QObject* watched, QEvent* e) override {
    // The window's children outlive its own part while it is destroyed.
    if (FNewQuorvex != &w_) return false;
    if (e->type() == QEvent::ChildAdded) {
      if (auto* child = qobject_cast<TPreviewPanel*>(static_cast<QChildEvent*>(e)->child())) Watch(child);
      return false;
    }
    if (watched == &w_) {
      if (e->type() != QEvent::Wheel) return false;
      w_.FormMouseWheel(static_cast<QWheelEvent*>(e)->angleDelta().y());
      return true;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !OnPreview(widget)) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        pressed_ = m->button() == Qt::LeftButton ? widget : nullptr;
        w_.pGrafikMouseDown(m->button(), int(m->position().x()), int(m->position().y()));
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(e);
        // A left press and release on the same panel is its click, which comes first.
        if (m->button() == Qt::LeftButton && pressed_ == widget && widget->rect().contains(m->position().toPoint()))
          w_.pGrafikClick();
        pressed_ = nullptr;
        w_.pGrafikMouseUp(m->button(), int(m->position().x()), int(m->position().y()));
        return true;
      }
      case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(e);
        w_.pGrafikMouseMove(m->buttons(), int(m->position().x()), int(m->position().y()));
        return true;
      }
      case QEvent::Enter: w_.pGrafikMouseEnter(); return true;
      case QEvent::Leave: w_.pGrafikMouseLeave(); return true;
      case QEvent::Wheel: w_.FormMouseWheel(static_cast<QWheelEvent*>(e)->angleDelta().y()); return true;
      default: return false;
    }
  }

 private:
  void Watch(QWidget* panel) {
    panel->removeEventFilter(this);
    panel->installEventFilter(this);
  }
  // The panels themselves, or the classic preview while it lies in one of them.
  bool OnPreview(QWidget* widget) const {
    if (widget == w_.pGrafik || widget == w_.pMenueWindow) return true;
    return qobject_cast<TPreviewPanel*>(widget) && (w_.pGrafik->isAncestorOf(widget) || w_.pMenueWindow->isAncestorOf(widget));
  }

  TFNewQuorvex& w_;
  QWidget* pressed_ = nullptr;
};

}  // namespace

void InstallPreviewInput(TFNewQuorvex& window) { new PreviewInput(window); }

void TFNewQuorvex::ClosePanelForPreview() {
  if (ManualMoveActive || SidePanelPinned) return;
  CloseUnpinnedSidePanel();
  if (Quorvex) Quorvex->PanelOpenGlMouseEnter();
}

void TFNewQuorvex::pGrafikMouseEnter() {
  MouseOverGraphic = 1;
  ClosePanelForPreview();
  RestoreButtonImages();
}

void TFNewQuorvex::pGrafikMouseMove(Qt::MouseButtons buttons, int x, int y) {
  if (Quorvex) {
    Quorvex->PointerLeftPreview = 0;
    Quorvex->PanelOpenGlMouseMove(buttons, x, y);
  }
  ClosePanelForPreview();
  if (CursorRestorePending) SetSursorBack->SetEnabled(true);
  RestoreButtonImages();
}

void TFNewQuorvex::pGrafikMouseLeave() {
  MouseOverGraphic = 0;
  if (Quorvex) Quorvex->PanelOpenGlMouseLeave();
}

void TFNewQuorvex::pGrafikMouseDown(Qt::MouseButton button, int x, int y) {
  if (Quorvex) Quorvex->PanelOpenGlMouseDown(button, x, y);
}

void TFNewQuorvex::pGrafikMouseUp(Qt::MouseButton button, int x, int y) {
  if (Quorvex) Quorvex->PanelOpenGlMouseUp(button, x, y);
}

void TFNewQuorvex::pGrafikClick() {
  if (MenuViewActive()) HideMenuPages();
  if (Quorvex) Quorvex->PanelOpenGlClick();
}

void TFNewQuorvex::FormMouseWheel(int wheelDelta) {
  if (Quorvex) Quorvex->FormMouseWheel(wheelDelta);
}
