#pragma once
#include <string>

class QWidget;

// Context help: the context file when it exists (links followed), else the manual, else
// question 17 over the owner. Nothing is opened when neither exists.
void OpenHelpOrAsk(const std::string& contextFile, const std::string& manualFile, QWidget* owner);
