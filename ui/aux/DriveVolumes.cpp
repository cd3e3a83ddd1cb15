/*
 * Lists the volumes for the program's file dialogs: "/", then the home folder, then each readable
 * mounted volume that is not a kernel or runtime file system. The list can be swapped through a
 * provider. DriveOfPath then finds the listed root that holds a path most closely.
 */
#include "ui/aux/DriveVolumes.h"

#include <QDir>
#include <QStorageInfo>
#include <dirent.h>

namespace {
// Empty unless SetDriveVolumeProvider was given one; empty means the system's list.
DriveVolumeProvider provider;

// Compares the mount's file system type exactly against these names.
bool IsNetworkType(const QByteArray& type) {
  static const char* const kTypes[] = {"nfs", "nfs4", "cifs", "smb", "smbfs", "smb3", "fuse.sshfs", "sshfs",
                                       "9p",  "afs",  "ncpfs", "fuse.smbnetfs", "davfs", "fuse.davfs2"};
  for (const char* t : kTypes)
    if (type == t) return true;
  return false;
}

// Kernel and runtime file systems that hold no user files.
bool IsPseudoType(const QByteArray& type) {
  static const char* const kTypes[] = {"proc",    "sysfs",     "devtmpfs", "devpts",     "cgroup",   "cgroup2",
                                       "securityfs", "debugfs", "tracefs", "configfs",  "fusectl",  "mqueue",
                                       "hugetlbfs", "pstore",  "bpf",      "autofs",     "binfmt_misc", "rpc_pipefs",
                                       "nsfs",    "efivarfs",  "overlay",  "squashfs",   "ramfs",    "tmpfs"};
  for (const char* t : kTypes)
    if (type == t) return true;
  return false;
}

// Strips trailing slashes but keeps a lone "/": "/mnt/usb//" becomes "/mnt/usb".
QString Trimmed(QString root) {
  while (root.size() > 1 && root.endsWith('/')) root.chop(1);
  return root;
}

// "/" comes first and the home folder second unless it is "/". Mounts at those two roots are
// skipped, as are pseudo, invalid and unlistable ones. Only the mounted volumes get a network flag
// from their type.
std::vector<DriveVolume> SystemVolumes() {
  std::vector<DriveVolume> out{{QStringLiteral("/"), false}};
  const QString home = Trimmed(QDir::homePath());
  if (home != QLatin1String("/")) out.push_back({home, false});
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
    const QString root = Trimmed(s.rootPath());
    if (root == QLatin1String("/") || root == home || IsPseudoType(s.fileSystemType())) continue;
    if (!s.isValid() || !FolderListable(root)) continue;
    out.push_back({root, IsNetworkType(s.fileSystemType())});
  }
  return out;
}
}  // namespace

void SetDriveVolumeProvider(DriveVolumeProvider p) { provider = std::move(p); }

std::vector<DriveVolume> DriveVolumes() { return provider ? provider() : SystemVolumes(); }

// Picks the longest root that holds the path, with "/" holding every path. With "/", "/home/u" and
// "/home/u/net", the path "/home/u/net/x/" gives "/home/u/net". An empty list gives "/" without
// the network flag.
DriveVolume DriveOfPath(const std::vector<DriveVolume>& volumes, const QString& path) {
  DriveVolume best{QStringLiteral("/"), false};
  int bestLength = -1;
  const QString p = Trimmed(path);
  for (const DriveVolume& v : volumes) {
    // The added '/' stops "/home/u" from holding "/home/u2".
    const bool holds = v.root == QLatin1String("/") || p == v.root || p.startsWith(v.root + '/');
    if (holds && v.root.size() > bestLength) {
      best = v;
      bestLength = static_cast<int>(v.root.size());
    }
  }
  return best;
}

bool FolderListable(const QString& path) {
  // Listable means opendir succeeds; the handle is closed at once.
  DIR* d = opendir(QFile::encodeName(path).constData());
  if (!d) return false;
  closedir(d);
  return true;
}
