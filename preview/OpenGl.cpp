/*
 * TOpenGl issues fixed-function OpenGL calls through a table of entry points for the preview
 * panel's context. Ready gates every call; in recorder mode it needs only the table. CreateContext
 * chooses a pixel format and turns on alpha blending. CreateLists reserves kListCount lists that
 * BeginList/EndList compile by index and CallList replays. Calls that compile or change lasting
 * state make the context current first, while drawing calls only test Ready and rely on it already
 * being current. SetOrtho stores the square extents that SetupLights, DrawAxisTicks and the
 * getters read later.
 */
#include "preview/OpenGl.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include <cmath>

#include "core/host/Protocol.h"
#include "preview/PixelFormatSearch.h"
#include "preview/PreviewPanel.h"

namespace {
// The protocol says once per program run that there is no 3D preview.
bool unavailableLogged = false;
}  // namespace

// Uses the system entry points and is not in recorder mode.
TOpenGl::TOpenGl() : gl_(&SystemGlEntryPoints()) {}

TOpenGl::TOpenGl(const GlEntryPoints* entryPoints) : gl_(entryPoints), recorder_(true) {}

TOpenGl::~TOpenGl() = default;

bool TOpenGl::Usable() { return Ready(); }

void TOpenGl::KeepCurrent() { MakeCurrent(); }

bool TOpenGl::Ready() {
  if (recorder_) return gl_ != nullptr;
  const bool ok = panel_ && panel_->context() && panel_->context()->isValid();
  // A panel whose context is not made yet (not shown so far) is no failure.
  const bool failed = !ok && (!panel_ || panel_->context() != nullptr);
  // The failure is noted once per object, but the protocol line is written only once per program
  // run.
  if (failed && !unavailableSaid_) {
    unavailableSaid_ = true;
    if (!unavailableLogged) {
      unavailableLogged = true;
      ProtocolLine("3D preview unavailable: no valid OpenGL context");
    }
  }
  return ok;
}

bool TOpenGl::MakeCurrent() {
  if (!Ready()) return false;
  // Switches only when another context is current. In recorder mode there is no panel, so nothing
  // is switched and the call succeeds.
  if (panel_ && QOpenGLContext::currentContext() != panel_->context()) panel_->makeCurrent();
  return true;
}

// The chosen format is an index starting at 1 among the descriptions, with 0 meaning none was
// found; a format is applied only when one was found. The call returns true even when no context
// can be made current.
bool TOpenGl::CreateContext(QOpenGLWidget* panel, bool preferGeneric) {
  panel_ = panel;
  const std::vector<PixelFormatDescription> formats = PlatformPixelFormats();
  chosenFormat_ = FindPixelFormat(formats, preferGeneric, PlatformTemplateFormat(formats));
  if (panel && chosenFormat_ > 0) {
    const PixelFormatDescription& f = formats[chosenFormat_ - 1];
    const QSurfaceFormat format = PreviewSurfaceFormat(f.DepthBits, f.DoubleBuffer);
    // A widget takes a new format only before its context exists.
    if (!panel->context()) panel->setFormat(format);
  }
  // A list base of 0 marks that no lists exist, so DeleteLists does nothing until CreateLists runs
  // again.
  listBase_ = 0;
  lineWidth_ = 1;
  if (MakeCurrent()) {
    gl_->BlendFunc(gl::kSrcAlpha, gl::kOneMinusSrcAlpha);
    gl_->Enable(gl::kBlend);
  }
  return true;
}

bool TOpenGl::DeleteContext(QOpenGLWidget* panel) {
  // Releases the context only for the same panel. panel_ is cleared in every case, so Ready fails
  // afterwards outside recorder mode.
  if (panel_ && panel_ == panel && panel_->context()) panel_->doneCurrent();
  panel_ = nullptr;
  return true;
}

void TOpenGl::CreateLists() {
  if (MakeCurrent()) listBase_ = gl_->GenLists(kListCount);
}

void TOpenGl::BeginList(int n) {
  // List n maps to listBase_ + n and is meant for n in the range 0..kListCount−1.
  if (MakeCurrent()) gl_->NewList(listBase_ + uint32_t(n), gl::kCompile);
}

void TOpenGl::EndList() {
  if (MakeCurrent()) gl_->EndList();
}

void TOpenGl::CallList(int n) {
  if (Ready()) gl_->CallList(listBase_ + uint32_t(n));
}

void TOpenGl::DeleteLists() {
  if (listBase_ != 0 && MakeCurrent()) gl_->DeleteLists(listBase_, kListCount);
}

void TOpenGl::SetLineWidth(int width) { lineWidth_ = width; }

// The stored width applies to the next strip; EndPrimitive puts the driver's width back to 1, so
// SetLineWidth never affects polygons or later fixed primitives.
void TOpenGl::BeginLineStrip() {
  if (!Ready()) return;
  gl_->LineWidth(float(lineWidth_));
  gl_->Begin(gl::kLineStrip);
}

void TOpenGl::BeginPolygon() {
  if (Ready()) gl_->Begin(gl::kPolygon);
}

void TOpenGl::EndPrimitive() {
  if (!MakeCurrent()) return;
  gl_->End();
  gl_->LineWidth(1.0f);
}

void TOpenGl::Vertex(float x, float y, float z) {
  if (Ready()) gl_->Vertex3f(x, y, z);
}

void TOpenGl::SetColor(float r, float g, float b, float a) {
  if (Ready()) gl_->Color4f(r, g, b, a);
}

void TOpenGl::SetClearColor(float r, float g, float b, float a) {
  if (MakeCurrent()) gl_->ClearColor(r, g, b, a);
}

void TOpenGl::ClearScene() {
  if (!Ready()) return;
  gl_->Clear(gl::kColorBufferBit | gl::kDepthBufferBit);
  gl_->MatrixMode(gl::kModelView);
  gl_->LoadIdentity();
}

void TOpenGl::SwapBuffers() {
  // The panel presents its back buffer when its paint handler returns.
  if (Ready()) gl_->Flush();
}

void TOpenGl::Resize(int width, int height) {
  // A panel not laid out yet may be 0 pixels high or wide.
  aspect_ = height > 0 ? double(width) / double(height) : 1.0;
  heightPercent_ = width > height && width > 0 ? 100.0 * height / width : 0.0;
  if (!MakeCurrent()) return;
  gl_->MatrixMode(gl::kProjection);
  gl_->LoadIdentity();
  gl_->Viewport(0, 0, width, height);
}

void TOpenGl::SetOrtho(double maxX, double minX, double maxY, double minY, double zFar, double zNear) {
  // The larger maximum and smaller minimum are used for both axes, so the projection is square.
  // For example, maxX 200, maxY 100, minX 0 and minY -50 give -50..200. Zero depths default to 1
  // and -1, then far and near are scaled by 1000. The extents are stored even without a context.
  double upper = maxX > maxY ? maxX : maxY;
  double lower = minX < minY ? minX : minY;
  if (zFar == 0) zFar = 1.0;
  if (zNear == 0) zNear = -1.0;
  far_ = zFar * 1000;
  near_ = zNear * 1000;
  if (upper == 0) upper = zFar;
  if (lower == 0) lower = zNear;
  right_ = top_ = upper;
  left_ = bottom_ = lower;
  if (!Ready()) return;
  gl_->MatrixMode(gl::kProjection);
  gl_->LoadIdentity();
  gl_->Ortho(lower, upper, lower, upper, near_, far_);
}

void TOpenGl::SetViewParams(double a, double b, double c, double d, double e, double f) {
  const double v[6] = {a, b, c, d, e, f};
  // Only stored; no OpenGL call reads these values here.
  for (int i = 0; i < 6; ++i) viewParams_[i] = v[i];
}

void TOpenGl::Scale(float x, float y, float z) {
  if (Ready()) gl_->Scalef(x, y, z);
}

void TOpenGl::Translate(float x, float y, float z) {
  if (Ready()) gl_->Translatef(x, y, z);
}

void TOpenGl::Rotate(float angle, float x, float y, float z) {
  if (Ready()) gl_->Rotatef(angle, x, y, z);
}

void TOpenGl::SetupLights(double zoom) {
  if (!Ready()) return;
  gl_->Enable(gl::kColorMaterial);
  gl_->ColorMaterial(gl::kFront, gl::kAmbientAndDiffuse);
  const float specular[4] = {0.5f, 1.75f, 0.5f, float(1.0 / zoom)};
  gl_->Materialfv(gl::kFront, gl::kSpecular, specular);
  gl_->Materialf(gl::kFront, gl::kShininess, 0.25f);
  // far_ × 0.001 recovers the zFar passed to SetOrtho; the light sits at the upper corner of the
  // square extents divided by the zoom.
  const float position[4] = {float(right_ / zoom), float(top_ / zoom), float(far_ * 0.001 / zoom), 1.0f};
  gl_->Lightfv(gl::kLight0, gl::kPosition, position);
  gl_->Enable(gl::kLighting);
  gl_->Enable(gl::kLight0);
  gl_->Enable(gl::kDepthTest);
}

void TOpenGl::StippleOff() {
  if (Ready()) gl_->Disable(gl::kLineStippleCap);
}

// Always draws a single 10-pixel point; point smoothing is switched off again after a smooth
// point.
void TOpenGl::Point(double x, double y, double z, float r, float g, float b, bool smooth, uint32_t hint) {
  if (!Ready()) return;
  if (smooth) {
    gl_->Enable(gl::kPointSmooth);
    gl_->Hint(gl::kPointSmoothHint, hint);
  } else {
    gl_->Disable(gl::kPointSmooth);
  }
  gl_->PointSize(10.0f);
  gl_->Color4f(r, g, b, 1.0f);
  gl_->Begin(gl::kPoints);
  gl_->Vertex3f(float(x), float(y), float(z));
  gl_->End();
  if (smooth) gl_->Disable(gl::kPointSmooth);
}

void TOpenGl::DrawPoint(double x, double y, double z, bool colourFlag, bool smooth) {
  const float c = colourFlag ? 0.5f : 0.1f;
  Point(x, y, z, c, c, c, smooth, gl::kNicest);
}

void TOpenGl::DrawMarkPoint(double x, double y, double z, bool colourFlag, bool smooth) {
  if (colourFlag)
    Point(x, y, z, 1.0f, 0.0f, 0.0f, smooth, gl::kDontCare);
  else
    Point(x, y, z, 0.1f, 0.1f, 0.1f, smooth, gl::kDontCare);
}

// The fifth vertex repeats the first to close the rectangle. Stippling and the line width are
// restored afterwards.
void TOpenGl::DashedRect(double x1, double x2, double y1, double y2, float width, int factor, uint16_t pattern) {
  if (!Ready()) return;
  gl_->Enable(gl::kLineStippleCap);
  gl_->LineStipple(factor, pattern);
  gl_->LineWidth(width);
  gl_->Color4f(0.5f, 0.5f, 0.5f, 1.0f);
  gl_->Begin(gl::kLineStrip);
  gl_->Vertex3f(float(x2), float(y2), 0);
  gl_->Vertex3f(float(x2), float(y1), 0);
  gl_->Vertex3f(float(x1), float(y1), 0);
  gl_->Vertex3f(float(x1), float(y2), 0);
  gl_->Vertex3f(float(x2), float(y2), 0);
  gl_->End();
  gl_->Disable(gl::kLineStippleCap);
  gl_->LineWidth(1.0f);
}

void TOpenGl::DrawDashedRect(double x1, double x2, double y1, double y2) { DashedRect(x1, x2, y1, y2, 2, 20, 0x5555); }

void TOpenGl::DrawThickDashedRect(double x1, double x2, double y1, double y2) {
  DashedRect(x1, x2, y1, y2, 5, 5, 0x0F0F);
}

// Does not test Ready; every caller tests it before calling.
void TOpenGl::Segment(double x1, double y1, double z1, double x2, double y2, double z2) {
  gl_->Begin(gl::kLines);
  gl_->Vertex3f(float(x1), float(y1), float(z1));
  gl_->Vertex3f(float(x2), float(y2), float(z2));
  gl_->End();
}

// A yellow line at x spans the whole Y range, a magenta line at y spans the whole X range, and
// with withZ a cyan line through (x, y, z) spans Z, each out to ±100000.
void TOpenGl::DrawCrossLines(double x, double y, double z, bool withZ) {
  if (!Ready()) return;
  gl_->Color4f(1, 1, 0, 1);
  Segment(x, 0, 0, x, -100000, 0);
  Segment(x, 0, 0, x, 100000, 0);
  gl_->Color4f(1, 0, 1, 1);
  Segment(0, y, 0, -100000, y, 0);
  Segment(0, y, 0, 100000, y, 0);
  if (withZ) {
    gl_->Color4f(0, 1, 1, 1);
    Segment(x, y, z, x, y, -100000);
    Segment(x, y, z, x, y, 100000);
  }
}

// Draws 99 ticks on each side of the origin, sized at 1/150 of the ortho extents. Even X ticks
// have full height and odd ones are divided by divisor; every Y tick uses the divided length.
void TOpenGl::DrawAxisTicks(double x0, double y0, double stepX, double stepY, double divisor) {
  if (!Ready()) return;
  const double tY = std::fabs(top_ - bottom_) / 150;
  const double tX = std::fabs(right_ - left_) / 150;
  gl_->Color4f(1, 0, 1, 1);
  for (double sign : {1.0, -1.0})
    for (int i = 1; i <= 99; ++i) {
      const double x = x0 + sign * i * stepX;
      const double h = i % 2 == 0 ? tY : tY / divisor;
      Segment(x, y0 - h, 0, x, y0 + h, 0);
    }
  gl_->Color4f(1, 1, 0, 1);
  for (double sign : {1.0, -1.0})
    for (int i = 1; i <= 99; ++i) {
      const double y = y0 + sign * i * stepY;
      Segment(x0 - tX / divisor, y, 0, x0 + tX / divisor, y, 0);
    }
}

// Starts at i = 0 in both directions, so the lines through x0 and y0 are drawn twice; each line
// spans ±20000.
void TOpenGl::DrawGrid(double x0, double y0, double stepX, double stepY) {
  if (!Ready()) return;
  gl_->LineWidth(0.5f);
  gl_->Enable(gl::kLineStippleCap);
  gl_->LineStipple(1, 0x0F0F);
  gl_->Color4f(0.4f, 0.4f, 0.4f, 1.0f);
  for (double sign : {1.0, -1.0})
    for (int i = 0; i <= 99; ++i) {
      const double x = x0 + sign * i * stepX;
      Segment(x, -20000, 0, x, 20000, 0);
    }
  for (double sign : {1.0, -1.0})
    for (int i = 0; i <= 99; ++i) {
      const double y = y0 + sign * i * stepY;
      Segment(-20000, y, 0, 20000, y, 0);
    }
  gl_->Disable(gl::kLineStippleCap);
  gl_->LineWidth(1.0f);
}
