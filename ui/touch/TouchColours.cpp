/*
 * Sets a colour button's face and text colour, the text kept in the palette's WindowText role,
 * which FontColour reads back.
 */
#include "ui/touch/TouchColours.h"

#include "components/ColorBut.h"

void SetButtonColours(TColorBut* button, const QColor& face, const QColor& font) {
  QPalette pal = button->palette();
  pal.setColor(QPalette::WindowText, font);
  button->setPalette(pal);
  button->SetColor(face);
}

QColor FontColour(const TColorBut* button) { return button->palette().color(QPalette::WindowText); }
