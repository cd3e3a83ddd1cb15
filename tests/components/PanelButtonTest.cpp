#include "components/PanelButton.h"
#include "components/PixelCanvas.h"

#include <gtest/gtest.h>

#include <QPalette>

#include <string>
#include <vector>

namespace {
const QRgb kLime = qRgb(0, 255, 0);
const QRgb kGray = qRgb(128, 128, 128);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

QRgb At(const TPanelButton& b, int x, int y) { return b.Picture().pixel(x, y) | 0xFF000000u; }
}  // namespace

TEST(PanelButton, CaptionBreaksIntoLinesAtEveryKindOfLineEnd) {
  struct Case {
    const char* caption;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Datei", {"Datei"}},
      {"", {""}},
      {"Sonder\r\nfunktionen", {"Sonder", "funktionen"}},
      {"Sonder\rfunktionen", {"Sonder", "funktionen"}},
      {"Sonder\n\rfunktionen", {"Sonder", "funktionen"}},
      {"Sonder\nfunktionen", {"Sonder", "funktionen"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n", {"a", ""}},
      // Room for ten lines: the tenth takes the rest.
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10 11 12"}},
  };
  TPanelButton b;
  for (const Case& c : cases) {
    b.SetCaption(QString::fromLatin1(c.caption));
    EXPECT_EQ(b.Caption(), QString::fromLatin1(c.caption));
    ASSERT_EQ(b.LineCount(), int(c.lines.size())) << c.caption;
    for (size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_EQ(b.CaptionLine(int(i)).toStdString(), c.lines[i]) << c.caption;
    EXPECT_TRUE(b.text().isEmpty());  // the base button draws no text of its own
  }
}

TEST(PanelButton, PanelSizeFollowsItsMode) {
  TPanelButton b;
  EXPECT_EQ(b.PanelMode(), pmAutoSize);
  EXPECT_EQ(b.PanelHeight(), b.height() / 2);
  EXPECT_EQ(b.PanelWidth(), b.PanelHeight());
  EXPECT_EQ(b.PanelColor(), QColor(Qt::red));

  b.SetHeight(40);
  EXPECT_EQ(b.GetHeight(), 40);
  EXPECT_EQ(b.PanelHeight(), 20);
  EXPECT_EQ(b.PanelWidth(), 20);
  b.SetPanelHeight(12);  // ignored in pmAutoSize
  b.SetPanelWidth(7);
  EXPECT_EQ(b.PanelHeight(), 20);
  EXPECT_EQ(b.PanelWidth(), 20);
  b.SetHeight(35);
  EXPECT_EQ(b.PanelHeight(), 17);

  b.SetPanelMode(pmAutoWidth);
  b.SetPanelHeight(12);
  EXPECT_EQ(b.PanelHeight(), 12);
  EXPECT_EQ(b.PanelWidth(), 12);
  b.SetPanelWidth(5);  // ignored in pmAutoWidth
  EXPECT_EQ(b.PanelWidth(), 12);
  b.SetHeight(60);  // the panel keeps its size outside pmAutoSize
  EXPECT_EQ(b.PanelHeight(), 12);

  b.SetPanelMode(pmManual);
  b.SetPanelHeight(16);
  b.SetPanelWidth(9);
  EXPECT_EQ(b.PanelHeight(), 16);
  EXPECT_EQ(b.PanelWidth(), 9);

  b.SetPanelMode(pmAutoSize);
  EXPECT_EQ(b.PanelHeight(), 30);
  EXPECT_EQ(b.PanelWidth(), 30);
}

// The touch window's menu tab: 22 high, a 16 × 16 panel in the top-right corner.
TEST(PanelButton, TouchTabShowsTheCornerTriangleWithItsEdges) {
  TPanelButton b;
  b.resize(60, 22);
  b.SetPanelMode(pmManual);
  b.SetPanelHeight(16);
  b.SetPanelWidth(16);
  b.SetPanelColor(QColor(kLime));
  // w = 56, h = 18: the triangle (56, 2), (42, 2), (56, 18).
  for (const QPoint p : {QPoint(55, 3), QPoint(50, 5), QPoint(55, 16), QPoint(43, 2)})
    EXPECT_EQ(At(b, p.x(), p.y()), kLime) << p.x() << "," << p.y();
  // Grey edge outside the top and the right side.
  for (const QPoint p : {QPoint(45, 1), QPoint(56, 1), QPoint(57, 10), QPoint(57, 18)})
    EXPECT_EQ(At(b, p.x(), p.y()), kGray) << p.x() << "," << p.y();
  // The black diagonal just inside the hypotenuse, without its end pixel.
  for (const QPoint p : {QPoint(41, 3), QPoint(48, 11), QPoint(54, 18)})
    EXPECT_EQ(At(b, p.x(), p.y()), kBlack) << p.x() << "," << p.y();
  EXPECT_NE(At(b, 55, 19), kBlack);
  // The white line along the top, down the left and along the bottom.
  for (const QPoint p : {QPoint(20, 0), QPoint(40, 0), QPoint(0, 10), QPoint(30, 20), QPoint(57, 20)})
    EXPECT_EQ(At(b, p.x(), p.y()), kWhite) << p.x() << "," << p.y();
  // Left of the diagonal the face of the button.
  EXPECT_EQ(At(b, 30, 10), TSpeedButton::BtnFace());
  EXPECT_EQ(At(b, 45, 12), TSpeedButton::BtnFace());
}

TEST(PanelButton, PanelWiderThanTheButtonTurnsTheDiagonalToTheLeftEdge) {
  TPanelButton b;
  b.resize(20, 22);
  b.SetPanelMode(pmManual);
  b.SetPanelHeight(30);
  b.SetPanelWidth(30);
  b.SetPanelColor(QColor(kLime));
  // w = 16, h = 18: P2 = (2, 16) on the left side, P3 = (6, 18) on the bottom.
  EXPECT_EQ(At(b, 3, 3), kLime);
  EXPECT_EQ(At(b, 3, 15), kLime);
  EXPECT_EQ(At(b, 15, 17), kLime);
  EXPECT_EQ(At(b, 1, 17), kBlack);  // the diagonal starts at the left edge
  EXPECT_EQ(At(b, 3, 18), kBlack);
  EXPECT_EQ(At(b, 1, 8), kGray);    // the grey edge runs down the left side
  EXPECT_EQ(At(b, 2, 19), TSpeedButton::BtnFace());  // below the diagonal
}

TEST(PanelButton, WritingTheSamePanelColourDrawsNothing) {
  TPanelButton b;
  b.resize(60, 22);
  b.SetPanelColor(QColor(kLime));
  const qint64 drawn = b.Picture().cacheKey();
  b.SetPanelColor(QColor(kLime));
  EXPECT_EQ(b.Picture().cacheKey(), drawn);
  b.SetPanelColor(QColor(192, 192, 192));
  EXPECT_NE(b.Picture().cacheKey(), drawn);
  EXPECT_EQ(At(b, 55, 3), qRgb(192, 192, 192));
}

TEST(PanelButton, LinesOfTheCaptionAreCentredOneAboveTheOther) {
  TPanelButton b;
  QPalette pal = b.palette();
  pal.setColor(QPalette::ButtonText, Qt::black);
  b.setPalette(pal);
  QFont f = b.font();
  f.setPixelSize(11);
  b.setFont(f);
  b.resize(120, 50);
  b.SetPanelMode(pmManual);
  b.SetPanelHeight(6);
  b.SetPanelWidth(6);
  b.SetCaption(QStringLiteral("Sonder\r\nfunktionen"));
  ASSERT_EQ(b.LineCount(), 2);

  // Text area: left 2, top 2, 116 × 46; each line th high, the block centred.
  const int th = PixelCanvas::TextHeight(f);
  const int top = 2 + 46 / 2 - (th * 2) / 2;
  int rowsWithInk[2] = {0, 0};
  int minX[2] = {1000, 1000}, maxX[2] = {-1, -1};
  for (int y = 2; y < 48; ++y)
    for (int x = 2; x < 100; ++x) {
      if (At(b, x, y) != kBlack) continue;
      ASSERT_GE(y, top) << "ink above the block";
      ASSERT_LT(y, top + 2 * th) << "ink below the block";
      const int line = (y - top) / th;
      ++rowsWithInk[line];
      minX[line] = std::min(minX[line], x);
      maxX[line] = std::max(maxX[line], x);
    }
  EXPECT_GT(rowsWithInk[0], 0);
  EXPECT_GT(rowsWithInk[1], 0);
  // The longer second line reaches further out on both sides, both around the middle (60).
  EXPECT_LT(minX[1], minX[0]);
  EXPECT_GT(maxX[1], maxX[0]);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR((minX[i] + maxX[i]) / 2.0, 60, 3) << i;
}
