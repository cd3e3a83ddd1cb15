#pragma once
#include <functional>

// Moves the mouse pointer to a screen position, best effort: some window systems refuse.
// Tests replace the mover to see where the pointer would go.
void SetCursorPos(int x, int y);
using CursorMover = std::function<void(int x, int y)>;
void SetCursorMover(CursorMover mover);  // nullptr: the window system

// Where the pointer is, in screen pixels; tests replace the reader to place it.
void GetCursorPos(int& x, int& y);
using CursorReader = std::function<void(int& x, int& y)>;
void SetCursorReader(CursorReader reader);  // nullptr: the window system
