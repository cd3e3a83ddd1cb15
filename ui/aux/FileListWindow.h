#pragma once
#include <cstdint>

class QWidget;

// The NC file list window: shown with the loaded job's line count, hidden with its geometry
// kept.
void ShowFileList();
void HideFileList();
extern QWidget* FileList;
// The window was opened.
extern uint8_t FileListOpen;
