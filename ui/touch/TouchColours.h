#pragma once
#include <QColor>

class TColorBut;

// The touch window's button colours: selected (TColor 0x774100, so red 0, green 0x41, blue
// 0x77) with white text, not selected silver with black text, and the menu button's grey
// while a job runs.
inline const QColor ActiveTabColour(0x00, 0x41, 0x77);
inline const QColor kSilverButton(0xC0, 0xC0, 0xC0);
inline const QColor kGreyButton(0x80, 0x80, 0x80);

void SetButtonColours(TColorBut* button, const QColor& face, const QColor& font);
inline void SetSelected(TColorBut* button) { SetButtonColours(button, ActiveTabColour, Qt::white); }
inline void SetNotSelected(TColorBut* button) { SetButtonColours(button, kSilverButton, Qt::black); }
QColor FontColour(const TColorBut* button);
