#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <vector>

// The push button with a free face colour: a bevel derived from that colour, an optional
// picture, nine caption places, an embossed caption style and an optional two-state mode.
// Every setting is a property whose writer repaints only when the value changes.
class TColorBut : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
  Q_PROPERTY(int BevelStyle READ BevelStyle WRITE SetBevelStyle)
  Q_PROPERTY(int BevelSize READ BevelSize WRITE SetBevelSize)
  Q_PROPERTY(QColor Color READ Color WRITE SetColor)
  Q_PROPERTY(int FontStyle READ FontStyle WRITE SetFontStyle)
  Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
  Q_PROPERTY(int Style READ Style WRITE SetStyle)
  Q_PROPERTY(bool Value READ Value WRITE SetValue)

 public:
  enum TAlignment {
    alTopLeft, alTopCenter, alTopRight,
    alMiddleLeft, alMiddleCenter, alMiddleRight,
    alBottomLeft, alBottomCenter, alBottomRight
  };
  enum TButtonBevel { bbLowered, bbNone, bbRaised };
  // TButtonStyle is a set of these bits.
  enum TButtonStyles {
    bsAutoSize = 1 << 0,
    bsCenter = 1 << 1,
    bsStretch = 1 << 2,
    bsShowFocus = 1 << 3,
    bsSpeedKey = 1 << 4,
    bsMultiState = 1 << 5,
    bsMultiLine = 1 << 6,
  };
  enum TFontStyle { fnNormal, fnRaised, fnLowered };
  enum TButtonState { bsUp, bsDown, bsDisabled };

  // A rectangle as the drawing uses it: right and bottom lie just outside.
  struct Box {
    int left, top, right, bottom;
    bool operator==(const Box&) const = default;
  };
  // One drawing of the caption: its colour and shift.
  struct CaptionPass {
    QColor color;
    int dx, dy;
  };

  explicit TColorBut(QWidget* owner = nullptr);
  ~TColorBut() override;

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  int Alignment() const { return alignment_; }
  void SetAlignment(int alignment);
  int BevelStyle() const { return bevelStyle_; }
  void SetBevelStyle(int style);
  int BevelSize() const { return bevelSize_; }
  void SetBevelSize(int size);
  QColor Color() const { return color_; }
  // Always repaints, and derives the bevel colours from the new face colour.
  void SetColor(const QColor& color);
  int FontStyle() const { return fontStyle_; }
  void SetFontStyle(int style);
  const QPixmap& Picture() const { return picture_; }
  void SetPicture(const QPixmap& picture);
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);
  int Style() const { return style_; }
  void SetStyle(int style);
  bool Value() const { return state_ == bsDown; }
  // Only a two-state button takes it.
  void SetValue(bool value);

  QColor ShadowColor() const { return shadowColor_; }
  QColor HighlightColor() const { return highlightColor_; }
  TButtonState State() const { return state_; }
  bool Focused() const { return focused_; }

  // After a window has set the button up from its description: state by Enabled, bevel
  // colours from Color.
  void Loaded();

  // Geometry of one painting, for the current size and settings.
  Box FocusRectangle() const;
  Box ImageRectangle() const;
  // Top edge of a caption h pixels high.
  int CaptionTop(int h) const;
  std::vector<CaptionPass> CaptionPasses() const;
  bool BevelSunken() const;

  // Fires OnClick.
  void Click();

  // The bevel colours derived from a face colour.
  static QColor HighlightOf(const QColor& face);
  static QColor ShadowOf(const QColor& face);

 signals:
  void clicked();
  void mouseDown(Qt::MouseButton button);
  void mouseUp(Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Press();
  void UpdateAccelerator();
  int TextFlags() const;
  QString DisplayCaption() const;

  int alignment_ = alMiddleCenter;
  int bevelStyle_ = bbRaised;
  int bevelSize_ = 2;
  QColor color_;
  QColor shadowColor_;
  QColor highlightColor_;
  QPixmap picture_;
  int spacing_ = 2;
  int style_ = bsCenter | bsShowFocus | bsSpeedKey | bsMultiLine;
  int fontStyle_ = fnNormal;
  bool focused_ = false;
  TButtonState state_ = bsUp;
  QString caption_;
  int shortcutId_ = 0;
  bool leftPressed_ = false;
};
