/*
 * Paints the tool-layer buttons and switches tool layers on and off. The classic window's row
 * comes from its fields, and the touch window's row is looked up by name when that window exists;
 * both rows get the same look. Button k stands for tool ToolGroupOffset + k, and button 0 is the
 * high-tools switch. ToggleToolLayer flips a tool's WA parameter, copies it into LayerShown,
 * repaints and sets the view up again. It redraws the job only when ToolLayerRedraw is set.
 */
#include "preview/ToolLayerButtons.h"

#include <QApplication>
#include <QPalette>
#include <QString>

#include "components/ColorBut.h"
#include "preview/DrawJob.h"
#include "preview/JobView.h"
#include "preview/PreviewFields.h"
#include "job/JobRecords.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
const QColor kGrey(128, 128, 128);

// Windows colour 0x00BBGGRR.
QColor ParamColour(int n) {
  const uint32_t c = uint32_t(ParamTable[P::WF1 + n - 1].value);
  // Red is taken from the low byte: 0x00102030 gives red 0x30, green 0x20 and blue 0x10.
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

struct ButtonRow {
  TColorBut* werk[11];
  TColorBut* emptyMoves;
};

ButtonRow ClassicRow() {
  ButtonRow row{};
  if (!Quorvex) return row;
  // With no main window the row stays all null, and SetToolButtonLook skips null buttons.
  for (int k = 0; k <= 10; ++k) row.werk[k] = Quorvex->werk[k];
  row.emptyMoves = Quorvex->CBLeerWege;
  return row;
}

bool TouchRow(ButtonRow& row) {
  if (!FNewQuorvex) return false;
  row = {};
  for (int k = 0; k <= 10; ++k)
    row.werk[k] = qobject_cast<TColorBut*>(FNewQuorvex->Control(QStringLiteral("werk%1").arg(k)));
  row.emptyMoves = qobject_cast<TColorBut*>(FNewQuorvex->Control(QStringLiteral("CBLeerWege")));
  return true;
}

void PaintRow(const ButtonRow& row, const JobPreviewFields& fields) {
  const QColor face = ButtonFaceColour();
  for (int k = 1; k <= 10; ++k) {
    // With offset 10, button 3 shows tool 13; tool numbers outside 1..30 leave the button as it
    // is.
    const int n = fields.ToolGroupOffset + k;
    if (n < 1 || n > 30) continue;
    // An unused tool is flat and black; a shown tool is lowered in its own colour; a used but
    // hidden tool is raised with its colour as the caption.
    if (!JobToolsUsed[n])
      SetToolButtonLook(row.werk[k], face, Qt::black, TColorBut::bbLowered);
    else if (ParamTable[P::WA1 + n - 1].value)
      SetToolButtonLook(row.werk[k], ParamColour(n), face, TColorBut::bbLowered);
    else
      SetToolButtonLook(row.werk[k], face, ParamColour(n), TColorBut::bbRaised);
  }
  auto toggle = [&](TColorBut* b, bool on) {
    if (on)
      SetToolButtonLook(b, kGrey, Qt::black, TColorBut::bbLowered);
    else
      SetToolButtonLook(b, face, kGrey, TColorBut::bbRaised);
  };
  toggle(row.emptyMoves, fields.ShowEmptyMoves);
  toggle(row.werk[0], fields.ShowHighTools);
}

void ResetRow(const ButtonRow& row) {
  const QColor face = ButtonFaceColour();
  for (TColorBut* b : row.werk) SetToolButtonLook(b, face, Qt::black, TColorBut::bbLowered);
  SetToolButtonLook(row.emptyMoves, face, Qt::black, TColorBut::bbLowered);
}
}  // namespace

QColor ButtonFaceColour() { return QApplication::palette().color(QPalette::Button); }

void SetToolButtonLook(TColorBut* button, const QColor& face, const QColor& font, int bevel) {
  if (!button) return;
  button->SetColor(face);
  QPalette p = button->palette();
  p.setColor(QPalette::WindowText, font);
  button->setPalette(p);
  button->SetBevelStyle(bevel);
}

void UpdateToolLayerButtons() {
  const JobPreviewFields& fields = PreviewFields();
  PaintRow(ClassicRow(), fields);
  ButtonRow touch{};
  if (TouchRow(touch)) PaintRow(touch, fields);
}

void ResetToolLayerButtons() {
  ResetRow(ClassicRow());
  ButtonRow touch{};
  if (TouchRow(touch)) ResetRow(touch);
}

void ToggleToolLayer(int32_t n) {
  JobPreviewFields& fields = PreviewFields();
  // Other numbers skip the switch but still refresh the buttons and the view.
  if (n >= 1 && n <= ToolCount && n <= 30) {
    ParamEntry& wa = ParamTable[P::WA1 + n - 1];
    const int32_t next = wa.value ? 0 : 1;
    // Switching on is logged from 0, and switching off is logged from the current value.
    LogParamChange(unsigned(P::WA1 + n - 1), next ? 0 : wa.value, next);
    wa.value = next;
    fields.LayerShown[n] = uint8_t(next);
    wa.dirty = 1;
  }
  UpdateToolLayerButtons();
  SetupJobView(0);
  // The flag is cleared before the redraw, so each request causes a single redraw.
  if (fields.ToolLayerRedraw) {
    fields.ToolLayerRedraw = 0;
    DrawJob();
  }
}
