#pragma once
#include <QAbstractButton>
#include <QImage>

#include "components/ComponentEvents.h"

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The speed button of the component set: a button that never takes the keyboard focus,
// drawn with a raised frame that sinks while it is down, with a centred caption.
class TSpeedButton : public QAbstractButton {
  Q_OBJECT
 public:
  explicit TSpeedButton(QWidget* owner = nullptr);

  void SetCaption(const QString& text);
  QString Caption() const { return text(); }
  bool Down() const { return isDown(); }
  void SetDown(bool down) { setDown(down); }
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout layout);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n);  // 1..4

  TNotifyEvent OnClick;

  // The system colours the face is drawn in.
  static QRgb BtnFace();
  static QRgb BtnHighlight();
  static QRgb BtnShadow();
  static QRgb DkShadow();

 protected:
  // Face and frame of the button in its current state, covering the whole picture.
  void PaintFace(QImage& picture) const;
  void paintEvent(QPaintEvent*) override;
  QSize sizeHint() const override;

 private:
  TButtonLayout layout_ = blGlyphLeft;
  int numGlyphs_ = 1;
};
