/*
 * Declares a table of function pointers, one per OpenGL entry point the 3D preview draws with,
 * plus the OpenGL enumeration values those calls take, as uint32_t constants in namespace gl.
 * Drawing code calls through a GlEntryPoints reference instead of the driver, so a recorder table
 * can stand in its place. The enumeration constants are OpenGL's own numbers, so they pass
 * straight through to the driver.
 */
#pragma once
#include <cstdint>

// The OpenGL entry points the 3D preview uses, in one table, so that tests can put a recorder
// in place of the driver. Enumerations are OpenGL's own numbers.
struct GlEntryPoints {
  // Starts recording a display list; mode is gl::kCompile, which stores the commands without
  // running them. Each NewList must be closed by EndList before CallList replays that list.
  void (*NewList)(uint32_t list, uint32_t mode);
  void (*EndList)();
  void (*CallList)(uint32_t list);
  // In OpenGL this returns the first name of a run of range consecutive unused list names, or 0
  // when the run cannot be reserved.
  uint32_t (*GenLists)(int32_t range);
  void (*DeleteLists)(uint32_t list, int32_t range);
  void (*LineWidth)(float width);
  // Begin and End bracket the Vertex3f calls of one primitive, such as gl::kLineStrip or
  // gl::kPolygon.
  void (*Begin)(uint32_t mode);
  void (*End)();
  void (*Vertex3f)(float x, float y, float z);
  void (*Color4f)(float r, float g, float b, float a);
  void (*ClearColor)(float r, float g, float b, float a);
  void (*Clear)(uint32_t mask);
  void (*MatrixMode)(uint32_t mode);
  void (*LoadIdentity)();
  void (*Viewport)(int32_t x, int32_t y, int32_t width, int32_t height);
  void (*Ortho)(double left, double right, double bottom, double top, double zNear, double zFar);
  void (*Scalef)(float x, float y, float z);
  void (*Translatef)(float x, float y, float z);
  void (*Rotatef)(float angle, float x, float y, float z);
  void (*Enable)(uint32_t cap);
  void (*Disable)(uint32_t cap);
  void (*ColorMaterial)(uint32_t face, uint32_t mode);
  void (*Materialfv)(uint32_t face, uint32_t name, const float* values);
  void (*Materialf)(uint32_t face, uint32_t name, float value);
  void (*Lightfv)(uint32_t light, uint32_t name, const float* values);
  // The pattern is 16 bits, one bit per pixel; factor repeats each bit. It has an effect only
  // while gl::kLineStippleCap is enabled.
  void (*LineStipple)(int32_t factor, uint16_t pattern);
  void (*PointSize)(float size);
  void (*Hint)(uint32_t target, uint32_t mode);
  void (*BlendFunc)(uint32_t source, uint32_t destination);
  void (*Flush)();
};

// The driver's entry points (Mesa's libGL).
const GlEntryPoints& SystemGlEntryPoints();

namespace gl {
// The numeric values fall in different OpenGL enumeration groups, so a repeated value, such as
// kColorBufferBit and kLight0, is harmless: each is only passed to the call whose parameter it
// belongs to.
constexpr uint32_t kCompile = 0x1300;
constexpr uint32_t kLines = 0x0001, kLineStrip = 0x0003, kPoints = 0x0000, kPolygon = 0x0009;
constexpr uint32_t kColorBufferBit = 0x4000, kDepthBufferBit = 0x0100;
constexpr uint32_t kModelView = 0x1700, kProjection = 0x1701;
constexpr uint32_t kBlend = 0x0BE2, kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303;
constexpr uint32_t kColorMaterial = 0x0B57, kLighting = 0x0B50, kLight0 = 0x4000, kDepthTest = 0x0B71;
constexpr uint32_t kFront = 0x0404, kAmbientAndDiffuse = 0x1602, kSpecular = 0x1202, kShininess = 0x1601,
                   kPosition = 0x1203;
constexpr uint32_t kLineStippleCap = 0x0B24, kPointSmooth = 0x0B10, kPointSmoothHint = 0x0C51;
constexpr uint32_t kNicest = 0x1102, kDontCare = 0x1100;
}  // namespace gl
