/*
 * Turns the controller's executed-command count into a percentage text. ShowJobProgress computes
 * it in hundredths of a percent and ShowJobProgressText picks the label that shows it.
 */
#include "run/JobProgress.h"

#include <QLabel>
#include <QString>
#include <cstdio>

#include "core/host/ReceiveState.h"
#include "run/JobRunView.h"
#include "run/dialogs/PlottenPanel.h"
#include "ui/main/Quorvex.h"

void ShowJobProgress(int32_t, int32_t total) {
  int64_t p = 1;
  // CurrentNcLine is read as unsigned. A total of 0 leaves p at 1. For example, 250 of 1000 gives
  // 2500, shown as "25%".
  if (total != 0) p = static_cast<int64_t>(static_cast<double>(static_cast<uint32_t>(CurrentNcLine)) / total * 10000.0);
  // The cap keeps the text below 100 percent until the run ends.
  if (p > 9999) p = 9999;
  char text[32];
  // Totals under 10000 show whole percents. Larger ones show two decimals: 12345 of 20000 gives
  // 6172, shown as "61.72%".
  if (total < 10000)
    std::snprintf(text, sizeof text, "%ld%%     ", static_cast<long>(p / 100));
  else
    std::snprintf(text, sizeof text, "%3.2f%%", static_cast<double>(p) * 0.01);
  ShowJobProgressText(QString::fromLatin1(text));
  // The main window receives the whole percent.
  if (Quorvex) Quorvex->JobProgress = static_cast<int32_t>(p / 100);
}

void ShowJobProgressText(const QString& text) {
  if (!PlottenPanel) return;
  // Without the run panel nothing is shown, even when the left job panel is visible.
  QLabel* label = Quorvex && Quorvex->pLeftJob && Quorvex->pLeftJob->isVisible() ? MainProgressLabel() : PlottenPanel->Label2;
  if (!label) return;
  label->setText(text);
  label->repaint();
}
