/*
 * Copies files through POSIX descriptors so that the copy keeps the source's permission bits and
 * access and modification times, and compares two files byte by byte. Copy checks that the source
 * is a regular file, removes any old destination and creates a fresh one, streams the bytes with
 * CopyContent, then sets the mode, syncs and restores the times. CopyFileKeepTime shows a status
 * label and redraws around Copy, and CopyOver builds on it by writing to a temp name and renaming
 * that over the target.
 */
#include "updater/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/TextFile.h"
#include "updater/UpdaterMessages.h"
#include "updater/UpdaterWindow.h"

namespace {
// Reads in 64 KiB blocks until read returns 0 at end of file, which gives true. A read interrupted
// by a signal is retried, and any other read or write failure gives false at once.
bool CopyContent(int in, int out) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    if (!WriteAllToDescriptor(out, buf, static_cast<size_t>(n))) return false;
  }
}

bool Copy(const std::string& source, const std::string& destination) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  // Removing the old name first lets the O_EXCL open below succeed. ENOENT only means there was
  // nothing to remove; any other unlink failure stops the copy before anything is created.
  if (::unlink(destination.c_str()) != 0 && errno != ENOENT) {
    ::close(in);
    return false;
  }
  // The file is created 0600 and gets the source's bits only after its content is written.
  const int out = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = CopyContent(in, out);
  // Each step runs only if the steps before it succeeded. The times are set after the last write
  // and the sync, because writing would move the modification time again.
  ok = ok && ::fchmod(out, st.st_mode & 0777) == 0;
  ok = ok && ::fsync(out) == 0;
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ok = ok && ::futimens(out, times) == 0;
  // Close is called even after a failure, so the descriptor is always released, and a failing
  // close also makes the result false.
  ok = (::close(out) == 0) && ok;
  ::close(in);
  return ok;
}
}  // namespace

bool CopyFileKeepTime(const std::string& source, const std::string& destination) {
  UpdaterWindow.Label8.text = EnglishTexts ? "Copying file..." : "Datei kopieren...";
  // The label is drawn at once, because the copy blocks and no redraw can happen until it returns.
  RedrawNow();
  const bool ok = Copy(source, destination);
  UpdaterWindow.Label8.text.clear();
  RedrawNow();
  return ok;
}

bool CopyOver(const std::string& source, const std::string& target, const std::string& temp) {
  // Rename replaces the target in one step, so a failed copy or rename leaves the target untouched
  // and only the temp file is removed.
  if (CopyFileKeepTime(source, temp) && ::rename(temp.c_str(), target.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

bool SameFileContent(const std::string& a, const std::string& b) {
  FILE* fa = std::fopen(a.c_str(), "rb");
  FILE* fb = std::fopen(b.c_str(), "rb");
  // When either open fails, the loop is skipped and the result is false; only the streams that did
  // open are closed.
  bool same = fa && fb;
  std::vector<char> ba(65536), bb(65536);
  while (same) {
    const size_t na = std::fread(ba.data(), 1, ba.size(), fa);
    const size_t nb = std::fread(bb.data(), 1, bb.size(), fb);
    // Blocks of different length end the comparison. For example, files of 100 and 200 bytes read
    // 100 and 200 in the first pass and differ.
    same = na == nb && !std::ferror(fa) && !std::ferror(fb) && std::memcmp(ba.data(), bb.data(), na) == 0;
    // Both files are at their end once a pass reads zero bytes from each, and the loop then stops
    // with the last result.
    if (na == 0) break;
  }
  if (fa) std::fclose(fa);
  if (fb) std::fclose(fb);
  return same;
}
