#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include "components/ComponentEvents.h"

enum THemisphereBevel { hbNone, hbLowered, hbRaised };

// A round button drawn as a lit dome with up to two shaded bevel rings, an optional outline,
// caption and glyph; mostly used as a signal lamp by switching FaceColor. The pictures
// (unpressed, pressed, mask) are computed pixel by pixel when the look changes; painting only
// lays the ready picture over the background through the mask.
class THemisphereButton : public QWidget {
  Q_OBJECT
 public:
  enum TBorderStyle { bsNone, bsSingle };

  explicit THemisphereButton(QWidget* owner = nullptr);

  bool AllowAllUp() const { return fAllowAllUp; }
  void SetAllowAllUp(bool on);
  double AttenControl() const { return fAttenControl; }
  void SetAttenControl(double v);
  THemisphereBevel BevelInner() const { return fBevelInner; }
  void SetBevelInner(THemisphereBevel b);
  THemisphereBevel BevelOuter() const { return fBevelOuter; }
  void SetBevelOuter(THemisphereBevel b);
  int BevelWidth() const { return fBevelWidth; }
  void SetBevelWidth(int w);
  const QColor& BorderColor() const { return fBorderColor; }
  void SetBorderColor(const QColor& c);
  TBorderStyle BorderStyle() const { return fBorderStyle; }
  void SetBorderStyle(TBorderStyle s);
  const QString& Caption() const { return fCaption; }
  void SetCaption(const QString& s);
  bool Down() const { return fDown; }
  void SetDown(bool down);
  const QColor& FaceColor() const { return fFaceColor; }
  void SetFaceColor(const QColor& c);
  bool FaceShaded() const { return fFaceShaded; }
  void SetFaceShaded(bool on);
  bool FaceTransparent() const { return fFaceTransparent; }
  void SetFaceTransparent(bool on);
  // The font's colour is the palette's window-text colour.
  void SetFont(const QFont& f);
  // nullptr clears the glyph; the button keeps its own copy.
  void SetGlyph(const QImage* bitmap);
  const QImage* Glyph() const { return GlyphValid ? &bmGlyph : nullptr; }
  int GlyphIndex() const { return fGlyphIndex; }
  void SetGlyphIndex(int i);
  bool GlyphMapped() const { return fGlyphMapped; }
  void SetGlyphMapped(bool on);
  bool GlyphShaded() const { return fGlyphShaded; }
  void SetGlyphShaded(bool on);
  bool GlyphTransparent() const { return fGlyphTransparent; }
  void SetGlyphTransparent(bool on);
  int GroupIndex() const { return fGroupIndex; }
  void SetGroupIndex(int g) { fGroupIndex = g; }
  int NumGlyphs() const { return fNumGlyphs; }
  void SetNumGlyphs(int n);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  void SetBounds(int left, int top, int width, int height);

  // The finished pictures.
  const QImage& ImageOut() const { return bmUnpressed; }
  const QImage& ImageIn() const { return bmPressed; }
  const QImage& ImageMask() const { return bmMask; }

  // Whether (x, y) lies on the face inside the bevels.
  bool InFace(int x, int y) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void Rebuild();
  void Press(QMouseEvent* e, bool dbl);
  void DrawFace(QImage& U, QImage& P, const QImage& inner, int n);
  void FacePixel(QImage& U, QImage& P, const QImage& inner, int x, int y, long double A, long double B,
                 long double C);
  QList<THemisphereButton*> GroupMembers() const;

  int faceRed = 128, faceGreen = 128, faceBlue = 128;
  QImage bmUnpressed, bmPressed, bmMask, bmGlyph;
  QImage shownOut_, shownIn_;  // the pictures with the mask as their alpha
  int oldWidth = -1, oldHeight = -1;
  int fBevelWidth = 2;
  int fGroupIndex = 0;
  int fNumGlyphs = 1;
  int fGlyphIndex = 1;
  bool GlyphValid = false;
  bool InMousePress = false;
  bool oldDown = false;
  bool fDown = false;
  bool fAllowAllUp = false;
  bool fFaceShaded = true;
  bool fGlyphShaded = true;
  bool fGlyphMapped = false;
  bool fGlyphTransparent = true;
  bool fFaceTransparent = false;
  QColor fBorderColor{128, 128, 128};
  QColor fFaceColor{128, 128, 128};
  THemisphereBevel fBevelOuter = hbLowered;
  THemisphereBevel fBevelInner = hbNone;
  TBorderStyle fBorderStyle = bsNone;
  double fAttenControl = 1.0;
  QString fCaption;
  // Glyph cell and transparent colour while the face is drawn.
  int cellStart_ = 0, cellW_ = 0, cellH_ = 0;
  QRgb glyphTransparentColour_ = 0;
  QImage* mask_ = nullptr;
};
