#pragma once
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <cstdint>

#include "components/ComponentEvents.h"
#include "components/PixelCanvas.h"

enum TGitterStyle : int32_t { gsLeer = 0, gsPunkt = 1, gsLinie = 2, gsKreuz = 3 };

struct TLogPoint {
  float x = 0;
  float y = 0;
};

// The 2D plot: a range of plot coordinates (X right, Y up) mapped onto the control with fixed
// margins, drawn into an off-screen picture with a grid, an axis cross, ticks, labels and axis
// captions. Callers draw their own content in plot coordinates with the primitives, which touch
// only the picture; Paint() shows it in one copy.
class TKoordinaten : public QWidget {
  Q_OBJECT
 public:
  // Text alignments of TextOutW.
  static constexpr int taLeftJustify = 0;
  static constexpr int taRightJustify = 1;
  static constexpr int taCenter = 2;

  explicit TKoordinaten(QWidget* owner = nullptr);
  ~TKoordinaten() override;

  // Mapping between plot coordinates and pixels.
  int PhysX(float x) const;
  int PhysY(float y) const;
  double LogX(int px) const;
  double LogY(int py) const;
  TLogPoint Log(const QPoint& p) const;
  QPoint Phys(const TLogPoint& p) const;

  bool AutoPaint() const { return autoPaint_; }
  void SetAutoPaint(bool on) { autoPaint_ = on; }
  bool AchsenKreuz() const { return achsenKreuz_; }
  void SetAchsenKreuz(bool on);
  TGitterStyle GitterStyle() const { return gitterStyle_; }
  void SetGitterStyle(TGitterStyle style);
  const QColor& HintergrundFarbe() const { return hintergrundFarbe_; }
  void SetHintergrundFarbe(const QColor& c);
  const QColor& GitterFarbe() const { return gitterFarbe_; }
  void SetGitterFarbe(const QColor& c);
  const QColor& KreuzFarbe() const { return kreuzFarbe_; }
  void SetKreuzFarbe(const QColor& c);

  float MinX() const { return minX_; }
  float MaxX() const { return maxX_; }
  float MinY() const { return minY_; }
  float MaxY() const { return maxY_; }
  void SetMinX(float v);
  void SetMaxX(float v);
  void SetMinY(float v);
  void SetMaxY(float v);
  float ScalX() const { return scalX_; }
  float ScalY() const { return scalY_; }
  void SetScalX(float v);
  void SetScalY(float v);

  const QBrush& Brush() const { return brush_; }
  void SetBrush(const QBrush& b);
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& f);
  // The colour of the font (labels, captions and TextOutW).
  const QColor& FontColor() const { return fontColor_; }
  void SetFontColor(const QColor& c);
  const QPen& Pen() const { return pen_; }
  void SetPen(const QPen& p);
  // The pen's mode for every primitive: copy, XOR or NOT-XOR.
  PixelCanvas::PenMode PenMode() const { return canvas_.GetPenMode(); }
  void SetPenMode(PixelCanvas::PenMode mode) { canvas_.SetPenMode(mode); }

  const QString& xName() const { return xName_; }
  const QString& yName() const { return yName_; }
  void SetxName(const QString& s);
  void SetyName(const QString& s);

  TNotifyEvent OnPaint;  // after the axes are drawn, before the picture is shown
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  void SetValues(float minX, float maxX, float minY, float maxY, float scalX, float scalY);
  void SetFarben(const QColor& hintergrund, const QColor& gitter, const QColor& kreuz);
  void SetBounds(int left, int top, int width, int height);
  void SetSfX();
  void SetSfY();
  double SfX() const { return sfX_; }
  double SfY() const { return sfY_; }
  int MarginX() const { return marginX_; }
  int MarginY() const { return marginY_; }
  int CharHeight() const { return charHeight_; }
  int CharWidth() const { return charWidth_; }

  // sender: this control for a change of the font, nullptr for the metrics alone.
  void FontChanged(QObject* sender);
  void BrushChanged();
  void PenChanged();
  void RestoreStyle(bool pen, bool brush);

  void Redraw();
  // The first call after construction takes the font metrics and shows nothing; every later
  // call shows the picture.
  void Paint();
  virtual void ZeichneKoordinaten();
  // The label format ("%.2f" and the like) of one axis by its span.
  void GetFltFormat(QString& format, bool xAxis) const;

  // Primitives in plot coordinates; they draw into the picture only.
  void PutPixel(float x, float y);
  void Line(float x1, float y1, float x2, float y2);
  void MoveTo(float x, float y);
  void LineTo(float x, float y);
  void Arc(float cx, float cy, float start, float end, float r);
  void Circle(float cx, float cy, float r);
  void Ellipse(float x1, float y1, float x2, float y2);
  void Rectangle(float x1, float y1, float x2, float y2);
  void TextOutW(float x, float y, const QString& text, int alignment);
  void Polygon(const TLogPoint* points, int count);
  TLogPoint PenPoint() const { return penPoint_; }

  const QImage& Picture() const { return image_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  bool IsVisibleProperty() const;
  void ApplySize(int width, int height);
  void CanvasLine(int x1, int y1, int x2, int y2);
  void CanvasLineTo(int x, int y);
  void CanvasText(int x, int y, const QString& text, int hAlign, int vAlign);
  QString Label(double v, const QString& format) const;

  bool autoPaint_ = false;
  bool achsenKreuz_ = true;
  TGitterStyle gitterStyle_ = gsPunkt;
  QColor hintergrundFarbe_{Qt::white};
  QColor gitterFarbe_{192, 192, 192};
  QColor kreuzFarbe_{Qt::black};
  float minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
  float scalX_ = 0, scalY_ = 0;
  QBrush brush_;
  QFont font_;
  QColor fontColor_{Qt::black};
  QPen pen_;
  QString xName_, yName_;

  double sfX_ = 0, sfY_ = 0;
  int charHeight_ = 0;
  int charWidth_ = 0;
  int marginX_ = 0;
  int marginY_ = 0;
  int tickLength_ = 3;
  TLogPoint penPoint_;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  bool firstPaint_ = true;

  QImage image_;
  PixelCanvas canvas_{&image_};
  QPen canvasPen_;
  QBrush canvasBrush_;
  QFont canvasFont_;
  int canvasTextAlign_ = taLeftJustify;
};
