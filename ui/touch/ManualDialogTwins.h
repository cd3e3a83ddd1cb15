#pragma once
#include <Qt>
#include <QPoint>
#include <QString>

class QWidget;

// The touch side panel's way to the manual dialog's twin controls, found by the name the
// two windows share. Each does nothing while the dialog or the twin does not exist.
namespace twins {

QWidget* Twin(const QString& name);
// The press reaches the twin with the mouse button, modifiers and position unchanged, as
// the operator's press on the dialog's button would.
void Press(const QString& name, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint at);
// Clicks the twin button, which runs its handler.
void Click(const QString& name);
// Ticks or unticks the twin box (its handlers run as for a change by code).
void SetChecked(const QString& name, bool checked);
// The twin field shows the text.
void SetText(const QString& name, const QString& text);

}  // namespace twins
