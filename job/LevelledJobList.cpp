#include "job/LevelledJobList.h"

// The refined copy comes with the height-map correction; until then none is built and the
// loader keeps the list as read.
void BuildLevelledList() {}
