#pragma once

// Every error of the control core goes through CoreError: for the errors that mean the
// machine must not go on (14, 32..39, 56) it first switches the outputs off by SIGEA, then
// writes the German text to the core log and answers the host "*%03d\r". Returns 1.
int CoreError(int number);

// The German text of an error number; "" for numbers without a text.
const char* CoreErrorText(int number);
