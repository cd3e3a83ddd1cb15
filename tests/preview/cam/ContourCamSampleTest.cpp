#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/UnitArithmetic.h"
#include "preview/cam/ContourCam.h"
#include "settings/RegistryValues.h"
#include "tests/job/JobTestSupport.h"
#include "tests/preview/cam/CamTestSupport.h"
#include "tests/support/ReaderFuzz.h"
#include "tests/support/SampleFiles.h"

namespace {

using qvtest::Seg;

// The cut segments of the loaded job in integer file units, without zero-length ones.
std::vector<Seg> CutSegments() {
  std::vector<Seg> out;
  int32_t x = 0, y = 0;
  for (const JobRecord* r = JobList; r; r = r->Next) {
    const uint32_t type = r->TypeWord & 0xFF;
    if (type != JrMove2D && type != JrMove3D) continue;
    const int32_t px = RoundToInt(r->V1), py = RoundToInt(r->V2);
    if (!(r->TypeWord & kJobPenUpBit) && (px != x || py != y)) out.push_back({x, y, px, py});
    x = px, y = py;
  }
  return out;
}

// True when q lies on the segment s within one file unit: a contour's longest line is split at
// its integer midpoint, which may lie beside the line.
bool OnSegment(const Seg& s, double qx, double qy) {
  const double dx = s[2] - s[0], dy = s[3] - s[1];
  const double len = std::hypot(dx, dy);
  const double along = ((qx - s[0]) * dx + (qy - s[1]) * dy) / len;
  const double across = std::fabs((qy - s[1]) * dx - (qx - s[0]) * dy) / len;
  return across <= 1.0 && along >= -1.0 && along <= len + 1.0;
}

double Length(const Seg& s) { return std::hypot(double(s[2]) - s[0], double(s[3]) - s[1]); }

class ContourCamSample : public qvtest::CamTest {};

// The result, loaded as the own data format, cuts what the source cut: every result segment
// lies on a source segment, and the result segments on each source segment cover it.
TEST_F(ContourCamSample, SamplesRoundTripThroughTheOwnDataFormat) {
  QV_SKIP_WITHOUT_SAMPLES("hpgl");
  QV_SKIP_WITHOUT_SAMPLES("dxf");
  ErrorBoxes boxes;
  struct Sample {
    const char* folder;
    const char* name;
    int32_t format, ma;  // units whose micrometres are whole, so that the way back is exact
  };
  const Sample samples[] = {
      {"hpgl", "gcodeplot_test_inkscape_style.hpgl", 0, 1}, {"hpgl", "chiplotle_foal.hpgl", 0, 1},
      {"hpgl", "sk1_1152.plt", 0, 1},                      {"hpgl", "vk2bea_HP8595E-FM.hpgl", 0, 1},
      {"hpgl", "vk2bea_tektronix.hpgl", 0, 1},             {"hpgl", "ezhpgl_linework.hpgl", 0, 1},
      {"hpgl", "ezhpgl_curves-and-fills.hpgl", 0, 1},      {"dxf", "camotics_logo_r14_splines.dxf", 8, 3},
      {"dxf", "ezdxf_POLI-ALL210_12.DXF", 8, 3},           {"dxf", "ezdxf_issue1106_r12.dxf", 8, 3},
  };
  for (const Sample& sample : samples) {
    const char* name = sample.name;
    SCOPED_TRACE(name);
    FreeAllJobLists();
    Set(P::MA, sample.ma);
    const std::string source = qvtest::SampleFolder(sample.folder) + "/" + name;
    DataFormat = sample.format;
    qvtest::RunJobReader(source, sample.format, 10000000, 60);
    const int32_t step = RoundToInt(1000 / JobUnitsPerMillimetre());
    // The result goes beside a job of that name in the test's folder; the sample stays as it is.
    const std::filesystem::path job = std::filesystem::path(dir_) / name;
    const std::vector<Seg> want = CutSegments();
    ASSERT_GT(want.size(), 10u);
    for (const int key : {P::KMSUCHEN, P::KMNESTING, P::KMLEERWEGE}) Set(key, 1);
    JobFileName = job.string();
    CamCancelled = 0;
    RunContourCam();
    std::string handed;
    ASSERT_TRUE(RegReadValue(RegValueId::NewFile, nullptr, nullptr, &handed));
    EXPECT_EQ(handed, (std::filesystem::path(dir_) / std::filesystem::path(name).replace_extension("OPT")).string());
    FreeAllJobLists();
    Set(P::MA, 3);
    DataFormat = 9;
    qvtest::RunJobReader(handed, 9, 10000000, 60);
    std::vector<Seg> got = CutSegments();
    ASSERT_FALSE(got.empty());
    std::vector<double> covered(want.size(), 0);
    for (Seg& g : got) {
      for (int32_t& v : g) {
        ASSERT_EQ(v % step, 0);
        v /= step;
      }
      bool placed = false;
      for (size_t i = 0; i < want.size(); ++i)
        if (OnSegment(want[i], g[0], g[1]) && OnSegment(want[i], g[2], g[3])) {
          covered[i] += Length(g);
          placed = true;
        }
      EXPECT_TRUE(placed) << g[0] << "," << g[1] << " " << g[2] << "," << g[3];
    }
    for (size_t i = 0; i < want.size(); ++i)
      EXPECT_GE(covered[i] + 2.0, Length(want[i])) << want[i][0] << "," << want[i][1] << " " << want[i][2] << "," << want[i][3];
  }
}

}  // namespace
