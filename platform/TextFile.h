#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Writes all bytes to an open descriptor, going on after interruptions; false on an error.
bool WriteAllToDescriptor(int fd, const char* data, size_t size);

// Reads a whole file; false when it does not open.
bool ReadFileBytes(const std::string& path, std::string& out);

// Splits text into lines at CR LF, LF or a lone CR; a final line without an end is kept.
std::vector<std::string> SplitLines(std::string_view text);

// Streams the lines of a file, accepting CR LF, LF and lone CR.
// A line longer than maxLine bytes is cut there and the rest of it is skipped.
class LineReader {
 public:
  explicit LineReader(const std::string& path, size_t maxLine = 1 << 20);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // False at the end of the file.
  bool Next(std::string& line);
  // True when the last line returned was longer than maxLine.
  bool LastLineCut() const { return cut_; }

 private:
  FILE* file_ = nullptr;
  size_t maxLine_;
  bool cut_ = false;
};

// UTF-16LE text with a byte-order mark. A file without a mark is read as UTF-16LE as well;
// a big-endian mark is honoured.
bool ReadUtf16File(const std::string& path, std::u16string& out);
bool WriteUtf16File(const std::string& path, std::u16string_view text);

// Writes a file through a new file beside it that is renamed over the target, so a crash
// leaves the old file or the new one. The temporary file is created exclusively.
bool WriteFileAtomic(const std::string& path, std::string_view data, unsigned mode = 0644);

// Hook for tests: when set, the rename of WriteFileAtomic fails (as a crash before it would).
void SetAtomicRenameFailureForTest(bool fail);
// Hook for tests: a full disk. The writes through WriteAllToDescriptor may put this many bytes
// more on disk; a write beyond them puts what fits and then fails with ENOSPC, as a real disk
// does. A negative count lifts the limit.
void SetDiskSpaceForTest(long long bytes);
