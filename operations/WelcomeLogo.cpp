#include "operations/WelcomeLogo.h"

std::string WelcomePictureFileName;
uint8_t WelcomeShown = 0;
int32_t WelcomeStartTick = 0;

void EndWelcomeSoon() {
  if (WelcomeShown) WelcomeStartTick -= 5000;
}
