// A window with each of the program's own widgets, saved as a picture (artifacts/widget-gallery.png
// in the test's working folder) so that a person can look at them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>

#include <cmath>

#include "components/AutoLed.h"
#include "components/DKEdit.h"
#include "components/HemisphereButton.h"
#include "components/KeyGrabber.h"
#include "components/Koordinaten.h"
#include "components/LedAb.h"
#include "components/PanelButton.h"
#include "components/SpeedButton.h"

namespace {
// Places a label with UTF-8 text at x, y; the parent owns and deletes it.
void Caption(QWidget* parent, const char* text, int x, int y) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->move(x, y);
}
}  // namespace

// Builds one fixed-size window of the program's widgets, grabs it and saves it as PNG. It then
// reads the file back and samples two pixels to show the widgets were painted.
TEST(WidgetGallery, ShowsEachWidgetAndSavesAPicture) {
  QWidget gallery;
  gallery.setObjectName(QStringLiteral("WidgetGallery"));
  gallery.resize(760, 470);
  QPalette pal = gallery.palette();
  // A filled light grey background gives the picture a known colour wherever no widget draws.
  pal.setColor(QPalette::Window, QColor(240, 240, 240));
  gallery.setPalette(pal);
  gallery.setAutoFillBackground(true);

  Caption(&gallery, "TPanelButton", 10, 6);
  // The tab captions hold non-ASCII letters, so they are decoded with fromUtf8.
  const char* tabs[] = {"Übersicht", "Grafik", "Menü", "Datei"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new TPanelButton(&gallery);
    b->setGeometry(10 + i * 92, 24, 90, 22);
    // Manual panel mode with a 16 by 16 panel; only the second tab's panel is green, the rest are
    // grey.
    b->SetPanelMode(pmManual);
    b->SetPanelHeight(16);
    b->SetPanelWidth(16);
    b->SetPanelColor(i == 1 ? QColor(0, 255, 0) : QColor(192, 192, 192));
    b->SetCaption(QString::fromUtf8(tabs[i]));
  }
  auto* big = new TPanelButton(&gallery);
  big->setGeometry(10, 54, 130, 44);
  // The caption carries a CR LF pair between its two words.
  big->SetCaption(QStringLiteral("Sonder\r\nfunktionen"));
  auto* wide = new TPanelButton(&gallery);
  wide->setGeometry(150, 54, 30, 30);
  wide->SetPanelMode(pmManual);
  // The 40 by 40 panel is larger than this 30 by 30 button.
  wide->SetPanelHeight(40);
  wide->SetPanelWidth(40);
  wide->SetPanelColor(QColor(0, 0, 255));
  auto* key = new TSpeedButton(&gallery);
  key->setGeometry(190, 54, 57, 41);
  key->SetCaption(QStringLiteral("7"));
  Caption(&gallery, "TSpeedButton", 255, 70);

  Caption(&gallery, "TLED_AB", 400, 6);
  // The fifth colour is a TLEDColor made from a plain number rather than one of the named values.
  const TLEDColor colours[] = {srGreen, srRed, srBlue, srYellow, TLEDColor(9)};
  for (int i = 0; i < 6; ++i) {
    auto* led = new TLED_AB(&gallery);
    led->move(400 + i * 22, 28);
    // The sixth lamp gets neither a colour nor a state and shows its defaults.
    if (i < 5) {
      led->SetLedColor(colours[i]);
      led->SetLedState(true);
    }
  }

  Caption(&gallery, "TAutoLed", 560, 6);
  auto* on = new TAutoLed(&gallery);
  on->move(560, 26);
  // on and red turn blinking off before setting their value true; off and blue keep their defaults
  // apart from the colours set.
  on->ChangeBlink(false);
  on->ChangeValue(true);
  auto* off = new TAutoLed(&gallery);
  off->move(586, 26);
  auto* red = new TAutoLed(&gallery);
  red->move(612, 26);
  red->SetTrueColor(QColor(255, 0, 0));
  red->SetFalseColor(QColor(0, 0, 0));
  red->ChangeBlink(false);
  red->ChangeValue(true);
  auto* blue = new TAutoLed(&gallery);
  blue->move(638, 26);
  blue->SetFalseColor(QColor(0, 0, 255));

  Caption(&gallery, "THemisphereButton", 400, 60);
  auto* h1 = new THemisphereButton(&gallery);
  // SetBounds places and sizes each dome button; h2 to h5 set their look first.
  h1->SetBounds(400, 80, 25, 25);
  auto* h2 = new THemisphereButton(&gallery);
  h2->SetFaceColor(QColor(0, 200, 0));
  h2->SetBevelOuter(hbRaised);
  h2->SetBevelInner(hbLowered);
  h2->SetBounds(435, 80, 40, 40);
  auto* h3 = new THemisphereButton(&gallery);
  h3->SetFaceColor(QColor(220, 0, 0));
  h3->SetBorderStyle(THemisphereButton::bsSingle);
  h3->SetBorderColor(QColor(0, 0, 0));
  h3->SetCaption(QStringLiteral("OK"));
  h3->SetBounds(485, 80, 50, 50);
  auto* h4 = new THemisphereButton(&gallery);
  h4->SetFaceColor(QColor(255, 220, 0));
  h4->SetDown(true);
  h4->SetBounds(545, 80, 40, 30);
  auto* h5 = new THemisphereButton(&gallery);
  h5->SetFaceTransparent(true);
  h5->SetBevelOuter(hbRaised);
  h5->SetBevelWidth(4);
  h5->SetBounds(595, 80, 40, 40);

  Caption(&gallery, "TDKEdit", 10, 110);
  auto* real = new TDKEdit(&gallery);
  real->move(10, 128);
  real->SetrInitialWert(-123.45);
  auto* integer = new TDKEdit(&gallery);
  integer->move(100, 128);
  integer->SetTyp(typloVZ);
  integer->SetNachKommaStellen(0);
  integer->SetlInitialWert(4711);

  Caption(&gallery, "TKoordinaten", 10, 166);
  auto* plot = new TKoordinaten(&gallery);
  plot->SetBounds(10, 184, 360, 270);
  // The paint handler draws in the plot's own coordinates, which SetValues sets below after the
  // window is shown.
  plot->OnPaint = [plot](QObject*) {
    plot->SetPen(QPen(QColor(0, 0, 255), 1));
    plot->SetBrush(QBrush(QColor(255, 255, 160)));
    plot->Circle(-4, 4, 3);
    plot->Rectangle(2, 8, 8, 2);
    plot->SetPen(QPen(QColor(255, 0, 0), 1));
    plot->MoveTo(-9, -9);
    // 37 points from -9 to 9 in steps of 0.5; at x = 0 the curve is at -4.
    for (float x = -9; x <= 9; x += 0.5f) plot->LineTo(x, 8 * std::sin(x) / (1 + std::fabs(x)) - 4);
    plot->SetPen(QPen(QColor(0, 128, 0), 2));
    plot->Arc(4, -4, 0, 270, 3);
    plot->TextOutW(-9, -6, QStringLiteral("TextOutW"), TKoordinaten::taLeftJustify);
  };
  auto* small = new TKoordinaten(&gallery);
  small->SetBounds(390, 184, 360, 270);
  // The second plot draws nothing of its own, only its grid in line style, over the ranges set
  // further down.
  small->SetGitterStyle(gsLinie);

  auto* grabber = new TKeyGrabber(&gallery);
  grabber->move(700, 440);

  gallery.show();
  // Events are processed once after show and again after the ranges and focus are set, so the
  // final state is painted before the grab.
  QApplication::processEvents();
  plot->SetValues(-10, 10, -10, 10, 2, 2);
  small->SetValues(0.02f, 0.09f, -1, 1, 0.01f, 0.5f);
  grabber->setFocus();
  QApplication::processEvents();

  const QImage shot = gallery.grab().toImage();
  ASSERT_EQ(shot.size(), QSize(760, 470));
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  const QString path = QDir::current().absoluteFilePath(QStringLiteral("artifacts/widget-gallery.png"));
  ASSERT_TRUE(shot.save(path)) << path.toStdString();
  const QImage back(path);
  EXPECT_EQ(back.size(), shot.size());
  // The widgets are in the picture: the lit dome of the first lamp, the plot's white face.
  EXPECT_EQ(back.pixel(412, 92) | 0xFF000000u, qRgb(202, 202, 202));
  // 350, 204 lies 20 pixels in from the plot's right and top edges.
  EXPECT_EQ(back.pixel(10 + 340, 184 + 20) | 0xFF000000u, qRgb(255, 255, 255));
  // The grabber stays 0 by 0 even though it is moved and focused.
  EXPECT_EQ(grabber->size(), QSize(0, 0));
}
