#pragma once

// The classic heartbeat's hand-over to the touch window: once the start-up check is done and
// the touch interface is chosen, the classic heartbeat timer goes off and the touch window is
// shown maximised, application-modal, without a nested event loop; its 5 ms tick runs the
// heartbeat from then on.
void HandOverToTouchWindow();
// The touch window has closed: the program ends through the classic window's exit.
void TouchWindowClosed();
