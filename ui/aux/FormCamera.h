#pragma once
#include <QImage>
#include <QWidget>

// The camera view's host window: the video area 4 pixels inside the view. It shows the
// camera's picture scaled to its size; a click brings the view to the front.
class TFormCamera : public QWidget {
  Q_OBJECT
 public:
  explicit TFormCamera(QWidget* owner);
  ~TFormCamera() override;

  void SetPicture(QImage picture);
  void ClearPicture();
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void FormClick();
  QImage picture_;
};

extern TFormCamera* FormCamera;
