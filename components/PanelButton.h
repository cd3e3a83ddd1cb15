#pragma once
#include <QColor>
#include <QImage>
#include <QString>

#include "components/SpeedButton.h"

enum PANELMODE { pmAutoSize = 0, pmAutoWidth = 1, pmManual = 2 };

// A speed button with a coloured triangular panel in its top-right corner, a caption of up
// to ten lines and an optional glyph. Every writer draws the button at once.
class TPanelButton : public TSpeedButton {
  Q_OBJECT
 public:
  static constexpr int kMaxLines = 10;

  explicit TPanelButton(QWidget* owner = nullptr);

  virtual void SetCaption(const QString& text);
  virtual void SetGlyph(const QImage* bitmap);  // the caller keeps the bitmap
  virtual const QImage* GetGlyph() const { return glyph_; }
  virtual void SetPanelMode(PANELMODE mode);
  virtual void SetPanelHeight(int value);
  virtual void SetPanelWidth(int value);
  virtual void SetHeight(int value);
  virtual int GetHeight() const { return height(); }
  virtual void SetPanelColor(const QColor& colour);

  const QString& Caption() const { return caption_; }
  PANELMODE PanelMode() const { return panelMode_; }
  int PanelHeight() const { return panelHeight_; }
  int PanelWidth() const { return panelWidth_; }
  const QColor& PanelColor() const { return panelColor_; }
  int LineCount() const { return lineCount_; }
  const QString& CaptionLine(int i) const { return captionLines_[i]; }

  // Draws the prepared picture anew and shows it at once.
  void Paint();
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  void Render();
  void DrawGlyph(int left, int top, int width, int height);
  void DrawPanel(int w, int h);

  PANELMODE panelMode_ = pmAutoSize;
  int panelHeight_ = 0;
  int panelWidth_ = 0;
  QColor panelColor_{Qt::red};
  QString caption_;
  QString captionLines_[kMaxLines];
  int lineCount_ = 1;
  const QImage* glyph_ = nullptr;
  QImage picture_;
};
