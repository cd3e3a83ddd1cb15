#pragma once
// Small DXF files for the tests, written as group-code and value lines.
#include <initializer_list>
#include <string>

namespace qvtest {

// The lines joined by the line end.
inline std::string DxfLines(std::initializer_list<std::string> lines, const char* end = "\n") {
  std::string out;
  for (const std::string& l : lines) out += l + end;
  return out;
}

// An ENTITIES section around the given groups, and the end marker.
inline std::string DxfEntities(const std::string& groups) {
  return DxfLines({"0", "SECTION", "2", "ENTITIES"}) + groups + DxfLines({"0", "ENDSEC", "0", "EOF"});
}

inline std::string DxfLine(double x1, double y1, double x2, double y2, const std::string& layer = "") {
  std::string s = "0\nLINE\n";
  if (!layer.empty()) s += "8\n" + layer + "\n";
  auto n = [](double v) { return std::to_string(v); };
  return s + "10\n" + n(x1) + "\n20\n" + n(y1) + "\n11\n" + n(x2) + "\n21\n" + n(y2) + "\n";
}

inline std::string DxfCircle(double x, double y, double r) {
  auto n = [](double v) { return std::to_string(v); };
  return "0\nCIRCLE\n10\n" + n(x) + "\n20\n" + n(y) + "\n40\n" + n(r) + "\n";
}

}  // namespace qvtest
