#include "job/JobCharReader.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "app/ErrorDisplay.h"
#include "job/JobLoadFlags.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

JobCharReaderState JobCharReader = {nullptr, nullptr, 0};
uint8_t endMarkerSeen = 0;

namespace {
constexpr size_t kLinePiece = 999;
constexpr size_t kBlock = 1 << 16;
constexpr int kMaxIncludeDepth = 10;

}  // namespace

// One open file with its block of normalised bytes.
struct JobCharSource {
  int fd = -1;
  std::string path;
  unsigned char buf[kBlock];
  size_t pos = 0, len = 0;
  size_t column = 0;  // characters of the current line already handed out in pieces
  bool eof = false;
  bool dropLf = false;  // the previous block ended in CR: an LF that opens this one belongs to it

  ~JobCharSource() {
    if (fd >= 0) ::close(fd);
  }

  // Reads more raw bytes behind the unread ones and normalises them.
  void Fill() {
    if (eof) return;
    if (pos > 0) {
      std::memmove(buf, buf + pos, len - pos);
      len -= pos;
      pos = 0;
    }
    while (len < kBlock && !eof) {
      ssize_t n = ::read(fd, buf + len, kBlock - len);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        eof = true;
        break;
      }
      len += Normalise(buf + len, static_cast<size_t>(n));
      if (len > kLinePiece) break;
    }
  }

  size_t Normalise(unsigned char* p, size_t n) {
    const bool clean = !std::memchr(p, '\r', n) && !std::memchr(p, 0, n) && !(dropLf && n > 0 && p[0] == '\n');
    if (clean) {
      dropLf = false;
      return n;
    }
    size_t out = 0;
    for (size_t i = 0; i < n; ++i) {
      unsigned char c = p[i];
      if (dropLf) {
        dropLf = false;
        if (c == '\n') continue;
      }
      if (c == '\r') {
        if (i + 1 < n) {
          if (p[i + 1] == '\n') ++i;
        } else {
          dropLf = true;
        }
        c = '\n';
      } else if (c == 0) {
        c = ' ';
      }
      p[out++] = c;
    }
    return out;
  }

  // The next piece of a line: up to its line end, at most 999 characters. False when the
  // file has nothing more.
  bool NextPiece(const unsigned char*& cur, const unsigned char*& end) {
    if (len - pos < kLinePiece + 1) Fill();
    if (pos >= len) return false;
    const size_t room = kLinePiece - column;
    size_t avail = len - pos;
    if (avail > room) avail = room;
    const void* nl = std::memchr(buf + pos, '\n', avail);
    const size_t take = nl ? static_cast<size_t>(static_cast<const unsigned char*>(nl) - (buf + pos)) + 1 : avail;
    cur = buf + pos;
    end = cur + take;
    pos += take;
    column = nl ? 0 : (column + take) % kLinePiece;
    return true;
  }
};

namespace {
std::vector<std::unique_ptr<JobCharSource>> files;  // [0] the job file, then the includes
bool lastPieceEnded = true;  // the last piece taken ended in a line end (or none was taken)
bool lineEndSupplied = false;
std::string jobFolder;

JobCharSource* Current() { return files.empty() ? nullptr : files.back().get(); }

std::unique_ptr<JobCharSource> OpenSource(const std::string& path, int64_t offset) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (offset > 0 && ::lseek(fd, offset, SEEK_SET) < 0) {
    ::close(fd);
    return nullptr;
  }
  auto s = std::make_unique<JobCharSource>();
  s->fd = fd;
  s->path = path;
  return s;
}

// Takes the next piece from the current file into the shared line piece.
unsigned char TakeRefill(bool& got) {
  JobCharSource* f = Current();
  JobCharReaderState& s = JobCharReader;
  got = f && f->NextPiece(s.Cur, s.End);
  if (!got) {
    s.Cur = s.End = nullptr;
    return 0;
  }
  lineEndSupplied = false;
  lastPieceEnded = s.End[-1] == '\n';
  return *s.Cur++;
}

bool FileEnded() {
  JobCharSource* f = Current();
  return !f || (f->eof && f->pos >= f->len);
}

std::string ResolveInclude(const std::string& name) {
  std::string path = name;
  if (path.empty()) return path;
  if (path[0] != '/') path = jobFolder + path;
  if (::access(path.c_str(), F_OK) == 0) return path;
  // Windows names matched in any case; the readers may have changed it.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  if (DIR* d = ::opendir(folder.c_str())) {
    std::string found;
    while (dirent* e = ::readdir(d)) {
      if (::strcasecmp(e->d_name, leaf.c_str()) == 0) {
        found = folder + "/" + e->d_name;
        break;
      }
    }
    ::closedir(d);
    if (!found.empty()) return found;
  }
  return path;
}
}  // namespace

unsigned char ReadJobCharRefill() {
  bool got = false;
  unsigned char c;
  if (!lastPieceEnded) {
    c = TakeRefill(got);
    if (!got) {
      if (!lineEndSupplied) {
        lineEndSupplied = true;
        return '\n';
      }
      lineEndSupplied = false;
    }
  } else {
    c = TakeRefill(got);
  }
  while (c == 0 && FileEnded()) {
    if (files.size() <= 1) {
      // Stay at the end: the next call comes back here.
      JobCharReader.Cur = JobCharReader.End = reinterpret_cast<const unsigned char*>("");
      lastPieceEnded = true;
      return 0;
    }
    CloseIncludeFile();
    c = TakeRefill(got);
  }
  return c;
}

bool OpenJobFile(const std::string& path, int64_t offset) {
  CloseJobFile();
  auto s = OpenSource(path, offset);
  if (!s) return false;
  const size_t slash = path.rfind('/');
  jobFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  files.push_back(std::move(s));
  ClearJobCharBuffer();
  return true;
}

void CloseJobFile() {
  files.clear();
  JobCharReader.Cur = JobCharReader.End = nullptr;
}

bool JobFileIsOpen() { return !files.empty(); }

void ClearJobCharBuffer() {
  JobCharReader = {nullptr, nullptr, 0};
  lastPieceEnded = true;
  lineEndSupplied = false;
}

void ResetIncludeStack() {
  // Files left suspended by an aborted load are closed; the job file stays.
  while (files.size() > 1) files.pop_back();
}

int32_t IncludeDepth() { return files.empty() ? 0 : static_cast<int32_t>(files.size()) - 1; }

std::string ShortenIncludeName(std::string name) {
  if (name.size() <= 30) return name;
  name.replace(8, 3, "...");
  if (name.size() > 35) name.erase(11, name.size() - 35);
  return name;
}

void OpenIncludeFile(const std::string& name) {
  if (IncludeDepth() >= kMaxIncludeDepth) {
    ShowError(65);
    JobLoadAbort = 1;
    return;
  }
  auto s = files.empty() ? nullptr : OpenSource(ResolveInclude(name), 0);
  if (!s) {
    const std::string shown = ShortenIncludeName(name);
    ShowError(64, 0, shown.c_str());
    JobLoadAbort = 1;
    return;
  }
  files.push_back(std::move(s));
}

void CloseIncludeFile() {
  if (ParamTable[P::KORVANIT].value && !endMarkerSeen) {
    ShowError(66);
    JobLoadAbort = 1;
  }
  endMarkerSeen = 0;
  if (files.size() > 1) files.pop_back();
}
