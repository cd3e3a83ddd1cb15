/*
 * Tests TOpenGl against the recording GL table, so each GL call it makes is checked as a name with
 * numeric arguments. It also tests the pixel-format scoring and search with hand-built format
 * descriptions. The fixture clears the record before each test, and tests that need only some
 * calls clear it again between steps. The context-free test checks that calls without a context
 * still keep the object's own fields.
 */
#include <gtest/gtest.h>

#include <vector>

#include "preview/OpenGl.h"
#include "preview/PixelFormatSearch.h"
#include "tests/preview/GlRecorder.h"

namespace {
using qvtest::CountCalls;
using qvtest::GlCalls;

class OpenGlObject : public testing::Test {
 protected:
  void SetUp() override { GlCalls().clear(); }
  // Each test gets a TOpenGl wired to the recording table.
  TOpenGl gl{&qvtest::RecordingGl()};
};

TEST_F(OpenGlObject, SetOrthoMakesASquareBoxAndTakesZeroBoundsFromTheClippingValues) {
  struct Case {
    double maxX, minX, maxY, minY, zFar, zNear;
    double lower, upper, nearV, farV;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, -1, 1, -1000, 1000},
      {100, 0, 50, 0, 2, -3, -3, 100, -3000, 2000},
      {80, -10, 120, 5, 1, -1, -10, 120, -1000, 1000},
  };
  // The box spans the lowest to the highest of the six inputs on both axes, and near and far are
  // the clipping values times 1000. Row two gives −3..100 with −3000..2000, and all zeros give
  // −1..1 with ±1000.
  for (const Case& c : cases) {
    GlCalls().clear();
    gl.SetOrtho(c.maxX, c.minX, c.maxY, c.minY, c.zFar, c.zNear);
    EXPECT_EQ(gl.Left(), c.lower);
    EXPECT_EQ(gl.Bottom(), c.lower);
    EXPECT_EQ(gl.Right(), c.upper);
    EXPECT_EQ(gl.Top(), c.upper);
    EXPECT_EQ(gl.Near(), c.nearV);
    EXPECT_EQ(gl.Far(), c.farV);
    // SetOrtho records exactly three calls, with the projection matrix mode first and the ortho
    // box last.
    ASSERT_EQ(GlCalls().size(), 3u);
    EXPECT_EQ(GlCalls()[0].name, "MatrixMode");
    EXPECT_EQ(GlCalls()[0].args[0], double(gl::kProjection));
    EXPECT_EQ(GlCalls()[2].args, (std::vector<double>{c.lower, c.upper, c.lower, c.upper, c.nearV, c.farV}));
  }
}

TEST_F(OpenGlObject, ResizeSetsAspectHeightPercentAndViewport) {
  gl.Resize(800, 600);
  // HeightPercent is height over width: 600/800 = 75%, while a panel taller than it is wide gives
  // 0.
  EXPECT_DOUBLE_EQ(gl.Aspect(), 4.0 / 3.0);
  EXPECT_DOUBLE_EQ(gl.HeightPercent(), 75.0);
  EXPECT_EQ(GlCalls().back().name, "Viewport");
  EXPECT_EQ(GlCalls().back().args, (std::vector<double>{0, 0, 800, 600}));
  gl.Resize(600, 800);
  EXPECT_DOUBLE_EQ(gl.HeightPercent(), 0.0);
  // A panel not laid out yet.
  gl.Resize(300, 0);
  // A zero height gives aspect 1.
  EXPECT_DOUBLE_EQ(gl.Aspect(), 1.0);
}

TEST_F(OpenGlObject, EndPrimitiveSetsWidthBackToOneAndTheNextStripUsesTheStoredWidth) {
  gl.SetLineWidth(3);
  gl.BeginLineStrip();
  gl.EndPrimitive();
  gl.BeginLineStrip();
  std::vector<double> widths;
  for (const auto& c : GlCalls())
    if (c.name == "LineWidth") widths.push_back(c.args[0]);
  // The stored width 3 is set for the first strip, EndPrimitive sets 1, and the next strip
  // restores 3.
  EXPECT_EQ(widths, (std::vector<double>{3, 1, 3}));
}

TEST_F(OpenGlObject, ListsAreReservedInOneBlockCompiledOnlyAndDeletedOnlyWhenReserved) {
  gl.DeleteLists();
  // Deleting before any lists are reserved records nothing.
  EXPECT_EQ(CountCalls("DeleteLists"), 0);
  gl.CreateLists();
  gl.BeginList(5);
  gl.EndList();
  gl.CallList(5);
  gl.DeleteLists();
  // The recorder hands out base 1 for the 63 reserved lists, so list 5 is compiled and called as
  // 6, and the whole block 1..63 is deleted.
  EXPECT_EQ(GlCalls()[0].args[0], 63);
  EXPECT_EQ(GlCalls()[1].args, (std::vector<double>{6, double(gl::kCompile)}));
  EXPECT_EQ(GlCalls()[3].args[0], 6);
  EXPECT_EQ(GlCalls()[4].args, (std::vector<double>{1, 63}));
}

TEST_F(OpenGlObject, TicksAndGridLinesAreCounted) {
  gl.SetOrtho(150, 0, 150, 0, 1, -1);
  GlCalls().clear();
  gl.DrawAxisTicks(0, 0, 1, 1, 1.0);
  // With a 0..150 box, the ticks record 396 primitives and the grid records 400.
  EXPECT_EQ(CountCalls("Begin"), 396);
  GlCalls().clear();
  gl.DrawGrid(0, 0, 1, 1);
  EXPECT_EQ(CountCalls("Begin"), 400);
  // Stippling and the width go back when the grid is done.
  EXPECT_EQ(GlCalls().back().name, "LineWidth");
  EXPECT_EQ(GlCalls().back().args[0], 1);
  EXPECT_EQ(GlCalls()[GlCalls().size() - 2].name, "Disable");
}

TEST_F(OpenGlObject, CrossLinesDrawTheZLineOnlyWhenAsked) {
  gl.DrawCrossLines(1, 2, 3, false);
  EXPECT_EQ(CountCalls("Begin"), 4);
  GlCalls().clear();
  gl.DrawCrossLines(1, 2, 3, true);
  EXPECT_EQ(CountCalls("Begin"), 6);
}

TEST(OpenGlObjectWithoutContext, DoesNothingAndKeepsItsOwnFields) {
  TOpenGl gl;  // the driver's table, but no panel and so no context
  gl.CreateContext(nullptr, false);
  gl.CreateLists();
  gl.BeginLineStrip();
  gl.Vertex(1, 2, 3);
  gl.Resize(800, 600);
  EXPECT_FALSE(gl.Usable());
  // Without a context no lists are reserved, yet Resize still updates the aspect to 4/3.
  EXPECT_EQ(gl.ListBase(), 0u);
  EXPECT_DOUBLE_EQ(gl.Aspect(), 4.0 / 3.0);
}

// Builds a format that supports OpenGL, draws to a window and is RGBA; depth, double buffering,
// genericity and colour bits vary.
PixelFormatDescription Format(int depth, bool doubleBuffer, bool generic, int colour = 32) {
  PixelFormatDescription f;
  f.ColorBits = colour;
  f.DepthBits = depth;
  f.SupportsOpenGl = f.DrawToWindow = f.Rgba = true;
  f.DoubleBuffer = doubleBuffer;
  f.Generic = generic;
  return f;
}

TEST(PixelFormatSearch, Scores) {
  struct Case {
    PixelFormatDescription f;
    bool preferGeneric;
    int score;
    bool genericDeep;
  } cases[] = {
      {Format(16, true, false), false, 2 + 112 + 1024, false},
      {Format(24, true, false), false, 2 + 104 + 1024, false},
      {Format(32, false, false), false, 1 + 96 + 1024, false},
      {Format(24, true, false, 24), false, 0, false},  // not 32 colour bits
      {Format(8, true, false), false, 0, false},       // too shallow
      {Format(16, true, true), false, 0, true},
      {Format(16, false, true), false, 0, false},
      {Format(16, true, false), true, 0, false},
  };
  // Scores add 2 for double buffering (1 otherwise), 128 minus the depth bits, and 1024 for a
  // non-generic format, so a 16-bit double-buffered format gives 2 + 112 + 1024. With the generic
  // preference set, a non-generic format scores 0.
  for (const Case& c : cases) {
    // Starts opposite to the expected value, so the assert shows that ScorePixelFormat wrote it;
    // in these rows only the double-buffered generic format sets it.
    bool deep = !c.genericDeep;
    EXPECT_EQ(ScorePixelFormat(c.f, 32, c.preferGeneric, deep), c.score);
    EXPECT_EQ(deep, c.genericDeep);
  }
}

TEST(PixelFormatSearch, HighestIndexWinsTiesAndShallowerDepthScoresHigher) {
  const std::vector<PixelFormatDescription> equal = {Format(24, true, false), Format(24, true, false),
                                                     Format(24, true, false)};
  // Formats are numbered from 1, and among equal scores the highest index, 3, wins.
  EXPECT_EQ(FindPixelFormat(equal, false, 1), 3);
  const std::vector<PixelFormatDescription> depths = {Format(16, true, false), Format(24, true, false)};
  // Depth 16 outscores depth 24, so the first format wins.
  EXPECT_EQ(FindPixelFormat(depths, false, 2), 1);
  // Nothing scores: the platform's own choice stays; no platform choice at all gives 0.
  const std::vector<PixelFormatDescription> none = {Format(16, true, false, 16)};
  EXPECT_EQ(FindPixelFormat(none, false, 1), 1);
  EXPECT_EQ(FindPixelFormat(depths, false, 0), 0);
}

TEST(PixelFormatSearch, GenericPreferenceTakesTheThirdDeepGenericFormatFromTheTop) {
  std::vector<PixelFormatDescription> formats;
  for (int i = 0; i < 5; ++i) formats.push_back(Format(16, true, true));
  formats.push_back(Format(24, true, false));  // accelerated: scores 0 with the preference
  // Counting down from index 5, the third deep generic format is index 3.
  EXPECT_EQ(FindPixelFormat(formats, true, 6), 3);
  const std::vector<PixelFormatDescription> two = {Format(16, true, true), Format(24, false, true),
                                                   Format(24, true, true)};
  // Only indexes 1 and 3 are double-buffered generic formats; walking down from the top, the last
  // one met is 1.
  EXPECT_EQ(FindPixelFormat(two, true, 2), 1);  // fewer than three: the last one met
}

}  // namespace
