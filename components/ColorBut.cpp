/*
 * Paints the button by hand from its properties: face fill, bevel lines, focus frame, picture,
 * then the caption in one to three passes. FocusRectangle, ImageRectangle, CaptionTop and
 * TextFlags work out the geometry from the size, bevelSize_ and spacing_, and paintEvent only
 * applies it. state_ holds up, down or disabled; mouse and Space presses push the button down, and
 * the bsMultiState style keeps it down until the next press. The accelerator is a Qt shortcut
 * taken from the caption's mnemonic, and it is grabbed again whenever the caption or the style
 * changes.
 */
#include "components/ColorBut.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionFocusRect>
#include <algorithm>

TColorBut::TColorBut(QWidget* owner) : QWidget(owner) {
  color_ = palette().color(QPalette::Button);
  // The system's own bevel colours until a colour is written or the button is loaded.
  shadowColor_ = palette().color(QPalette::Dark);
  highlightColor_ = palette().color(QPalette::Light);
  resize(75, 25);
  setFocusPolicy(Qt::StrongFocus);
  setEnabled(true);
}

TColorBut::~TColorBut() = default;

// Each channel is raised by 64 and capped at 255, so (200, 100, 30) gives (255, 164, 94).
QColor TColorBut::HighlightOf(const QColor& face) {
  const QColor c = face.toRgb();
  return QColor(std::min(c.red() + 64, 255), std::min(c.green() + 64, 255), std::min(c.blue() + 64, 255));
}

// Each channel is lowered by 64 and floored at 0, so (200, 100, 30) gives (136, 36, 0).
QColor TColorBut::ShadowOf(const QColor& face) {
  const QColor c = face.toRgb();
  return QColor(std::max(c.red() - 64, 0), std::max(c.green() - 64, 0), std::max(c.blue() - 64, 0));
}

void TColorBut::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  UpdateAccelerator();
  update();
}

void TColorBut::SetAlignment(int alignment) {
  // Values outside the nine caption places are ignored.
  if (alignment < alTopLeft || alignment > alBottomRight || alignment == alignment_) return;
  alignment_ = alignment;
  update();
}

void TColorBut::SetBevelStyle(int style) {
  if (style == bevelStyle_) return;
  bevelStyle_ = style;
  update();
}

void TColorBut::SetBevelSize(int size) {
  // A size under 1 is stored as 1.
  if (size <= 0) size = 1;
  if (size == bevelSize_) return;
  bevelSize_ = size;
  update();
}

void TColorBut::SetColor(const QColor& color) {
  color_ = color;
  highlightColor_ = HighlightOf(color);
  shadowColor_ = ShadowOf(color);
  update();
}

void TColorBut::SetFontStyle(int style) {
  if (style == fontStyle_) return;
  fontStyle_ = style;
  update();
}

void TColorBut::SetPicture(const QPixmap& picture) {
  if (&picture != &picture_) picture_ = picture;
  update();
}

void TColorBut::SetSpacing(int spacing) {
  // A negative spacing is stored as 0.
  if (spacing < 0) spacing = 0;
  if (spacing == spacing_) return;
  spacing_ = spacing;
  update();
}

void TColorBut::SetStyle(int style) {
  if (style == style_) return;
  style_ = style;
  UpdateAccelerator();
  update();
}

void TColorBut::SetValue(bool value) {
  if (!(style_ & bsMultiState)) return;
  state_ = value ? bsDown : bsUp;
  update();
}

void TColorBut::Loaded() {
  state_ = isEnabled() ? bsUp : bsDisabled;
  highlightColor_ = HighlightOf(color_);
  shadowColor_ = ShadowOf(color_);
  update();
}

void TColorBut::Click() { emit clicked(); }

// This is an exclusive or: up on a lowered bevel looks sunken, down on a raised one looks sunken,
// and down on a lowered one looks raised.
bool TColorBut::BevelSunken() const { return (state_ == bsDown) != (bevelStyle_ == bbLowered); }

// At 75 × 25 with bevel 2 and spacing 2, the inner box is (2, 2, 73, 23) and the focus box is (3,
// 3, 72, 22).
TColorBut::Box TColorBut::FocusRectangle() const {
  Box r{0, 0, width(), height()};
  if (bevelStyle_ != bbNone) r = {r.left + bevelSize_, r.top + bevelSize_, r.right - bevelSize_, r.bottom - bevelSize_};
  return {r.left + spacing_ - 1, r.top + spacing_ - 1, r.right - spacing_ + 1, r.bottom - spacing_ + 1};
}

TColorBut::Box TColorBut::ImageRectangle() const {
  const int W = width(), H = height(), b = bevelSize_ + spacing_;
  // With bsStretch the picture fills everything inside the bevel and spacing.
  if (style_ & bsStretch) return {b, b, W - b, H - b};
  const int iw = picture_.width(), ih = picture_.height();
  int left, top;
  if (style_ & bsCenter) {
    left = (W - iw) / 2;
    top = (H - ih) / 2;
  } else {
    // Opposite the caption.
    switch (alignment_) {
      // At 75 × 25 with b = 4 and a 16 × 16 picture, a top caption puts the picture at (29, 5, 45,
      // 21).
      case alTopLeft: case alTopCenter: case alTopRight:
        left = (W - iw) / 2;
        top = H - b - ih;
        break;
      case alMiddleLeft:
        left = W - b - iw;
        top = (H - ih) / 2;
        break;
      case alMiddleRight:
        left = b;
        top = (H - ih) / 2;
        break;
      case alBottomLeft: case alBottomCenter: case alBottomRight:
        left = (W - iw) / 2;
        top = b;
        break;
      default:
        left = (W - iw) / 2;
        top = (H - ih) / 2;
        break;
    }
  }
  return {left, top, left + iw, top + ih};
}

// alignment_ / 3 picks the row; the middle row centres on the height less one bevel, so height 25,
// bevel 2 and h 13 give (25 − 2 − 13) / 2 = 5.
int TColorBut::CaptionTop(int h) const {
  const int b = bevelSize_ + spacing_;
  switch (alignment_ / 3) {
    case 0: return b;
    case 1: return (height() - bevelSize_ - h) / 2;
    default: return height() - b - h;
  }
}

std::vector<TColorBut::CaptionPass> TColorBut::CaptionPasses() const {
  const QColor font = palette().color(QPalette::WindowText);
  // Later passes draw over earlier ones; a disabled caption is etched, with the highlight one
  // pixel right and down under the shadow.
  if (!isEnabled()) return {{highlightColor_, 1, 1}, {shadowColor_, 0, 0}};
  switch (fontStyle_) {
    case fnRaised: return {{highlightColor_, -1, -1}, {shadowColor_, 1, 1}, {font, 0, 0}};
    case fnLowered: return {{highlightColor_, 1, 1}, {shadowColor_, -1, -1}, {font, 0, 0}};
    default: return {{font, 0, 0}};
  }
}

// alignment_ % 3 picks the column; the text is always top-aligned because CaptionTop already
// places a rectangle exactly h high.
int TColorBut::TextFlags() const {
  int flags = (style_ & bsMultiLine) ? Qt::TextWordWrap : Qt::TextSingleLine;
  if (style_ & bsSpeedKey) flags |= Qt::TextShowMnemonic;
  switch (alignment_ % 3) {
    case 0: flags |= Qt::AlignLeft; break;
    case 1: flags |= Qt::AlignHCenter; break;
    default: flags |= Qt::AlignRight; break;
  }
  return flags | Qt::AlignTop;
}

QString TColorBut::DisplayCaption() const {
  QString text = caption_;
  // Both "\r\n" and a lone "\r" become "\n", so either kind of line break wraps.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Without speed keys an ampersand is a plain character; Qt would drop it otherwise.
  if (!(style_ & bsSpeedKey)) text.replace(QLatin1Char('&'), QLatin1String("&&"));
  return text;
}

void TColorBut::paintEvent(QPaintEvent*) {
  // The state follows the enabled flag at paint time, so a re-enabled button shows up.
  if (!isEnabled()) state_ = bsDisabled;
  else if (state_ == bsDisabled) state_ = bsUp;
  if (!picture_.isNull() && (style_ & bsAutoSize)) {
    const QSize want(picture_.width() + 2 * bevelSize_, picture_.height() + 2 * bevelSize_);
    // The resize leads to a resize event and another paint at the new size.
    if (size() != want) resize(want);
  }
  const int W = width(), H = height(), b = bevelSize_ + spacing_;
  QPainter p(this);
  p.setFont(font());
  p.fillRect(0, 0, W, H, color_);

  if (bevelStyle_ != bbNone) {
    const QColor top = BevelSunken() ? shadowColor_ : highlightColor_;
    const QColor bottom = BevelSunken() ? highlightColor_ : shadowColor_;
    // The bevel is drawn as nested one-pixel frames; a sunken bevel swaps the top-left and
    // bottom-right colours.
    for (int i = 0; i < bevelSize_; ++i) {
      const int l = i, t = i, r = W - 1 - i, btm = H - 1 - i;
      p.setPen(top);
      p.drawLine(l, t, r, t);
      p.drawLine(l, t, l, btm);
      p.setPen(bottom);
      p.drawLine(r, t, r, btm);
      p.drawLine(l, btm, r, btm);
    }
  }
  if (focused_ && (style_ & bsShowFocus) && isEnabled()) {
    const Box f = FocusRectangle();
    QPen pen(palette().color(QPalette::WindowText));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // One is subtracted because a one-pixel outline covers one pixel beyond the given width and
    // height.
    p.drawRect(f.left, f.top, f.right - f.left - 1, f.bottom - f.top - 1);
  }
  if (!picture_.isNull()) {
    const Box d = ImageRectangle();
    p.drawPixmap(QRect(d.left, d.top, d.right - d.left, d.bottom - d.top), picture_);
  } else {
    p.fillRect(bevelSize_, bevelSize_, W - 2 * bevelSize_, H - 2 * bevelSize_, color_);
  }
  if (!caption_.isEmpty()) {
    const QString text = DisplayCaption();
    const int flags = TextFlags();
    const QRect t(b, b, std::max(0, W - 2 * b), std::max(0, H - 2 * b));
    // The wrapped caption is measured first so that CaptionTop can place it vertically.
    const int h = p.boundingRect(t, flags, text).height();
    const int y = CaptionTop(h);
    for (const CaptionPass& pass : CaptionPasses()) {
      p.setPen(pass.color);
      p.drawText(QRect(b + pass.dx, y + pass.dy, std::max(0, W - 2 * b), h), flags, text);
    }
  }
}

void TColorBut::Press() {
  // A two-state button that is down goes up; every other press goes down.
  state_ = ((style_ & bsMultiState) && state_ == bsDown) ? bsUp : bsDown;
  update();
}

void TColorBut::mousePressEvent(QMouseEvent* event) {
  emit mouseDown(event->button());
  if (event->button() == Qt::LeftButton) leftPressed_ = true;
  if (isEnabled()) Press();
}

void TColorBut::mouseReleaseEvent(QMouseEvent* event) {
  emit mouseUp(event->button());
  // A plain button pops up on any release, while a two-state button keeps its state.
  if (isEnabled() && !(style_ & bsMultiState)) {
    state_ = bsUp;
    update();
  }
  // A click needs a left press on this button and a release inside it; leftPressed_ rejects
  // releases from drags that started elsewhere.
  const bool click = event->button() == Qt::LeftButton && leftPressed_ && rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) leftPressed_ = false;
  if (click && isEnabled()) Click();
}

void TColorBut::keyPressEvent(QKeyEvent* event) {
  QWidget::keyPressEvent(event);
  // Auto-repeat is ignored, so holding Space does not toggle a two-state button over and over.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && isEnabled()) Press();
}

void TColorBut::keyReleaseEvent(QKeyEvent* event) {
  QWidget::keyReleaseEvent(event);
  if (event->isAutoRepeat() || !isEnabled()) return;
  if (event->key() == Qt::Key_Space) {
    if (!(style_ & bsMultiState)) {
      state_ = bsUp;
      update();
    }
    Click();
  } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (style_ & bsMultiState) {
      state_ = bsDown;
      update();
    }
    Click();
  }
}

void TColorBut::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  focused_ = true;
  update();
}

void TColorBut::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  focused_ = false;
  update();
}

void TColorBut::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) {
    state_ = isEnabled() ? bsUp : bsDisabled;
    update();
  } else if (event->type() == QEvent::FontChange) {
    update();
  }
}

void TColorBut::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
}

bool TColorBut::event(QEvent* event) {
  if (event->type() == QEvent::Shortcut) {
    auto* se = static_cast<QShortcutEvent*>(event);
    // Only the shortcut this button grabbed clicks it, and only while it is enabled; any other
    // shortcut passes to QWidget.
    if (se->shortcutId() == shortcutId_ && isEnabled()) {
      Click();
      return true;
    }
  }
  return QWidget::event(event);
}

void TColorBut::UpdateAccelerator() {
  // The old shortcut is released first, so a caption with no mnemonic, or a style without
  // bsSpeedKey, leaves no shortcut at all.
  if (shortcutId_) releaseShortcut(shortcutId_);
  shortcutId_ = 0;
  if (!(style_ & bsSpeedKey)) return;
  const QKeySequence key = QKeySequence::mnemonic(caption_);
  if (!key.isEmpty()) shortcutId_ = grabShortcut(key);
}
