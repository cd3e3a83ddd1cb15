// A real plot through the 2D-CAM dialog's Start: the result, loaded back as the own data
// format, lies at the tool radius beside the source contours, on the side the settings ask.
#include <QDialog>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/ModalForms.h"
#include "app/UnitArithmetic.h"
#include "components/Image.h"
#include "preview/cam/Konturform.h"
#include "tests/job/JobTestSupport.h"
#include "tests/preview/cam/CamCorrectionSupport.h"
#include "tests/support/ReaderFuzz.h"
#include "tests/support/SampleFiles.h"

namespace {

constexpr double kRadius = 1000;  // micrometres

struct Cut {
  double x1, y1, x2, y2;
  int32_t tool;
};

// The pen-down moves of the loaded job in micrometres, with their tools.
std::vector<Cut> LoadedCuts() {
  std::vector<Cut> out;
  const double scale = 1000 / JobUnitsPerMillimetre();
  double x = 0, y = 0;
  for (const JobRecord* r = JobList; r; r = r->Next) {
    const uint32_t type = r->TypeWord & 0xFF;
    if (type != JrMove2D && type != JrMove3D) continue;
    const double px = r->V1 * scale, py = r->V2 * scale;
    if (!(r->TypeWord & kJobPenUpBit) && (px != x || py != y)) out.push_back({x, y, px, py, r->Tool});
    x = px, y = py;
  }
  return out;
}

double DistanceToCuts(double x, double y, const std::vector<Cut>& cuts) {
  double best = 1e300;
  for (const Cut& c : cuts) best = std::min(best, qvtest::SegmentDistance(x, y, c.x1, c.y1, c.x2, c.y2));
  return best;
}

class ContourCamDialogSample : public qvtest::CamTest {
 protected:
  void SetUp() override {
    CamTest::SetUp();
    ExePath = dir_ + "QUORVEX";
  }
  // The sample loaded, the dialog opened, Start and Ende pressed; the result loaded back.
  std::vector<Cut> RunThroughTheDialog(std::vector<Cut>& source) {
    // The dialog reads the project's CAM settings of an earlier run: the test's own count.
    std::filesystem::remove(dir_ + "ezhpgl_linework.QVO");
    FreeAllJobLists();
    Set(P::MA, 1);
    DataFormat = 0;
    qvtest::RunJobReader(qvtest::SampleFolder("hpgl") + "/ezhpgl_linework.hpgl", 0, 10000000, 60);
    source = LoadedCuts();
    JobFileName = dir_ + "ezhpgl_linework.hpgl";
    SetModalAnswerer([](QDialog* d) {
      auto* form = qobject_cast<TKonturform*>(d);
      if (!form) return 0;
      form->ImageStart->Click();
      form->ImageEndeEnabled->Click();
      return form->result();
    });
    ShowContourCamDialog();
    SetModalAnswerer(nullptr);
    const std::string result = dir_ + "ezhpgl_linework.OPT";
    EXPECT_EQ(qvtest::NewFileValue(), result);
    text = qvtest::ReadFile(result);
    FreeAllJobLists();
    Set(P::MA, 3);
    DataFormat = 9;
    qvtest::RunJobReader(result, 9, 10000000, 60);
    return LoadedCuts();
  }
  // The left edge of the corrected cuts of the tool that lie between lo and hi in x.
  static double MinX(const std::vector<Cut>& cuts, const std::vector<Cut>& source, int32_t tool, double lo, double hi) {
    double m = 1e300;
    for (const Cut& c : cuts)
      if (c.tool == tool && !OnSource(c, source) && std::min(c.x1, c.x2) >= lo && std::max(c.x1, c.x2) <= hi)
        m = std::min({m, c.x1, c.x2});
    return m;
  }
  // Open paths and single lines are written as they are.
  static bool OnSource(const Cut& c, const std::vector<Cut>& source) {
    return DistanceToCuts(c.x1, c.y1, source) < 1 && DistanceToCuts(c.x2, c.y2, source) < 1;
  }
  std::string text;
};

TEST_F(ContourCamDialogSample, CorrectedContoursLieAtTheRadiusOnTheirSide) {
  QV_SKIP_WITHOUT_SAMPLES("hpgl");
  ErrorBoxes boxes;
  for (const int key : {P::KMSUCHEN, P::KMRADIEN}) Set(key, 1);
  for (int n = 0; n < 3; ++n) Set(P::KMRADIUS1 + n, static_cast<int32_t>(kRadius));
  // The left edges: the frame (tool 1) at 0, the house (tool 2) at 20000 and its window at 26250.
  struct Case {
    bool inside, nesting;
    double frame, house, window;
  };
  const Case cases[] = {
      {false, false, -kRadius, 20000 - kRadius, 26250 - kRadius},
      {true, false, kRadius, 20000 + kRadius, 26250 + kRadius},
      // The window lies in the house: a hole, cut on its other side.
      {false, true, -kRadius, 20000 - kRadius, 26250 + kRadius},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.inside) + std::to_string(c.nesting));
    for (int n = 0; n < 3; ++n) Set(P::KMINNEN1 + n, c.inside);
    Set(P::KMNESTING, c.nesting);
    std::vector<Cut> source;
    const std::vector<Cut> result = RunThroughTheDialog(source);
    ASSERT_GT(source.size(), 10u);
    ASSERT_FALSE(result.empty());
    EXPECT_NEAR(MinX(result, source, 1, -5000, 85000), c.frame, 1.0);
    EXPECT_NEAR(MinX(result, source, 2, 15000, 25000), c.house, 1.0);
    EXPECT_NEAR(MinX(result, source, 2, 24000, 34000), c.window, 1.0);
    int sampled = 0;
    for (const Cut& r : result) {
      if (std::hypot(r.x2 - r.x1, r.y2 - r.y1) < 4 * kRadius) continue;
      if (OnSource(r, source)) continue;
      // Away from the corners every point of a cut lies at the radius from the source.
      for (const double t : {0.4, 0.5, 0.6}) {
        const double x = r.x1 + t * (r.x2 - r.x1), y = r.y1 + t * (r.y2 - r.y1);
        EXPECT_NEAR(DistanceToCuts(x, y, source), kRadius, 1.5) << x << "," << y;
        ++sampled;
      }
    }
    EXPECT_GT(sampled, 30);
  }
}

TEST_F(ContourCamDialogSample, TheUncorrectedCopyComesFirstUnderToolPlusHundred) {
  QV_SKIP_WITHOUT_SAMPLES("hpgl");
  ErrorBoxes boxes;
  for (const int key : {P::KMSUCHEN, P::KMRADIEN, P::KMALTKONTUR}) Set(key, 1);
  Set(P::KMRADIUS1, static_cast<int32_t>(kRadius));
  std::vector<Cut> source;
  const std::vector<Cut> result = RunThroughTheDialog(source);
  const size_t copy = text.find("T 101\r\n"), corrected = text.find("T 1\r\n");
  ASSERT_NE(copy, std::string::npos) << text;
  ASSERT_NE(corrected, std::string::npos);
  EXPECT_LT(copy, corrected);
  // The copy is the frame itself, from the middle of its longest side.
  EXPECT_EQ(text.substr(copy, 22), "T 101\r\nM 40000 0\r\nL 80");
}

}  // namespace
