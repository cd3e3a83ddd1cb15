#pragma once
#include <string>
#include <vector>

// The local files a machine setup load rewrites, held back until the whole profile has been
// read: each target is written to a new file created exclusively beside it, and only Commit
// puts them in place (the ".1st" copy of a target first, then the rename). Whatever is not
// committed is removed, so a failed load changes no local file.
class StagedFiles {
 public:
  StagedFiles() = default;
  ~StagedFiles();
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;

  // Starts a new content for target; a target staged before is replaced. False when the new
  // file cannot be created beside it. logName names it in the protocol ("QUORVEX.QVI");
  // keepFirst: the target's state before the first load is kept as its ".1st" copy.
  bool Stage(const std::string& target, const std::string& logName, const std::string& content,
             bool keepFirst = true);
  bool Empty() const { return files_.empty(); }
  // Puts every staged file in place. A target without its ".1st" copy gets one first; the
  // copy, once made, is never replaced. False when a file could not be put in place (the
  // ones before it stay committed).
  bool Commit();
  // Removes every file not committed.
  void Discard();

 private:
  struct File {
    std::string target, logName, temp;
    bool keepFirst;
  };
  std::vector<File> files_;
};

// Writes text into a file created exclusively at path (an old file there is removed first,
// so a planted link is never followed). False when it cannot be created or written.
bool WriteExclusiveFile(const std::string& path, const std::string& text);
