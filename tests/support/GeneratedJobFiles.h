#pragma once
// Job files of the formats that come without public samples, generated for the detection
// tests, the mutated-input tests and the reader benchmarks. Header-only, no test framework.
#include <cstdint>
#include <string>

namespace qvtest {

class JobNumbers {
 public:
  explicit JobNumbers(uint32_t seed) : seed_(seed) {}
  int32_t Next(int32_t range) {
    seed_ = seed_ * 1103515245u + 12345u;
    return static_cast<int32_t>((seed_ >> 8) % static_cast<uint32_t>(range));
  }

 private:
  uint32_t seed_;
};

// MultiCAM with three coordinates (ZZ1): pen-up moves, pen-down runs of three-coordinate
// pairs, depth and lift changes, feed rates, now and then a circle.
inline std::string GenerateMultiCam3D(int32_t points, uint32_t seed, bool threeCoordinates = true) {
  JobNumbers n(seed);
  std::string s = threeCoordinates ? "IN;ZZ1;SP1;ZU5000;ZD-1000;SF20,5;" : "IN;SP1;ZU5000;ZD-1000;SF20,5;";
  const std::string z = threeCoordinates ? "," : "";
  int32_t written = 0;
  while (written < points) {
    s += "PU;PA" + std::to_string(n.Next(400000)) + "," + std::to_string(n.Next(300000));
    if (threeCoordinates) s += "," + std::to_string(-n.Next(2000));
    s += ";PD;PA";
    const int32_t run = written % 5 == 0 ? 2 : 40;
    for (int32_t k = 0; k < run; ++k) {
      s += (k ? "," : "") + std::to_string(n.Next(400000)) + "," + std::to_string(n.Next(300000));
      if (threeCoordinates) s += "," + std::to_string(-n.Next(2000));
    }
    s += ";";
    written += run + 1;
    if (written % 600 < 41) s += "ZD-" + std::to_string(500 + n.Next(3000)) + ";SF" + std::to_string(5 + n.Next(40)) + ";";
    if (written % 900 < 41) s += "ZU" + std::to_string(3000 + n.Next(5000)) + ";CI" + std::to_string(500 + n.Next(20000)) + ";";
  }
  return s + "PU;SP0;";
}

// MultiCAM with two coordinates: levels by ZD and ZU only.
inline std::string GenerateMultiCam2D(int32_t points, uint32_t seed) { return GenerateMultiCam3D(points, seed, false); }

// ISEL NCP: speeds, rapid and feed moves, relative arcs, tool changes and a drilling block.
inline std::string GenerateNcp(int32_t lines, uint32_t seed, bool decimal = false) {
  JobNumbers n(seed);
  // Micrometres as the file writes them: whole, or millimetres with three decimals.
  auto text = [decimal](int32_t v) {
    if (!decimal) return std::to_string(v);
    const std::string frac = std::to_string(1000 + v % 1000).substr(1);
    return std::to_string(v / 1000) + "." + frac;
  };
  auto value = [&](int32_t range) { return text(n.Next(range)); };
  std::string s = "IMF_PBL_V1.0\n;generated\nVEL 20000\nFASTVEL 50000\nGETTOOL 1\nSPINDLE CW RPM 18000\n";
  int32_t number = 10;
  auto line = [&](const std::string& text) { s += "N" + std::to_string(number++) + " " + text + "\n"; };
  for (int32_t k = 0; k < lines; ++k) {
    switch (k % 20) {
      case 0: line("FASTABS X" + value(400000) + " Y" + value(300000) + " Z" + text(5000)); break;
      case 1: line("VEL " + std::to_string(5000 + n.Next(30000))); break;
      case 5: line("CWREL X" + text(2000) + " Y0 I" + text(1000) + " J0"); break;
      case 11: line("CCWREL X" + value(4000) + " Y0 I" + text(2000) + " J" + text(500)); break;
      case 17:
        if (k % 400 == 17) {
          line("GETTOOL " + std::to_string(1 + n.Next(4)));
          line("DRILLDEF D2000 T200 S5000 V1000 P0");
          for (int32_t h = 0; h < 5; ++h) line("DRILL X" + value(400000) + " Y" + value(300000));
          break;
        }
        [[fallthrough]];
      default: line("MOVEABS X" + value(400000) + " Y" + value(300000) + " Z-" + value(2000)); break;
    }
  }
  s += "SPINDLE OFF\nPROGEND\n";
  return s;
}

}  // namespace qvtest
