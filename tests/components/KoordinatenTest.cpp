#include "components/Koordinaten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGrid = qRgb(192, 192, 192);
const QRgb kRed = qRgb(255, 0, 0);

int Count(const QImage& img, QRgb colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = std::max(y1, 0); y < std::min(y2, img.height()); ++y)
    for (int x = std::max(x1, 0); x < std::min(x2, img.width()); ++x)
      if ((img.pixel(x, y) | 0xFF000000u) == colour) ++n;
  return n;
}

QRgb At(const TKoordinaten& p, int x, int y) { return p.Picture().pixel(x, y) | 0xFF000000u; }

class Plot : public ::testing::Test {
 protected:
  void SetUp() override {
    QFont f;
    f.setPixelSize(11);
    plot.SetFont(f);
    plot.Paint();  // the first paint takes the metrics and shows nothing
    ASSERT_GT(plot.CharWidth(), 0);
    ASSERT_EQ(plot.MarginY(), 11);
    ASSERT_EQ(plot.MarginX(), 2 * plot.CharWidth());
  }
  TKoordinaten plot;
};
}  // namespace

TEST_F(Plot, MapsPlotCoordinatesOntoThePixelsInsideTheMargins) {
  plot.SetValues(-10, 10, -10, 10, 1, 1);
  const int mx = plot.MarginX(), my = plot.MarginY();
  EXPECT_DOUBLE_EQ(plot.SfX(), (250 - 2 * mx) / 20.0);
  EXPECT_DOUBLE_EQ(plot.SfY(), (250 - 2 * my) / 20.0);
  EXPECT_EQ(plot.PhysX(-10), mx);
  EXPECT_EQ(plot.PhysY(-10), 250 - my);
  EXPECT_EQ(plot.PhysX(10), 250 - mx);
  EXPECT_EQ(plot.PhysY(10), my);
  // Truncation toward zero: 0.7 pixel left of MinX is still its column, 1.2 pixels one further.
  EXPECT_EQ(plot.PhysX(float(-10 - 0.7 / plot.SfX())), mx);
  EXPECT_EQ(plot.PhysX(float(-10 - 1.2 / plot.SfX())), mx - 1);
  EXPECT_EQ(plot.PhysY(float(-10 - 0.7 / plot.SfY())), 250 - my);
  EXPECT_EQ(plot.PhysY(float(-10 - 1.2 / plot.SfY())), 250 - my + 1);
  // Back from pixels.
  const TLogPoint p = plot.Log(plot.Phys(TLogPoint{3.5f, -2.25f}));
  EXPECT_NEAR(p.x, 3.5, 1 / plot.SfX());
  EXPECT_NEAR(p.y, -2.25, 1 / plot.SfY());
  EXPECT_DOUBLE_EQ(plot.LogX(mx), -10);
  EXPECT_DOUBLE_EQ(plot.LogY(250 - my), -10);
}

TEST_F(Plot, RangeSettersRefuseEmptyOrInvertedRanges) {
  plot.SetValues(-10, 10, -10, 10, 1, 1);
  plot.SetMinX(10);  // equal to MaxX
  plot.SetMinX(11);
  plot.SetMaxX(-10);
  plot.SetMaxY(-20);
  plot.SetMinY(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(plot.MinX(), -10);
  EXPECT_EQ(plot.MaxX(), 10);
  EXPECT_EQ(plot.MinY(), -10);
  EXPECT_EQ(plot.MaxY(), 10);
  plot.SetValues(0, 5, 3, 3, 1, 1);  // the Y range is empty: nothing changes, X neither
  EXPECT_EQ(plot.MinX(), -10);
  EXPECT_EQ(plot.MinY(), -10);
  const double sf = plot.SfX();
  plot.SetMinX(0);
  EXPECT_EQ(plot.MinX(), 0);
  EXPECT_DOUBLE_EQ(plot.SfX(), 2 * sf);
}

TEST_F(Plot, GridColumnsEveryHalfStepAndNoneOnTheAxis) {
  plot.SetGitterStyle(gsLinie);
  plot.SetKreuzFarbe(QColor(kBlue));
  plot.SetValues(-10, 10, -10, 10, 1, 1);
  const int row = plot.PhysY(6.25f);  // between horizontal grid lines, clear of the labels
  for (double x : {-9.5, -5.0, -3.0, 0.5, 1.0, 7.5, 10.0})
    EXPECT_EQ(At(plot, plot.PhysX(float(x)), row), kGrid) << x;
  for (double x : {-9.25, -4.75, 0.25, 2.75})
    EXPECT_EQ(At(plot, plot.PhysX(float(x)), row), kWhite) << x;
  EXPECT_EQ(At(plot, plot.PhysX(0), row), kBlue);  // the axis, not a grid line

  plot.SetAchsenKreuz(false);
  EXPECT_EQ(At(plot, plot.PhysX(0), row), kGrid);
  EXPECT_EQ(At(plot, plot.PhysX(-1), plot.PhysY(6.25f)), kGrid);
  EXPECT_EQ(Count(plot.Picture(), kBlue, 0, 0, 250, 250), 0);

  plot.SetGitterStyle(gsPunkt);
  EXPECT_EQ(At(plot, plot.PhysX(0.5f), plot.PhysY(1.5f)), kGrid);
  EXPECT_EQ(At(plot, plot.PhysX(0.5f), plot.PhysY(1.75f)), kWhite);
  EXPECT_EQ(At(plot, plot.PhysX(0.25f), plot.PhysY(1.5f)), kWhite);
}

TEST_F(Plot, LabelNearZeroIsShiftedOnXAndLeftOutOnY) {
  plot.SetBounds(0, 0, 600, 600);
  plot.SetGitterStyle(gsLeer);
  plot.SetKreuzFarbe(QColor(kBlue));
  plot.SetValues(-1, 1, -1, 1, 0.1f, 0.1f);
  const QImage& img = plot.Picture();
  const int ax = plot.PhysX(0), ay = plot.PhysY(0);
  const int cw = plot.CharWidth(), ch = plot.CharHeight();
  const int shift = int(2.5 * cw);
  // The X label of the step that only comes close to 0 sits left of its place...
  EXPECT_EQ(Count(img, kBlack, ax - 4, ay + 5, ax + 5, ay + 5 + 2 * ch), 0);
  EXPECT_GT(Count(img, kBlack, ax - shift - 6, ay + 5, ax - shift + 6, ay + 5 + 2 * ch), 0);
  // ...while the label of 0.3 sits centred under its tick.
  const int px3 = plot.PhysX(0.3f);
  EXPECT_GT(Count(img, kBlack, px3 - 3, ay + 5, px3 + 4, ay + 5 + 2 * ch), 0);
  // On Y that label is left out; the label of 0.3 is there.
  EXPECT_EQ(Count(img, kBlack, ax - 40, ay - ch, ax - 6, ay + 4), 0);
  const int py3 = plot.PhysY(0.3f);
  EXPECT_GT(Count(img, kBlack, ax - 40, py3 - ch, ax - 6, py3 + ch), 0);
}

TEST_F(Plot, AxesStayInsideWhenZeroLiesOutsideTheRange) {
  plot.SetGitterStyle(gsLeer);
  plot.SetKreuzFarbe(QColor(kBlue));
  plot.SetValues(5, 15, 5, 15, 1, 1);
  const int ax = 5 * plot.CharWidth();
  const int ay = 250 - plot.MarginY() - 3 * plot.CharHeight();
  const int between = plot.PhysY(13.5f), besides = plot.PhysX(9.5f);  // clear of the ticks
  EXPECT_EQ(At(plot, ax, between), kBlue);
  EXPECT_EQ(At(plot, ax + 1, between), kWhite);
  EXPECT_EQ(At(plot, besides, ay), kBlue);
  EXPECT_EQ(At(plot, besides, ay - 1), kWhite);
}

TEST_F(Plot, LabelFormatFollowsTheSpan) {
  const struct {
    float min, max;
    const char* format;
  } cases[] = {
      {0, 60, "%.0f"},       {-50000, 50000, "%.0f"}, {0, 10, "%.1f"},       {0, 5, "%.1f"},
      {0, 1, "%.2f"},        {0, 0.5f, "%.2f"},       {0, 0.05f, "%.3f"},    {1, 1.005f, "%.4f"},
      {0, 1e-20f, "%.15f"},
  };
  for (const auto& c : cases) {
    plot.SetValues(c.min, c.max, -1, 1, (c.max - c.min) / 10, 1);
    QString format;
    plot.GetFltFormat(format, true);
    EXPECT_EQ(format.toStdString(), c.format) << c.min << ".." << c.max;
    plot.GetFltFormat(format, false);
    EXPECT_EQ(format.toStdString(), "%.1f");  // the Y span is 2
  }
}

// A range of 0.1 or less still gets labels, on both axes.
TEST_F(Plot, SmallSpansGetLabelsWithEnoughDecimals) {
  plot.SetGitterStyle(gsLeer);
  plot.SetKreuzFarbe(QColor(kBlue));
  plot.SetValues(0.01f, 0.05f, 0.01f, 0.05f, 0.01f, 0.01f);
  const QImage& img = plot.Picture();
  // 0 lies below and left of the range: the axes sit at their inner places.
  const int ax = 5 * plot.CharWidth(), ay = 250 - plot.MarginY() - 3 * plot.CharHeight();
  EXPECT_GT(Count(img, kBlack, 0, ay + 4, 250, ay + 4 + 2 * plot.CharHeight()), 0);
  EXPECT_GT(Count(img, kBlack, 0, 0, ax - 6, 250), 0);
}

TEST_F(Plot, StepsThatCannotAdvanceEndTheGridAndLabelLoops) {
  plot.SetGitterStyle(gsPunkt);
  plot.SetKreuzFarbe(QColor(kBlue));
  plot.SetxName(QString());
  plot.SetyName(QString());
  for (float step : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    plot.SetValues(-10, 10, -10, 10, step, step);
    EXPECT_EQ(Count(plot.Picture(), kGrid, 0, 0, 250, 250), 0) << step;   // no grid
    EXPECT_EQ(Count(plot.Picture(), kBlack, 0, 0, 250, 250), 0) << step;  // no labels
    EXPECT_GT(Count(plot.Picture(), kBlue, 0, 0, 250, 250), 400) << step; // the axes
  }
  // A step too small to move a value this large any more ends the walk as well.
  plot.SetValues(1e17f, std::nextafter(1e17f, 2e17f), -10, 10, 1, 1);
  EXPECT_GT(Count(plot.Picture(), kGrid, 0, 0, 250, 250), 0);
}

TEST_F(Plot, WithAutoPaintOffTheMappingChangesButThePictureStays) {
  plot.SetValues(-10, 10, -10, 10, 1, 1);
  const QImage before = plot.Picture().copy();
  plot.SetAutoPaint(false);
  plot.SetValues(0, 100, 0, 100, 10, 10);
  EXPECT_EQ(plot.PhysX(0), plot.MarginX());
  EXPECT_TRUE(plot.Picture() == before);
  plot.SetAutoPaint(true);
  plot.SetGitterStyle(gsLinie);
  EXPECT_FALSE(plot.Picture() == before);
}

TEST(Koordinaten, FirstPaintShowsNothingOfThePictureLaterOnesShowIt) {
  TKoordinaten plot;
  EXPECT_EQ(plot.MarginY(), 0);
  const QImage first = plot.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_FALSE(first == plot.Picture());
  EXPECT_GT(plot.MarginY(), 0) << "the first paint takes the font metrics";
  const QImage second = plot.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(second == plot.Picture());
  plot.SetValues(-10, 10, -10, 10, 1, 1);
  const QImage third = plot.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_FALSE(third == second);
  EXPECT_TRUE(third == plot.Picture());
}

TEST_F(Plot, PrimitivesDrawInPlotCoordinatesInsideTheMargins) {
  plot.SetGitterStyle(gsLeer);
  plot.SetAchsenKreuz(false);
  plot.SetValues(-10, 10, -10, 10, 1, 1);
  plot.SetPen(QPen(QColor(kRed), 1));
  const QImage& img = plot.Picture();
  const int mx = plot.MarginX(), my = plot.MarginY();

  // A line far beyond the range is cut at the margins.
  plot.Line(-1000, -1000, 1000, 1000);
  EXPECT_GT(Count(img, kRed, mx, my, 250 - mx, 250 - my), 100);
  EXPECT_EQ(Count(img, kRed, 0, 0, 250, 250), Count(img, kRed, mx, my, 250 - mx, 250 - my));
  EXPECT_EQ(plot.PenPoint().x, 1000);

  // A line leaves out its end pixel; LineTo continues from the pen point.
  plot.SetPen(QPen(QColor(kBlue), 1));
  plot.MoveTo(-8, -8);
  plot.LineTo(-8, -2);
  EXPECT_EQ(At(plot, plot.PhysX(-8), plot.PhysY(-8)), kBlue);
  EXPECT_EQ(At(plot, plot.PhysX(-8), plot.PhysY(-2) + 1), kBlue);
  EXPECT_EQ(At(plot, plot.PhysX(-8), plot.PhysY(-2)), kWhite);
  EXPECT_EQ(plot.PenPoint().y, -2);

  // A rectangle: outline in the pen, inside in the brush, right and bottom edges excluded.
  plot.SetBrush(QBrush(QColor(0, 255, 0)));
  plot.Rectangle(2, 8, 8, 2);
  EXPECT_EQ(At(plot, plot.PhysX(5), plot.PhysY(5)), qRgb(0, 255, 0));
  EXPECT_EQ(At(plot, plot.PhysX(2), plot.PhysY(8)), kBlue);
  EXPECT_EQ(At(plot, plot.PhysX(8) - 1, plot.PhysY(5)), kBlue);
  EXPECT_EQ(At(plot, plot.PhysX(8), plot.PhysY(5)), kWhite);

  // A quarter arc counter-clockwise from 0° to 90°: upper right only.
  plot.SetPen(QPen(QColor(kBlack), 1));
  plot.Arc(-5, 5, 0, 90, 3);
  const int cx = plot.PhysX(-5), cy = plot.PhysY(5);
  EXPECT_GT(Count(img, kBlack, cx + 2, cy - 40, cx + 40, cy - 2), 5);
  EXPECT_EQ(Count(img, kBlack, cx - 40, cy + 2, cx - 2, cy + 40), 0);
  EXPECT_NEAR(plot.PenPoint().x, -5, 1e-5);
  EXPECT_NEAR(plot.PenPoint().y, 8, 1e-5);
}
