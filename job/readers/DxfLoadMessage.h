#pragma once
#include <string>

// Shows the DXF reader's message after a load in a plain message box.
void ShowDxfLoadMessage(const std::string& text);
