#pragma once

class TFNewQuorvex;

// Routes the mouse on the graphic panel and the menu window (and on the classic preview
// while it lies in either) and the form's wheel to the window's preview handlers.
void InstallPreviewInput(TFNewQuorvex& window);
