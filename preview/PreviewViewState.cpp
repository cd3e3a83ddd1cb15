/*
 * Holds the view state shared by the preview and the plot, and resets it to its start values.
 */
#include "preview/PreviewViewState.h"

#include "components/Koordinaten.h"
#include "ui/main/Quorvex.h"

int32_t PreviewViewMode = 0;
PreviewTriple JobScale = {1, 1, 1};
PreviewTriple JobViewOrigin = {0, 0, 0};
PreviewBox PreviewViewBox = {0, 0, 0, 0, 0, 0};
double PreviewAspect = 1;
uint8_t DrawJobBusy = 0;

double PlotAspect() {
  const TKoordinaten* plot = Quorvex ? Quorvex->Koordinaten : nullptr;
  if (!plot || plot->height() <= 0) return 1.0;
  // A plot 800 pixels wide and 400 high gives 2.
  return double(plot->width()) / double(plot->height());
}

void ResetPreviewViewState() {
  JobScale = {1, 1, 1};
  JobViewOrigin = {0, 0, 0};
  PreviewViewBox = {0, 0, 0, 0, 0, 0};
  PreviewAspect = 1;
  DrawJobBusy = 0;
}
