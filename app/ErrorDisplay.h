#pragma once
#include <cstdint>

// The one way an error reaches the user: by number, with a detail number (errors 39, 58)
// and a text (errors 7, 8, 64), either of which may be 0 / null. Shows the modal error box in
// program state 18 and returns when it has been closed.
void ShowError(int32_t number, int32_t detail = 0, const char* text = nullptr);

// The registry remote control's close of the open error box: in state 18 the box gets the
// modal result OK and closes at the next message. It does not free the box.
void CloseErrorMessage();
