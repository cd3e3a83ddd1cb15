// The palette of the tool colour buttons: sixteen colours from one of five sets; a pick
// becomes the pending colour of the row's tool, which the dialog's OK commits.
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "components/ColorBut.h"
#include "components/VclEvents.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/params/PagesDlg.h"

namespace {

// #RRGGBB, grid button C1_1 first and C4_4 last; sets: standard, red, blue, green, yellow.
const uint32_t kColorSets[5][16] = {
    {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x0000FF, 0x008080, 0x00FFFF, 0x000080, 0x008000, 0x800000, 0x808000,
     0x800080, 0xFF00FF, 0x808080, 0xC0C0C0, 0xFFFFFF},
    {0xFF0000, 0xFF4040, 0xEE0000, 0xCD0000, 0xFF1493, 0xFF6EB4, 0xFFB5C5, 0xFF34B3, 0xFF3E96, 0xFF83FA, 0xFF7256,
     0xFF6347, 0xEE00EE, 0xCD00CD, 0xE066FF, 0xBF3EFF},
    {0x1E90FF, 0xC186EE, 0x63B8FF, 0x00BFFF, 0x00A9CD, 0x87CEFF, 0xB0E2FF, 0xC6E2FF, 0xCAE1FF, 0xBFEFFF, 0x00F5FF,
     0x00FFFF, 0x008B8B, 0x97FFFF, 0x96CDCD, 0x97CDCD},
    {0x54FF9F, 0x9AFF9A, 0x7CCD7C, 0x548B54, 0x00FF7F, 0x00CD66, 0x008B45, 0x00FF00, 0x00CD00, 0x7FFF00, 0x66CD00,
     0xC0FF3E, 0x9ACD32, 0x698B22, 0xCAFF70, 0x8B864E},
    {0xFFFF00, 0xEEEE00, 0xFFD700, 0xCDAD00, 0x8B7500, 0xFFC125, 0xCD9B1D, 0x8B6914, 0xFFF68F, 0xEEE685, 0xCDC673,
     0x8B864E, 0xF0E68C, 0xEEE8AA, 0xFAFAD2, 0xEEDD82},
};
// Enumerator order matches the rows of kColorSets.
enum ColorSet { Standard, Red, Blue, Green, Yellow };

// Splits 0xRRGGBB into channels, e.g. 0x1E90FF gives (30, 144, 255).
QColor FromHex(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The colour value B × 65536 + G × 256 + R that the parameters hold.
int32_t ColorValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// A set's picture: four of its colours in a square.
QPixmap SetPicture(int set) {
  // 35 by 35 pixels to match the image labels made by NewImage.
  QPixmap picture(35, 35);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  // The diagonal of the four-by-four set, i.e. the colours of C1_1, C2_2, C3_3 and C4_4.
  const int shown[] = {0, 5, 10, 15};
  // i % 2 picks the column and i / 2 the row of 17-pixel squares, e.g. i = 3 fills (17, 17).
  for (int i = 0; i < 4; ++i) p.fillRect((i % 2) * 17, (i / 2) * 17, 17, 17, FromHex(kColorSets[set][shown[i]]));
  p.setPen(Qt::darkGray);
  p.drawRect(0, 0, 34, 34);
  return picture;
}

// lit draws the hover version: a light blue background with a red cross instead of a grey one.
QPixmap ClosePicture(bool lit) {
  QPixmap picture(35, 35);
  picture.fill(lit ? QColor(0xcf, 0xe3, 0xff) : Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(lit ? QColor(0xc0, 0x20, 0x20) : Qt::darkGray, 4));
  p.drawLine(9, 9, 26, 26);
  p.drawLine(26, 9, 9, 26);
  return picture;
}

// Tags the label with the "VclClass" property "TImage" and fixes it at 35 by 35 at (x, y).
QLabel* NewImage(QWidget* parent, const char* name, const QPixmap& picture, int x, int y) {
  auto* image = new QLabel(parent);
  image->setObjectName(QString::fromLatin1(name));
  image->setProperty("VclClass", QStringLiteral("TImage"));
  image->setScaledContents(true);
  image->setPixmap(picture);
  image->setGeometry(x, y, 35, 35);
  return image;
}

}  // namespace

// Builds the hidden palette on the activation sheet; wfarb1Click shows it.
void TPagesDlg::BuildColorPanel() {
  pColorPanel = new QWidget(Sheet("TSWerkzeugAktivierung"));
  pColorPanel->setObjectName("pColorPanel");
  pColorPanel->setProperty("VclClass", QStringLiteral("TPanel"));
  pColorPanel->setAttribute(Qt::WA_StyledBackground, true);
  pColorPanel->setStyleSheet(QStringLiteral("#pColorPanel { background-color: #ece9d8; border: 1px solid #808080; }"));
  pColorPanel->setGeometry(150, 30, 300, 264);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      // The buttons get no colour here; LoadColorSet gives them one each time the palette opens.
      C[r][c] = new TColorBut(pColorPanel);
      C[r][c]->setObjectName(QStringLiteral("C%1_%2").arg(r + 1).arg(c + 1));
      C[r][c]->setGeometry(8 + c * 54, 46 + r * 54, 50, 50);
      // All sixteen buttons share one handler, which reads the colour from the clicked button.
      VclEvents::OnClick(C[r][c], [this](QObject* sender) { C1_1Click(sender); });
    }
  ImageSelectRed = NewImage(pColorPanel, "ImageSelectRed", SetPicture(Red), 8, 6);
  ImageSelectBlue = NewImage(pColorPanel, "ImageSelectBlue", SetPicture(Blue), 62, 6);
  ImageSelectGreen = NewImage(pColorPanel, "ImageSelectGreen", SetPicture(Green), 116, 6);
  ImageSelectYellow = NewImage(pColorPanel, "ImageSelectYellow", SetPicture(Yellow), 170, 6);
  ImageSelectNorm = NewImage(pColorPanel, "ImageSelectNorm", SetPicture(Standard), 242, 100);
  // Both close images sit at the same spot; the lit one stays hidden until the mouse enters the
  // plain one.
  ImageCloseColorPanel = NewImage(pColorPanel, "ImageCloseColorPanel", ClosePicture(false), 258, 6);
  ImageCloseColorPanelEnabled = NewImage(pColorPanel, "ImageCloseColorPanelEnabled", ClosePicture(true), 258, 6);
  ImageCloseColorPanelEnabled->hide();
  pColorPanel->hide();

  using namespace VclEvents;
  OnClick(ImageSelectNorm, [this](QObject*) { cbNormClick(); });
  OnClick(ImageSelectRed, [this](QObject*) { cbRedClick(); });
  OnClick(ImageSelectBlue, [this](QObject*) { cbBlueClick(); });
  OnClick(ImageSelectGreen, [this](QObject*) { cbGreenClick(); });
  OnClick(ImageSelectYellow, [this](QObject*) { cbYellowClick(); });
  OnClick(ImageCloseColorPanel, [this](QObject*) { ImageCloseColorPanelClick(); });
  OnClick(ImageCloseColorPanelEnabled, [this](QObject*) { ImageCloseColorPanelClick(); });
  OnMouseEnter(ImageCloseColorPanel, [this](QObject*) { ImageCloseColorPanelMouseEnter(); });
  OnMouseLeave(ImageCloseColorPanelEnabled, [this](QObject*) { ImageCloseColorPanelEnabledMouseLeave(); });
  // Each row's colour button opens the palette for its own row.
  for (TColorBut* button : wfarb) OnClick(button, [this](QObject* sender) { wfarb1Click(sender); });
}

// Row-major: index i goes to grid row i / 4 and column i % 4, so kColorSets order runs from C1_1
// to C4_4.
void TPagesDlg::LoadColorSet(int set) {
  for (int i = 0; i < 16; ++i) C[i / 4][i % 4]->SetColor(FromHex(kColorSets[set][i]));
}

// If the sender is not a row button, PaletteRow keeps its earlier value.
void TPagesDlg::wfarb1Click(QObject* sender) {
  for (int k = 1; k <= 10; ++k)
    if (sender == wfarb[k - 1]) PaletteRow = k;
  // Every opening starts from the standard set, whatever set was shown last.
  LoadColorSet(Standard);
  pColorPanel->show();
  pColorPanel->raise();
}

// Only the edit value changes here; the stored value changes when OK commits.
void TPagesDlg::C1_1Click(QObject* sender) {
  auto* button = qobject_cast<TColorBut*>(sender);
  const int k = PaletteRow;
  // Ignores senders that are not colour buttons and rows outside 1 to 10, including a palette
  // never opened from a row.
  if (!button || k < 1 || k > 10) return;
  const QColor c = button->Color();
  // The index is the window's tool, e.g. offset 10 and row 3 give WF1 + 12, which is tool 13. The
  // colour is packed blue-green-red, so pure red (255, 0, 0) is stored as 255.
  ParamTable[P::WF1 + ToolGroupOffset + k - 1].editValue = ColorValue(c);
  wfarb[k - 1]->SetColor(c);
  CheckParam(wfarb[k - 1]);
  pColorPanel->hide();
}

void TPagesDlg::cbNormClick() { LoadColorSet(Standard); }
void TPagesDlg::cbRedClick() { LoadColorSet(Red); }
void TPagesDlg::cbBlueClick() { LoadColorSet(Blue); }
void TPagesDlg::cbGreenClick() { LoadColorSet(Green); }
void TPagesDlg::cbYellowClick() { LoadColorSet(Yellow); }

// Closing without a pick leaves the row's colour untouched.
void TPagesDlg::ImageCloseColorPanelClick() { pColorPanel->hide(); }

// Shows the lit cross over the plain one; its own leave handler undoes this.
void TPagesDlg::ImageCloseColorPanelMouseEnter() {
  ImageCloseColorPanelEnabled->show();
  ImageCloseColorPanelEnabled->raise();
}

// Only the lit image has a leave handler, because it covers the plain one while shown.
void TPagesDlg::ImageCloseColorPanelEnabledMouseLeave() {
  ImageCloseColorPanelEnabled->hide();
  ImageCloseColorPanel->show();
  ImageCloseColorPanel->raise();
}
