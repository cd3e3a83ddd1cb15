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

 private:
  int contextsMade_ = 0;
};

// The panel's format: compatibility profile, RGBA 8 bits each, the depth and buffering given.
QSurfaceFormat PreviewSurfaceFormat(int depthBits, bool doubleBuffer);

// Draws one frame of the 3D preview (the panel's paint handler).
void DrawPreviewFrame();
