/*
 * Records GL calls into one process-wide list so preview tests can check what was drawn and in
 * what order. RecordingGl builds its table once, and each lambda calls Note with the entry's name
 * and its arguments widened to double. The lambdas are matched to GlEntryPoints' members by
 * position, so they must keep the order of its declaration. CountCalls and ListCalls read the same
 * list, and nothing here clears it, so the list grows across calls until a test clears GlCalls()
 * itself.
 */
#pragma once
// A table of GL entry points that writes down every call, for the preview's tests.
#include <string>
#include <vector>

#include "preview/GlEntryPoints.h"

namespace qvtest {

struct GlCall {
  // Arguments in call order; a pointer argument is recorded as the four floats it points to.
  std::string name;
  std::vector<double> args;
};

inline std::vector<GlCall>& GlCalls() {
  // A function-local static, so every user in the process shares one list that is created on first
  // use.
  static std::vector<GlCall> calls;
  return calls;
}

inline void Note(const char* name, std::vector<double> args = {}) { GlCalls().push_back({name, std::move(args)}); }

inline const GlEntryPoints& RecordingGl() {
  static const GlEntryPoints table = {
      [](uint32_t l, uint32_t m) { Note("NewList", {double(l), double(m)}); },
      [] { Note("EndList"); },
      [](uint32_t l) { Note("CallList", {double(l)}); },
      [](int32_t r) -> uint32_t {
        // GenLists always returns 1, so lists are numbered from 1; ListCalls depends on this base.
        Note("GenLists", {double(r)});
        return 1;
      },
      [](uint32_t l, int32_t r) { Note("DeleteLists", {double(l), double(r)}); },
      [](float w) { Note("LineWidth", {w}); },
      [](uint32_t m) { Note("Begin", {double(m)}); },
      [] { Note("End"); },
      [](float x, float y, float z) { Note("Vertex", {x, y, z}); },
      [](float r, float g, float b, float a) { Note("Color", {r, g, b, a}); },
      [](float r, float g, float b, float a) { Note("ClearColor", {r, g, b, a}); },
      [](uint32_t m) { Note("Clear", {double(m)}); },
      [](uint32_t m) { Note("MatrixMode", {double(m)}); },
      [] { Note("LoadIdentity"); },
      [](int32_t x, int32_t y, int32_t w, int32_t h) { Note("Viewport", {double(x), double(y), double(w), double(h)}); },
      [](double l, double r, double b, double t, double n, double f) { Note("Ortho", {l, r, b, t, n, f}); },
      [](float x, float y, float z) { Note("Scale", {x, y, z}); },
      [](float x, float y, float z) { Note("Translate", {x, y, z}); },
      [](float a, float x, float y, float z) { Note("Rotate", {a, x, y, z}); },
      [](uint32_t c) { Note("Enable", {double(c)}); },
      [](uint32_t c) { Note("Disable", {double(c)}); },
      [](uint32_t f, uint32_t m) { Note("ColorMaterial", {double(f), double(m)}); },
      [](uint32_t f, uint32_t n, const float* v) { Note("Materialfv", {double(f), double(n), v[0], v[1], v[2], v[3]}); },
      [](uint32_t f, uint32_t n, float v) { Note("Materialf", {double(f), double(n), v}); },
      [](uint32_t l, uint32_t n, const float* v) { Note("Lightfv", {double(l), double(n), v[0], v[1], v[2], v[3]}); },
      [](int32_t f, uint16_t p) { Note("LineStipple", {double(f), double(p)}); },
      [](float s) { Note("PointSize", {s}); },
      [](uint32_t t, uint32_t m) { Note("Hint", {double(t), double(m)}); },
      [](uint32_t s, uint32_t d) { Note("BlendFunc", {double(s), double(d)}); },
      [] { Note("Flush"); },
  };
  return table;
}

inline int CountCalls(const std::string& name) {
  int n = 0;
  // The comparison adds 1 for each match and 0 otherwise.
  for (const GlCall& c : GlCalls()) n += c.name == name;
  return n;
}

// The calls made between NewList of list n and its EndList.
inline std::vector<GlCall> ListCalls(int n) {
  std::vector<GlCall> out;
  bool inside = false;
  for (const GlCall& c : GlCalls()) {
    if (c.name == "NewList") {
      // Each NewList sets inside afresh, so calls after a NewList for another list are left out.
      inside = int(c.args[0]) == 1 + n;  // the recorder's list base is 1
      continue;
    }
    if (c.name == "EndList") {
      inside = false;
      continue;
    }
    // If list n was recorded more than once, the calls of every recording are gathered in order.
    if (inside) out.push_back(c);
  }
  return out;
}

}  // namespace qvtest
