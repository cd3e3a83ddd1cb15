#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The measuring file (MES): a header of nine numbers (columns, rows, minX, maxX, minY, maxY,
// stepX, stepY, startZ) and rows x columns point lines "X:%ld Y:%ld Z:%ld", row 0 first, in
// micrometres.

// A measuring file as read, checked before it replaces anything.
struct MesFileData {
  int32_t columns = 0, rows = 0, minX = 0, maxX = 0, minY = 0, maxY = 0, stepX = 0, stepY = 0, startZ = 0;
  // points[row][column]: X, Y, Z as the file gives them.
  struct Point {
    int32_t x, y, z;
  };
  std::vector<std::vector<Point>> points;
};

// Reads and checks a measuring file: positive counts, a bounded number of cells, every point
// with its three numbers, the X of the first row and the Y of the first column strictly
// ascending. False with the reason when the file cannot be opened or fails the check.
bool ParseMesFile(const std::string& path, MesFileData& out, std::string& reason);

// Writes the digitizing grid as a measuring file (CR LF line ends); only with grid data.
void WriteMesFile(const std::string& fileName);
// Reads a measuring file into the digitizing grid and the dialog; not during a run. A file
// that fails the check leaves the grid as it was.
void ReadMesFile(const std::string& fileName);
// Loads a measuring file as the program's height map; not during a run. Only a valid file
// replaces the map; any other leaves no map loaded.
void LoadHeightMap(const std::string& fileName);
