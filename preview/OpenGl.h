#pragma once
#include <cstdint>

#include "preview/GlEntryPoints.h"

class QOpenGLWidget;

// The 3D preview's OpenGL object: the context of the preview panel, the 63 job display lists
// and the fixed primitives of a frame. Every call goes through one table of entry points.
// While the context is not valid every operation does nothing (the 2D plot still works).
class TOpenGl {
 public:
  static constexpr int kListCount = 63;

  TOpenGl();
  // Tests: a recorder in place of the driver, with a context taken as valid.
  explicit TOpenGl(const GlEntryPoints* entryPoints);
  virtual ~TOpenGl();

  bool CreateContext(QOpenGLWidget* panel, bool preferGeneric);
  bool DeleteContext(QOpenGLWidget* panel);
  void CreateLists();
  void BeginList(int n);
  void EndList();
  void CallList(int n);
  void DeleteLists();
  void SetLineWidth(int width);
  void BeginLineStrip();
  void BeginPolygon();
  void EndPrimitive();
  void Vertex(float x, float y, float z);
  void SetColor(float r, float g, float b, float a);
  void SetClearColor(float r, float g, float b, float a);
  void ClearScene();
  void SwapBuffers();
  void Resize(int width, int height);
  void SetOrtho(double maxX, double minX, double maxY, double minY, double zFar, double zNear);
  void SetViewParams(double a, double b, double c, double d, double e, double f);
  void Scale(float x, float y, float z);
  void Translate(float x, float y, float z);
  void Rotate(float angle, float x, float y, float z);
  void SetupLights(double zoom);
  void StippleOff();
  void DrawPoint(double x, double y, double z, bool colourFlag, bool smooth);
  void DrawMarkPoint(double x, double y, double z, bool colourFlag, bool smooth);
  void DrawDashedRect(double x1, double x2, double y1, double y2);
  void DrawThickDashedRect(double x1, double x2, double y1, double y2);
  void DrawCrossLines(double x, double y, double z, bool withZ);
  void DrawAxisTicks(double x0, double y0, double stepX, double stepY, double divisor);
  void DrawGrid(double x0, double y0, double stepX, double stepY);

  double Right() const { return right_; }
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Bottom() const { return bottom_; }
  double Far() const { return far_; }
  double Near() const { return near_; }
  double Aspect() const { return aspect_; }
  double HeightPercent() const { return heightPercent_; }
  uint32_t ListBase() const { return listBase_; }
  int32_t LineWidth() const { return lineWidth_; }
  // A recorder stands in for the driver (tests).
  bool Recording() const { return recorder_; }
  // The context can take calls now.
  bool Usable();
  // Makes the panel's context current again: painting another window (a progress label, a
  // heartbeat) may have made its own current in the middle of a list.
  void KeepCurrent();
  // The pixel format the search chose (its index among the platform's descriptions).
  int ChosenPixelFormat() const { return chosenFormat_; }

 private:
  bool Ready();
  bool MakeCurrent();
  void Point(double x, double y, double z, float r, float g, float b, bool smooth, uint32_t hint);
  void DashedRect(double x1, double x2, double y1, double y2, float width, int factor, uint16_t pattern);
  void Segment(double x1, double y1, double z1, double x2, double y2, double z2);

  // Fields in the order of the object's description.
  double right_ = 0, left_ = 0;
  double top_ = 0, bottom_ = 0;
  double far_ = 0, near_ = 0;
  double aspect_ = 0;
  double heightPercent_ = 0;
  QOpenGLWidget* panel_ = nullptr;
  uint32_t listBase_ = 0;
  bool genericDeep_ = false;
  int32_t lineWidth_ = 1;

  const GlEntryPoints* gl_;
  bool recorder_ = false;
  bool unavailableSaid_ = false;
  int chosenFormat_ = 0;
  double viewParams_[6] = {};
};
