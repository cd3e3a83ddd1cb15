#pragma once

// The registry work of the classic main window's creation and close.
void ResetRegistryAtMainWindowCreation();
void WriteRegistryAtMainWindowClose();
