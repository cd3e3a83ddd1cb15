#include "ui/aux/FileListWindow.h"

// The window itself comes with the auxiliary windows; until then only its open mark is kept.
QWidget* FileList = nullptr;
uint8_t FileListOpen = 0;

void ShowFileList() { FileListOpen = 1; }
void HideFileList() { FileListOpen = 0; }
