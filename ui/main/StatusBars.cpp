// The status bar's owner-drawn panel: the emergency-stop display.
#include <QLabel>
#include <QPainter>

#include "app/LanguageTexts.h"
#include "components/Image.h"
#include "core/host/OnlineState.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

bool TQuorvex::StatusBarDrawPanel(QLabel* panel, QPainter& canvas) {
  QWidget* notAus = FNewQuorvex ? FNewQuorvex->ImageNotAus : nullptr;
  if (EmergencyStopActive()) {
    const QRect r = panel->rect();
    canvas.fillRect(r, Qt::red);
    const QString text = QString::fromStdString(GetText(6, 144));
    const QFontMetrics metrics(canvas.font());
    const int x = (r.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = (r.height() - metrics.height()) / 2;
    canvas.drawText(r.left() + x, r.top() + y + metrics.ascent(), text);
    if (notAus) notAus->show();
    return true;
  }
  // The state cleared while the panel was still drawn here: back to the motion text.
  MotionPanelOwnerDrawn = 0;
  panel->setText(QString::fromStdString(GetText(6, AxesMoving ? 29 : 28)));
  if (notAus) notAus->hide();
  return false;
}
