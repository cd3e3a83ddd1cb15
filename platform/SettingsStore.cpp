/*
 * Keeps registry-style settings as a folder tree: a backslash-separated key becomes nested folders
 * under the store root, and each value is a small file whose text starts with a type prefix. Every
 * read goes through ReadRaw, which refuses files or a root not owned by the effective user or
 * writable by others, caps the size and strips one line end. Writes create the key's folders first
 * and add a line end; the typed functions only add or check the prefix.
 */
#include "platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/TextFile.h"

namespace store {
namespace {

// Rejects any name that could step outside its folder or split into several path parts.
bool ValidComponent(const std::string& part) {
  return !part.empty() && part != "." && part != ".." && part.find('/') == std::string::npos &&
         part.find('\0') == std::string::npos;
}

std::string ValuePath(const std::string& key, const std::string& name) {
  const std::string folder = KeyFolder(key);
  if (folder.empty() || !ValidComponent(name)) return {};
  return folder + "/" + name;
}

bool MakeFolders(const std::string& path) {
  // Starting at 1 skips the leading '/' of an absolute path; each prefix ending before a '/', and
  // then the whole path, is created in turn.
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos == path.size() || path[pos] == '/') {
      const std::string part = path.substr(0, pos);
      if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st {};
  // EEXIST also covers a file of that name, so the final stat checks that the path is a folder.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The store carries values between programs of one user: a value file that someone else
// owns or could have written, or one under a root folder others can write, is not trusted.
bool TrustedOwner(const struct stat& st, bool folder) {
  if (st.st_uid != ::geteuid()) return false;
  // Folders may be group-writable but value files may not; both must belong to the effective user.
  return folder ? (st.st_mode & S_IWOTH) == 0 : (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool TrustedRoot() {
  struct stat st {};
  return ::stat(Root().c_str(), &st) == 0 && S_ISDIR(st.st_mode) && TrustedOwner(st, true);
}

// The content of a value file without one trailing line end, as `echo` would leave it.
std::optional<std::string> ReadRaw(const std::string& key, const std::string& name) {
  const std::string path = ValuePath(key, name);
  if (path.empty() || !TrustedRoot()) return std::nullopt;
  // O_NOFOLLOW refuses a symbolic link as the value file itself.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::string data;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && TrustedOwner(st, false);
  // A value is a short text; a huge file is not one.
  constexpr off_t kMaxValueBytes = 1 << 20;
  ok = ok && st.st_size <= kMaxValueBytes;
  char buffer[4096];
  while (ok) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    data.append(buffer, static_cast<size_t>(n));
    // The size is checked again while reading, since the file can grow after fstat.
    ok = data.size() <= static_cast<size_t>(kMaxValueBytes);
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  if (!data.empty() && data.back() == '\n') data.pop_back();
  // Together these remove one trailing "\r\n", "\n" or "\r"; "x\n\n" keeps one line end.
  if (!data.empty() && data.back() == '\r') data.pop_back();
  return data;
}

bool WriteRaw(const std::string& key, const std::string& name, const std::string& content) {
  const std::string path = ValuePath(key, name);
  if (path.empty() || !CreateKey(key)) return false;
  // This line end is the one ReadRaw strips.
  return WriteFileAtomic(path, content + "\n", 0600);
}

}  // namespace

std::string Root() {
  if (const char* r = std::getenv("QUORVEX_REGISTRY"); r && *r) return r;
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return std::string(x) + "/quorvex/registry";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.config/quorvex/registry";
}

std::string KeyFolder(const std::string& key) {
  std::string folder = Root();
  size_t start = 0;
  bool any = false;
  // Splits on backslashes and skips empty parts, so "\A\\B\" becomes Root()/A/B; a key with no
  // nonempty part, or with a part such as "..", yields an empty string.
  while (start <= key.size()) {
    size_t end = key.find('\\', start);
    if (end == std::string::npos) end = key.size();
    const std::string part = key.substr(start, end - start);
    if (!part.empty()) {
      if (!ValidComponent(part)) return {};
      folder += "/" + part;
      any = true;
    }
    start = end + 1;
  }
  return any ? folder : std::string{};
}

bool KeyExists(const std::string& key) {
  const std::string folder = KeyFolder(key);
  struct stat st {};
  return !folder.empty() && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateKey(const std::string& key) {
  const std::string folder = KeyFolder(key);
  return !folder.empty() && MakeFolders(folder);
}

// Goes through the full read, so a value file that fails the ownership, type or size checks counts
// as missing.
bool ValueExists(const std::string& key, const std::string& name) { return ReadRaw(key, name).has_value(); }

std::optional<int32_t> ReadDword(const std::string& key, const std::string& name) {
  const auto raw = ReadRaw(key, name);
  if (!raw || raw->rfind("dword:", 0) != 0) return std::nullopt;
  const char* first = raw->data() + 6;
  const char* last = raw->data() + raw->size();
  int64_t v = 0;
  const auto [ptr, ec] = std::from_chars(first, last, v);
  // first == last catches "dword:" with no digits; ptr != last rejects trailing text such as
  // "12x".
  if (ec != std::errc() || ptr != last || first == last) return std::nullopt;
  // A registry DWORD is unsigned on disk; both readings of 32 bits are accepted.
  if (v < INT32_MIN || v > static_cast<int64_t>(UINT32_MAX)) return std::nullopt;
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

std::optional<std::string> ReadString(const std::string& key, const std::string& name) {
  const auto raw = ReadRaw(key, name);
  if (!raw || raw->rfind("sz:", 0) != 0) return std::nullopt;
  return raw->substr(3);
}

bool WriteDword(const std::string& key, const std::string& name, int32_t value) {
  return WriteRaw(key, name, "dword:" + std::to_string(value));
}

bool WriteString(const std::string& key, const std::string& name, const std::string& value) {
  return WriteRaw(key, name, "sz:" + value);
}

bool DeleteValue(const std::string& key, const std::string& name) {
  const std::string path = ValuePath(key, name);
  return !path.empty() && std::remove(path.c_str()) == 0;
}

}  // namespace store
