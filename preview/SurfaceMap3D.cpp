/*
 * Draws the measured surface map into the GL list being compiled. The map's limits, steps and
 * heights are in thousandths and are scaled to millimetres. In the workpiece view, points pass
 * through MachineToView; in other views they are used as they stand. Grid 0 draws one flat polygon
 * at the height of point (1, 1), and any other grid draws one line strip per row of cells.
 * DrawPointerRect3D outlines the drawn job's down-move extents.
 */
#include "preview/SurfaceMap3D.h"

#include "operations/SurfaceMap.h"
#include "preview/OpenGl.h"
#include "preview/PreviewFields.h"
#include "preview/ViewTransforms.h"
#include "ui/main/Quorvex.h"

namespace {
TOpenGl* Gl() { return Quorvex ? Quorvex->Preview : nullptr; }

// Out-of-range indices read as height 0; the loops start at 1, so index 0 of either dimension is
// never read.
int32_t Height(int i, int j) {
  const SurfaceMapData& m = SurfaceMap;
  if (i < 0 || i >= int(m.heights.size()) || j < 0 || j >= int(m.heights[i].size())) return 0;
  return m.heights[i][j];
}
}  // namespace

void DrawSurfaceMap3D(int viewMode, int grid) {
  TOpenGl* gl = Gl();
  if (!gl) return;
  const SurfaceMapData& m = SurfaceMap;
  const bool workpiece = viewMode <= 0;
  auto vx = [workpiece](double x) { return workpiece ? MachineToViewX(x) : x; };
  auto vy = [workpiece](double y) { return workpiece ? MachineToViewY(y) : y; };
  const double xmin = m.minX * 0.001, xmax = m.maxX * 0.001, ymin = m.minY * 0.001, ymax = m.maxY * 0.001;
  const double sx = m.stepX * 0.001, sy = m.stepY * 0.001;
  if (grid == 0) {
    const double h0 = Height(1, 1) * 0.001;
    const float z = float(workpiece ? -MachineToViewZ(h0) : h0);
    gl->BeginPolygon();
    gl->SetColor(0.1f, 0.1f, 0.9f, 0.5f);
    const double corners[5][2] = {{xmin, ymin}, {xmin, ymax}, {xmax, ymax}, {xmax, ymin}, {xmin, ymin}};
    for (const auto& c : corners) gl->Vertex(float(vx(c[0])), float(vy(c[1])), z);
    gl->EndPrimitive();
    return;
  }
  // A zero or negative step would never move the loops forward.
  if (sx <= 0 || sy <= 0) return;
  auto h = [](int i, int j) { return float(-MachineToViewZ(Height(i, j) * 0.001)); };
  // Rows run while their Y stays within ymax: ymin 0, ymax 10 and step 5 give rows 1 to 3.
  for (int j = 1; ymin + (j - 1) * sy <= ymax; ++j) {
    const double y = ymin + (j - 1) * sy;
    gl->BeginLineStrip();
    gl->SetColor(0.1f, 0.1f, 0.9f, 0.5f);
    for (int i = 1; xmin + (i - 1) * sx <= xmax; ++i) {
      const double x = xmin + (i - 1) * sx;
      gl->Vertex(float(vx(x)), float(vy(y)), h(i, j));
      // Each point goes up to the next row, across, down and back to itself, which outlines one
      // cell inside the strip; the last row and last column add only the point.
      if (j + 1 <= m.rows) {
        gl->Vertex(float(vx(x)), float(vy(y + sy)), h(i, j + 1));
        if (i + 1 <= m.columns) {
          gl->Vertex(float(vx(x + sx)), float(vy(y + sy)), h(i + 1, j + 1));
          gl->Vertex(float(vx(x + sx)), float(vy(y)), h(i + 1, j));
          gl->Vertex(float(vx(x)), float(vy(y)), h(i, j));
        }
      }
    }
    gl->EndPrimitive();
  }
}

void DrawPointerRect3D(int, int, double dx, double dy) {
  TOpenGl* gl = Gl();
  if (!gl) return;
  const DrawnExtentSet& a = PreviewFields().DrawnExtents[kExtentsDown];
  const double x1 = a.MinX + dx, x2 = a.MaxX + dx, y1 = a.MinY + dy, y2 = a.MaxY + dy;
  gl->BeginLineStrip();
  gl->SetColor(1, 1, 1, 0.8f);
  // The frame first, then one diagonal, the right edge again to reach the corner, then the other
  // diagonal, all at Z 0.
  const double pts[8][2] = {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}, {x1, y1}, {x2, y2}, {x2, y1}, {x1, y2}};
  for (const auto& p : pts) gl->Vertex(float(p[0]), float(p[1]), 0);
  gl->EndPrimitive();
}
