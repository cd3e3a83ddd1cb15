#pragma once
#include <QString>
#include <functional>
#include <vector>

// The "drives" of the program's own file dialogs: the root, the home folder and the mounted
// volumes a user can list. A path's drive is the listed volume whose root holds it most
// closely.
struct DriveVolume {
  QString root;     // absolute, without a trailing '/' except for "/" itself
  bool network = false;  // nfs, cifs/smb, sshfs and the like
};

std::vector<DriveVolume> DriveVolumes();
// Tests give their own volumes (nullptr: the system's).
using DriveVolumeProvider = std::function<std::vector<DriveVolume>()>;
void SetDriveVolumeProvider(DriveVolumeProvider provider);

// The volume of the list that holds the path; the root's when none is closer.
DriveVolume DriveOfPath(const std::vector<DriveVolume>& volumes, const QString& path);
// The folder's entries can be read.
bool FolderListable(const QString& path);
