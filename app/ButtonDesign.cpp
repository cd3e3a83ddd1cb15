/*
 * Picture buttons are the default, because the flag starts at 1.
 */
#include "app/ButtonDesign.h"

uint8_t GraphicButtonDesign = 1;
