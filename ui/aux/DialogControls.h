#pragma once
#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QPushButton;
class QWidget;
class TImage;

// A picture button of the auxiliary dialogs: the plain picture and its highlighted twin at the
// same place. Entering the plain picture shows the twin in front, leaving the twin hides it;
// both run the action. glyph: a QStyle::StandardPixmap.
void MakeDialogPicturePair(TImage*& plain, TImage*& twin, QWidget* parent, const QString& name, int glyph,
                           const QRect& place, std::function<void()> action);

// The hidden OK and Cancel buttons that carry the same actions as the pictures.
void MakeHiddenOkCancel(QPushButton*& ok, QPushButton*& cancel, QWidget* parent, std::function<void()> okAction,
                        std::function<void()> cancelAction);

// Arial at a size in pixels, the dialogs' font.
QFont ArialPixels(int pixels);

// Inside the touch window a dialog has no border and takes the size of its contents: the
// bottom panel's width, down to that panel's lower edge. Returns that size.
QSize FitToBottomPanel(QWidget* form, const QWidget* bottomPanel);
