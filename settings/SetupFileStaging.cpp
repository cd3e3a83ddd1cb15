/*
 * Stages replacement contents in uniquely named temporary files beside their targets, puts them in
 * place by rename on Commit, and removes leftover temporaries on Discard or destruction. Stage
 * writes and syncs each temporary at once. Commit first renames a keepFirst target to its ".1st"
 * copy when no such copy exists, then renames the temporary over the target. WriteExclusiveFile is
 * a separate one-shot writer that refuses to reuse an existing entry at its path.
 */
#include "settings/SetupFileStaging.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "core/host/Protocol.h"
#include "platform/ProgramPaths.h"
#include "platform/TextFile.h"

namespace {

// A new file beside target, its name returned; "" when it cannot be made.
std::string CreateBeside(const std::string& target, const std::string& content) {
  // mkstemp replaces the six X's in place, so it needs a writable NUL-terminated buffer rather
  // than the string's own data.
  std::string tmpl = target + ".XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return {};
  bool ok = WriteAllToDescriptor(fd, content.data(), content.size());
  // Each step runs even after an earlier failure, so the descriptor is always closed. ok gathers
  // all the results.
  ok = ::fchmod(fd, 0644) == 0 && ok;
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(name.data());
    return {};
  }
  return name.data();
}

}  // namespace

StagedFiles::~StagedFiles() { Discard(); }

bool StagedFiles::Stage(const std::string& target, const std::string& logName, const std::string& content,
                        bool keepFirst) {
  const std::string temp = CreateBeside(target, content);
  if (temp.empty()) return false;
  for (File& f : files_)
    if (f.target == target) {
      ::unlink(f.temp.c_str());
      f.temp = temp;
      return true;
    }
  files_.push_back({target, logName, temp, keepFirst});
  return true;
}

bool StagedFiles::Commit() {
  bool ok = true;
  for (File& f : files_) {
    const std::string first = f.target + ".1st";
    // The .1st copy is made only once. An existing copy is never overwritten, and a target that
    // does not yet exist gets none.
    if (f.keepFirst && FileExists(f.target) && !FileExists(first)) {
      if (::rename(f.target.c_str(), first.c_str()) == 0) ProtocolLine(f.logName + " renamed to *.1st");
    }
    if (::rename(f.temp.c_str(), f.target.c_str()) != 0) {
      ProtocolLine("*** " + f.logName + " not replaced");
      ok = false;
      continue;
    }
    // Cleared so the Discard below does not unlink the file now standing at the target. Entries
    // whose rename failed keep their temporary name and are removed there.
    f.temp.clear();
  }
  Discard();
  return ok;
}

void StagedFiles::Discard() {
  for (const File& f : files_)
    if (!f.temp.empty()) ::unlink(f.temp.c_str());
  files_.clear();
}

bool WriteExclusiveFile(const std::string& path, const std::string& text) {
  ::unlink(path.c_str());
  // O_EXCL with O_NOFOLLOW fails if anything reappeared at the path after the unlink, instead of
  // writing through it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAllToDescriptor(fd, text.data(), text.size());
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(path.c_str());
  return ok;
}
