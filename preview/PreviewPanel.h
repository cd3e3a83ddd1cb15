#pragma once
#include <QOpenGLWidget>
#include <QSurfaceFormat>

// The 3D preview's panel. Its context belongs to it: when the panel gets a new one
// (reparented, re-created) the job's lists are built again, never replayed from the old one.
class TPreviewPanel : public QOpenGLWidget {
  Q_OBJECT
 public:
  explicit TPreviewPanel(QWidget* parent = nullptr);
  // Whether GL widgets can live on this platform (not on the offscreen one).
  static bool PlatformHasGl();
  int ContextsMade() const { return contextsMade_; }

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  // The mouse goes to the main window's handlers.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int contextsMade_ = 0;
};

// The panel's format: compatibility profile, RGBA 8 bits each, the depth and buffering given.
QSurfaceFormat PreviewSurfaceFormat(int depthBits, bool doubleBuffer);
