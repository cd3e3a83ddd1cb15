#include "manual/HandwheelInput.h"

THandwheelInput HandwheelInput;
