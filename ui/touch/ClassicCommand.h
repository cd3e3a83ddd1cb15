#pragma once

class QAction;
class TImage;

// The classic window's commands as the touch window reaches them. A menu command runs as
// its menu item runs it, and only once a handler is bound to that item; a toolbar command
// runs with the toolbar picture itself as sender, so that it acts as for its toolbar button.
// False when the command is not there to run.
bool RunClassicCommand(QAction* item);
void RunClassicPicture(TImage* picture);
