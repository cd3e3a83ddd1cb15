#pragma once
#include <QString>
#include <functional>

class QComboBox;

// A step typed on a keypad field becomes a raster box's text (its first comma a point); the
// box's change and exit handlers then run, so that the exit reads it as a free step, and the
// box takes the focus.
void EnterKeypadRasterStep(QComboBox* box, QString text, const std::function<void()>& change,
                           const std::function<void()>& exit);
