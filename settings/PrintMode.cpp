#include "settings/PrintMode.h"

uint8_t Printing3DActive = 0;
