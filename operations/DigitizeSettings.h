#pragma once

class TMessForm;

// The digitizing dialog's values between runs, in the registry (lengths and speed in
// micrometres, options 0 or 1). Missing values, and lengths other than the start height and
// the speed that are not above 0, take their defaults from the parameters.
void LoadDigitizeSettings(TMessForm& form);
void StoreDigitizeSettings(TMessForm& form);
