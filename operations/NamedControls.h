#pragma once
class QObject;

// Controls of the main windows and the parameters dialog reached by their object name, for
// the connection check that switches them by what the controller has. A window that does not
// exist, or a control it does not hold, is left alone; actions and widgets both count.
QObject* NamedControl(QObject* form, const char* name);
void SetControlEnabled(QObject* form, const char* name, bool on);
void SetControlShown(QObject* form, const char* name, bool on);
void SetControlChecked(QObject* form, const char* name, bool on);
bool ControlChecked(QObject* form, const char* name);
void RaiseControl(QObject* form, const char* name);
