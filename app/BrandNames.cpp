/*
 * Maps an OEM mode number to its brand name; unknown modes give "Quorvex".
 */
#include "app/BrandNames.h"

const char* OemBrandName(int32_t oemMode) {
  switch (oemMode) {
    case 2: return "Talvio CNC";
    case 3: return "Kesmar Motion";
    case 4: return "Velkor Control";
    case 5:
    case 8: return "Norvane";
    case 7: return "Ardent CNC";
    case 9: return "Stellix";
    default: return "Quorvex";
  }
}
