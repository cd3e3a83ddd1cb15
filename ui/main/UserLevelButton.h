#pragma once

class TQuorvex;

// The user-level button: asks the level in the user-level window, keeps it and shows its name
// on the button. A level the window leaves unchosen (-1) keeps the button's text.
void cbUserLevelClick(TQuorvex& window);
