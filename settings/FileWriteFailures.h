#pragma once
#include <string>

// Rewrites of the program's files that failed (a full disk, a folder without write access).
// Each failure is traced at once; the user is asked question 17 once for the whole save, so
// that a full disk brings up one box, not one per file. The old file stays as it was and the
// values stay changed in memory.

// One save: while it lasts, failures are gathered; when the outermost one ends, the question
// is asked if any file failed. Saves within a save join it.
class FileWriteBatch {
 public:
  FileWriteBatch();
  ~FileWriteBatch();
  FileWriteBatch(const FileWriteBatch&) = delete;
  FileWriteBatch& operator=(const FileWriteBatch&) = delete;
};

// Traces "Cannot write " and the name; the question follows at the end of the batch, or at
// once outside any batch.
void ReportFileNotWritten(const std::string& name);
