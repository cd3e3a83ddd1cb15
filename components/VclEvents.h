#pragma once
#include "components/ComponentEvents.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QSlider;
class QWidget;

// The event rules of the original forms, which their handlers rely on, wired onto Qt
// widgets in one place. Each setter replaces the widget's handler of that event; an empty
// handler removes it. Every handler gets the widget as sender.
namespace VclEvents {

// OnClick of a check box: every change of its state, by the user or by code. Of a radio
// button: when it becomes checked. Of a push button: its click.
void OnClick(QAbstractButton* button, TNotifyEvent handler);
// OnClick of any other control (an image): a left-button release over it.
void OnClick(QWidget* control, TNotifyEvent handler);
// OnChange of an edit field: every change of its text, by the user or by code.
void OnChange(QLineEdit* edit, TNotifyEvent handler);
// OnChange of a combo box: only a choice made by the user; an index set by code runs nothing.
void OnChange(QComboBox* box, TNotifyEvent handler);
// OnChange of a track bar: every change of its position.
void OnChange(QSlider* bar, TNotifyEvent handler);
// OnEnter and OnExit: the control gains and loses the input focus.
void OnEnter(QWidget* control, TNotifyEvent handler);
void OnExit(QWidget* control, TNotifyEvent handler);
// OnMouseDown: a left-button press over the control. The press and its release go no
// further, so a button wired this way changes its state only through its handler (in the
// original the modal box such a handler opens swallows the release that would click it).
void OnMouseDown(QWidget* control, TNotifyEvent handler);
// OnMouseUp: a mouse release over the control, after the click that release makes has run.
// A toggle by the keyboard or from code does not run it.
void OnMouseUp(QWidget* control, TNotifyEvent handler);
// OnMouseEnter and OnMouseLeave: the mouse comes over the control and leaves it.
void OnMouseEnter(QWidget* control, TNotifyEvent handler);
void OnMouseLeave(QWidget* control, TNotifyEvent handler);

// Checked := on, as the original sets it: a radio button can be cleared from code too,
// leaving its group with none checked. Runs the OnClick rules above.
void SetChecked(QAbstractButton* button, bool on);

}  // namespace VclEvents
