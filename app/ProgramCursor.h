#pragma once

class QWidget;

// The program's own arrow ("C_Arrow") as the normal cursor over the window; the system-wide
// cursor of the original cannot be set on a Linux desktop, so the window's own is.
void UseProgramArrowCursor(QWidget* window);
