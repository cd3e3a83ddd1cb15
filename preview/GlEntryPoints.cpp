/*
 * Wraps each OpenGL call the preview uses in a plain function whose parameters are fixed-width
 * integers and floats, and gathers those wrappers into one constant GlEntryPoints table returned
 * by SystemGlEntryPoints. Every wrapper only forwards its arguments, so code that draws through
 * the table behaves as if it called OpenGL directly. A test can hand the same drawing code its own
 * table in place of this one.
 */
#include "preview/GlEntryPoints.h"

#include <GL/gl.h>

namespace {
// The wrappers give every entry a signature in uint32_t, int32_t, float and double that matches
// the struct's pointer types exactly, so the table below needs no casts.
void NewList(uint32_t list, uint32_t mode) { glNewList(list, mode); }
void EndList() { glEndList(); }
void CallList(uint32_t list) { glCallList(list); }
uint32_t GenLists(int32_t range) { return glGenLists(range); }
void DeleteLists(uint32_t list, int32_t range) { glDeleteLists(list, range); }
void LineWidth(float w) { glLineWidth(w); }
void Begin(uint32_t mode) { glBegin(mode); }
void End() { glEnd(); }
void Vertex3f(float x, float y, float z) { glVertex3f(x, y, z); }
void Color4f(float r, float g, float b, float a) { glColor4f(r, g, b, a); }
void ClearColor(float r, float g, float b, float a) { glClearColor(r, g, b, a); }
void Clear(uint32_t mask) { glClear(mask); }
void MatrixMode(uint32_t mode) { glMatrixMode(mode); }
void LoadIdentity() { glLoadIdentity(); }
void Viewport(int32_t x, int32_t y, int32_t w, int32_t h) { glViewport(x, y, w, h); }
void Ortho(double l, double r, double b, double t, double n, double f) { glOrtho(l, r, b, t, n, f); }
void Scalef(float x, float y, float z) { glScalef(x, y, z); }
void Translatef(float x, float y, float z) { glTranslatef(x, y, z); }
void Rotatef(float a, float x, float y, float z) { glRotatef(a, x, y, z); }
void Enable(uint32_t cap) { glEnable(cap); }
void Disable(uint32_t cap) { glDisable(cap); }
void ColorMaterial(uint32_t face, uint32_t mode) { glColorMaterial(face, mode); }
void Materialfv(uint32_t face, uint32_t name, const float* v) { glMaterialfv(face, name, v); }
void Materialf(uint32_t face, uint32_t name, float v) { glMaterialf(face, name, v); }
void Lightfv(uint32_t light, uint32_t name, const float* v) { glLightfv(light, name, v); }
void LineStipple(int32_t factor, uint16_t pattern) { glLineStipple(factor, pattern); }
void PointSize(float s) { glPointSize(s); }
void Hint(uint32_t target, uint32_t mode) { glHint(target, mode); }
void BlendFunc(uint32_t s, uint32_t d) { glBlendFunc(s, d); }
void Flush() { glFlush(); }

// Aggregate initialisation is positional: this list must follow the struct's member order. A
// reordering that swaps two entries of the same type, such as Enable and Disable, would still
// compile and would call the wrong function.
const GlEntryPoints kSystem = {NewList,   EndList,    CallList,     GenLists,   DeleteLists, LineWidth,
                               Begin,     End,        Vertex3f,     Color4f,    ClearColor,  Clear,
                               MatrixMode, LoadIdentity, Viewport,  Ortho,      Scalef,      Translatef,
                               Rotatef,   Enable,     Disable,      ColorMaterial, Materialfv, Materialf,
                               Lightfv,   LineStipple, PointSize,   Hint,       BlendFunc,   Flush};
}  // namespace

// Returns the same namespace-scope constant on every call, so the reference stays valid for the
// life of the program.
const GlEntryPoints& SystemGlEntryPoints() { return kSystem; }
