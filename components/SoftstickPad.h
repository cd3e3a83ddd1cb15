#pragma once
#include <QColor>
#include <QPoint>

class TImage;

// The softstick's pads: a round pad for two axes, and bars for one axis upright or across.
enum class SoftstickPadShape { Round, Upright, Across };

// Draws the silver pad into the image, the cross-hair through its centre drawn inverting and
// the knob of the radius at the centre; returns the centre (the knob's place).
QPoint DrawSoftstickPad(TImage* image, SoftstickPadShape shape, int knobRadius, const QColor& background);
