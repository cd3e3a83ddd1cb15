#pragma once

// Every file an update replaces is kept in old/ of the installation as <name>.<version> (five digits).
extern int OldFolderReady;  // non-zero once old/ exists or was created
extern int SavedVersion;    // the newest saved program older than the installed one; 0 = none
extern bool SavedVersionFound;

// Keeps old/ ready and moves backups of the older naming scheme (<file>.old beside the file) into it.
void BackupToOld();
// Finds the newest saved version and offers restore and delete for it.
void FindSavedVersions();
// Copies the saved files of SavedVersion over the installation, then searches it again.
void RestoreSavedVersion();
// Deletes every old/*.<SavedVersion>.
void DeleteSavedVersion();
