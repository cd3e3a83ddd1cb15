/*
 * Holds the one shared handwheel state and clears its three answer flags.
 */
#include "manual/HandwheelInput.h"

THandwheelInput HandwheelInput;

void ClearHandwheelAnswerFlags() {
  HandwheelInput.HRGOTOREF = 0;
  HandwheelInput.HRSTOPP = 0;
  HandwheelInput.HRSTART = 0;
}
