#pragma once
#include <QWidget>

class TFCameraForm2;

// Shows the camera view's mark surface above the video; mouse input passes through it.
class TCameraOverlay : public QWidget {
  Q_OBJECT
 public:
  explicit TCameraOverlay(TFCameraForm2* view);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  TFCameraForm2* view_;
};
