#pragma once
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <functional>

#include "components/ComponentEvents.h"

// The picture control of the forms: a label holding a picture, with click and mouse
// enter and leave events. Several of them stacked at one place make a picture button;
// raise() brings one to the front. A picture given as a painter is painted again at the
// control's size whenever that size changes (a scaled form), so it stays sharp.
class TImage : public QLabel {
  Q_OBJECT
 public:
  using PicturePainter = std::function<QPixmap(QSize size)>;

  explicit TImage(QWidget* owner = nullptr);

  void SetPicture(const QPixmap& picture);
  void SetPicturePainter(PicturePainter painter);
  bool HasPicture() const;
  QPixmap Picture() const;

  // The hint is the tool tip and the status tip, so that the status bar can show it.
  void SetHint(const QString& hint);
  QString Hint() const { return toolTip(); }

  // Fired only while the control is enabled, as a disabled picture takes no clicks.
  TNotifyEvent OnClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  // Runs the handlers as the mouse would.
  void Click();
  void MouseEnter();
  void MouseLeave();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Repaint();
  PicturePainter painter_;
};
