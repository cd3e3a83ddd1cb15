#pragma once

// Builds LevelledJobList, the copy of the list as read refined for the height-map Z
// correction (null while it is not built).
void BuildLevelledList();
void FreeLevelledList();
