#pragma once
#include "ui/main/PreviewWindowFields.h"

// What the preview's picks read of the GL state: the matrices, the viewport, one depth value
// and the pointer in the panel's client pixels. Tests put their own source in.
struct PreviewGlView {
  double ModelView[16];
  double Projection[16];
  int Viewport[4];
};
struct PreviewPickSource {
  bool (*ReadView)(PreviewGlView& view);
  bool (*ReadDepth)(int x, int y, float& depth);
  bool (*Pointer)(int& x, int& y);
};

// nullptr puts the driver's source back.
void SetPreviewPickSource(const PreviewPickSource* source);
const PreviewPickSource& PreviewPicks();
// Window coordinates (y from the bottom, depth 0..1) to the scene; false when the matrices
// cannot be inverted.
bool UnprojectToScene(const PreviewGlView& view, double wx, double wy, double wz, PreviewXYZ& scene);
