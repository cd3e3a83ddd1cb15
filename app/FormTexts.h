#pragma once

class QObject;
class QWidget;

// Applies the current language's texts to a form and to its components by their "Tag"
// property (section × 10000 + id; 0: no language text). Labels, check boxes, radio
// buttons, tab pages, menu actions and group boxes take the text as stored; push buttons,
// tool buttons and colour buttons show a backslash-r as a line break. Only these exact
// classes take texts: a subclass sets its own.
void LoadTexte(QWidget* form);

// With "-hint" only: gives the form's captioned controls and menu actions their
// (section, id) as tooltip, "( 1,203 )".
void ShowTextIdHints(QWidget* form);
void SetTextIdHint(QObject* component);

// The "Tag" property of a component, 0 when it has none.
int ComponentTag(const QObject* component);
