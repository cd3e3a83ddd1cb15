#pragma once
#include <QColor>
#include <cstdint>

class TColorBut;

// Paints the tool-layer buttons of both main windows by the tools the job uses and the
// layers drawn.
void UpdateToolLayerButtons();
// Every tool-layer button back to its resting look.
void ResetToolLayerButtons();
// Switches tool layer n (1..ToolCount; other numbers only refresh) and redraws when asked.
void ToggleToolLayer(int32_t n);

// One button's look: face colour, caption colour and bevel (TColorBut's bevel numbers).
void SetToolButtonLook(TColorBut* button, const QColor& face, const QColor& font, int bevel);
// The system's button-face colour.
QColor ButtonFaceColour();
