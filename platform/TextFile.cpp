/*
 * Provides file helpers for writing in full, reading whole files, splitting and streaming lines,
 * UTF-16 files and atomic replacement, plus two test hooks. WriteFileAtomic writes through
 * WriteAllToDescriptor, and WriteUtf16File goes through WriteFileAtomic. Both test hooks act on
 * atomics in this file that every write checks. The disk-space counter limits
 * WriteAllToDescriptor, and the rename flag forces WriteFileAtomic to fail after the temporary
 * file is written and closed.
 */
#include "platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {
// Read on every WriteFileAtomic call, so setting it affects every later atomic write,
// WriteUtf16File included.
std::atomic<bool> failRename{false};
// Bytes the writes may still put on disk; below zero: no limit.
std::atomic<long long> diskSpace{-1};

// Takes up to want bytes of the test's disk space; what is left when it runs out.
size_t TakeDiskSpace(size_t want) {
  // The compare-exchange loop lets concurrent writers share the budget: on a failed exchange, left
  // is reloaded and the take is worked out again. With 3 bytes left and 10 wanted, 3 are taken and
  // the counter drops to 0, so the next call returns 0.
  long long left = diskSpace.load();
  while (left >= 0) {
    const long long take = left < static_cast<long long>(want) ? left : static_cast<long long>(want);
    if (diskSpace.compare_exchange_weak(left, left - take)) return static_cast<size_t>(take);
  }
  // Reached only when the counter is negative, which means there is no limit.
  return want;
}
}  // namespace

bool WriteAllToDescriptor(int fd, const char* data, size_t size) {
  while (size > 0) {
    // Each pass asks only for what is still unwritten; once the test budget is used up, room is 0
    // and the write fails with ENOSPC even though part of the data is already on disk.
    const size_t room = TakeDiskSpace(size);
    if (room == 0) {
      errno = ENOSPC;
      return false;
    }
    const ssize_t n = ::write(fd, data, room);
    if (n < 0) {
      // An interrupted write is retried with the same data and size; it does not count as a
      // failure.
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadFileBytes(const std::string& path, std::string& out) {
  // Binary mode keeps CR bytes, so SplitLines and the UTF-16 reader see the file exactly as
  // stored.
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      lines.emplace_back(text.substr(start, i - start));
      // A CR directly followed by LF ends one line, not two. For example, "a\r\nb\n" gives "a" and
      // "b", while "a\n\nb" gives "a", "" and "b".
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // A trailing line end adds no empty line, and an empty text gives an empty vector.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

LineReader::LineReader(const std::string& path, size_t maxLine) : maxLine_(maxLine) {
  // A failed open leaves file_ null; IsOpen reports it, and Next then returns false at once.
  file_ = std::fopen(path.c_str(), "rb");
}

LineReader::~LineReader() {
  if (file_) std::fclose(file_);
}

bool LineReader::Next(std::string& line) {
  line.clear();
  // The cut flag describes only the line returned by this call.
  cut_ = false;
  if (!file_) return false;
  int c = std::getc(file_);
  // False only when nothing at all is left. A last line without a line end is still returned, with
  // true.
  if (c == EOF) return false;
  while (c != EOF) {
    if (c == '\n') break;
    if (c == '\r') {
      const int n = std::getc(file_);
      // The character after a CR is put back unless it is LF, so a lone CR ends a line without
      // swallowing the first character of the next one.
      if (n != '\n' && n != EOF) std::ungetc(n, file_);
      break;
    }
    // Bytes beyond maxLine_ are still read up to the line end, so the next call starts on the
    // following line.
    if (line.size() < maxLine_)
      line += static_cast<char>(c);
    else
      cut_ = true;
    c = std::getc(file_);
  }
  return true;
}

bool ReadUtf16File(const std::string& path, std::u16string& out) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  out.clear();
  size_t i = 0;
  bool bigEndian = false;
  if (bytes.size() >= 2) {
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    if (b0 == 0xFF && b1 == 0xFE) {
      i = 2;
    } else if (b0 == 0xFE && b1 == 0xFF) {
      i = 2;
      bigEndian = true;
    }
  }
  // At this point i is 0 or 2 and bytes.size() is at least i, so the subtraction cannot wrap.
  out.reserve((bytes.size() - i) / 2);
  // Bytes are taken in pairs; a single byte left at the end is dropped.
  for (; i + 1 < bytes.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    out += static_cast<char16_t>(lo | (hi << 8));
  }
  return true;
}

bool WriteUtf16File(const std::string& path, std::u16string_view text) {
  std::string bytes;
  bytes.reserve(2 + text.size() * 2);
  // Always written as little-endian with the FF FE mark, whatever byte order the text was read in.
  bytes += '\xFF';
  bytes += '\xFE';
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return WriteFileAtomic(path, bytes);
}

bool WriteFileAtomic(const std::string& path, std::string_view data, unsigned mode) {
  std::string tmpl = path + ".XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  // mkstemp creates the file exclusively with mode 0600.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  const std::string tmp(name.data());
  bool ok = WriteAllToDescriptor(fd, data.data(), data.size());
  ok = ok && ::fchmod(fd, mode) == 0;
  ok = ok && ::fsync(fd) == 0;
  // The descriptor is closed even after an earlier failure, and a failed close also makes the
  // write fail.
  ok = (::close(fd) == 0) && ok;
  if (ok && !failRename.load()) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
  else ok = false;
  // After any failure the temporary file is removed, so the target file is left untouched.
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

void SetAtomicRenameFailureForTest(bool fail) { failRename.store(fail); }

// Every negative count is stored as -1, which TakeDiskSpace reads as no limit.
void SetDiskSpaceForTest(long long bytes) { diskSpace.store(bytes < 0 ? -1 : bytes); }
