/*
 * Plays a controller with its own core files behind a pseudo-terminal. The terminal's thread calls
 * ServeRound, which feeds each byte through Take under the lock and then writes the collected
 * answer back outside it. Take assembles CR-ended command lines for Line, comma-ended blocks while
 * a file is being received, and ACK or NAK bytes while one is being sent; mode_ switches between
 * these three. Answers collect in output_ through Answer, which drops them once Silenced has
 * latched. The counters and prefixes set by the setters are read on the same locked path.
 */
#include "sim/SimOwnCoreController.h"

namespace {
constexpr uint8_t kAck = 6;
constexpr uint8_t kNak = 21;

// Any character that is not a hex digit counts as 0.
int Nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// Keeps only the low digits: Hex(0x1FF, 2) gives "FF".
std::string Hex(unsigned value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[static_cast<size_t>(i)] = kDigits[value & 0xF];
  return out;
}
}  // namespace

// Starts with four core files, so fetches work before any SetFile.
SimOwnCoreController::SimOwnCoreController() {
  files_["VELKOR.SYS"] = "PARAM=1\r\n";
  files_["VELKOR.PLO"] = std::string("\x01\x02\x03", 3);
  files_["VELKOR.AWL"] = "AWL\r\n";
  files_["VELKOR.STR"] = "STR\r";
}

SimOwnCoreController::~SimOwnCoreController() { Stop(); }

bool SimOwnCoreController::Start() { return pty_.Start([this] { ServeRound(); }); }

void SimOwnCoreController::Stop() { pty_.Stop(); }

size_t SimOwnCoreController::Settle() {
  if (pty_.Master() < 0) return 0;
  // The wait is bounded at 2000 double rounds; after that it returns the count regardless.
  for (int attempt = 0; attempt < 2000; ++attempt) {
    pty_.WaitTwoRounds();
    if (pty_.WaitingForDevice() == 0) break;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  const size_t n = written_;
  written_ = 0;
  return n;
}

void SimOwnCoreController::ServeRound() {
  uint8_t buf[1024];
  const size_t n = pty_.ReadFromProgram(buf, sizeof buf);
  if (n == 0) return;
  std::string out;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < n; ++i) Take(buf[i]);
    out.swap(output_);
    written_ += out.size();
  }
  // The write happens outside the lock, so the setters need not wait on the terminal.
  if (!out.empty()) pty_.WriteToProgram(reinterpret_cast<const unsigned char*>(out.data()), out.size());
}

void SimOwnCoreController::Answer(const std::string& text) {
  if (!silent_) output_ += text;
}

bool SimOwnCoreController::Silenced(const std::string& line) {
  // The silence latches: once a line matches the prefix, every later answer is dropped until
  // SilentFrom is called again.
  if (!silentFrom_.empty() && line.compare(0, silentFrom_.size(), silentFrom_) == 0) silent_ = true;
  return silent_;
}

void SimOwnCoreController::Take(uint8_t byte) {
  // While sending, ACK moves on to the next line and NAK resends the same one; any other byte
  // falls through to line assembly.
  if (mode_ == Mode::Sending && (byte == kAck || byte == kNak)) {
    received_.push_back(byte == kAck ? "<ACK>" : "<NAK>");
    if (byte == kAck) ++lineIndex_;
    SendLine();
    return;
  }
  // A CR with no pending input ends the receive. A CR after partial input falls through, and that
  // input is handled as a command line, which leaves receiving mode.
  if (mode_ == Mode::Receiving && !(byte == '\r' && !input_.empty())) {
    if (byte == '\r') {
      received_.push_back("<CR>");
      // This replaces any file of the same name, even when nothing was received.
      files_[name_] = incoming_;
      mode_ = Mode::Command;
      if (!Silenced("\r")) Answer(":D" + name_ + "\r");
      return;
    }
    input_ += static_cast<char>(byte);
    const size_t first = input_.find(',');
    // A block is complete at its second comma, as in "0102,0003,".
    if (first != std::string::npos && input_.find(',', first + 1) != std::string::npos) {
      const std::string block = input_;
      input_.clear();
      Block(block);
    }
    return;
  }
  if (byte != '\r') {
    // Lines longer than 4096 bytes are cut; the rest is dropped until the CR.
    if (input_.size() < 4096) input_ += static_cast<char>(byte);
    return;
  }
  const std::string line = input_;
  input_.clear();
  Line(line);
}

void SimOwnCoreController::Line(const std::string& line) {
  received_.push_back(line);
  mode_ = Mode::Command;
  if (Silenced(line)) return;
  // Both mode switches are still answered with a bare CR below, since they do not start with ':'.
  if (line == "@M9") fileMode_ = true;
  if (line == "@M0") fileMode_ = false;
  if (line.size() < 3 || line[0] != ':' || !fileMode_) {
    Answer("\r");
    return;
  }
  const char what = line[1];
  std::string name = line.substr(2);
  // The name runs from the third character to the first comma: ":UVELKOR.SYS,x" gives VELKOR.SYS.
  name = name.substr(0, name.find(','));
  const bool present = files_.count(name) != 0;
  // A download needs no existing file. It starts receiving at once and answers nothing until the
  // ending CR.
  if (what == 'D') {
    name_ = name;
    incoming_.clear();
    mode_ = Mode::Receiving;
    return;
  }
  if (!present) {
    Answer("*054\r");
    return;
  }
  if (what == 'L') {
    files_.erase(name);
    Answer("\r");
    return;
  }
  if (what != 'U') {
    Answer("\r");
    return;
  }
  lines_.clear();
  const std::string& bytes = files_[name];
  // The 9-byte VELKOR.SYS at 32 bytes per line makes one line; 70 bytes make lines of 32, 32 and
  // 6. An empty file makes no lines, so SendLine ends at once with a CR.
  for (size_t at = 0; at < bytes.size(); at += static_cast<size_t>(lineBytes_))
    lines_.push_back(bytes.substr(at, static_cast<size_t>(lineBytes_)));
  lineIndex_ = 0;
  mode_ = Mode::Sending;
  SendLine();
}

void SimOwnCoreController::SendLine() {
  if (lineIndex_ >= lines_.size()) {
    mode_ = Mode::Command;
    Answer("\r");
    return;
  }
  std::string text = linePrefix_;
  int sum = 0;
  for (unsigned char c : lines_[lineIndex_]) {
    text += Hex(c, 2);
    // Bytes are summed as signed: 01 02 03 sums to 6 and goes out as "010203,0006,", while a byte
    // 80 counts as -128 and gives FF80.
    sum += static_cast<int8_t>(c);
  }
  if (wrongSums_ > 0) {
    --wrongSums_;
    // Flipping the lowest bit makes the sum wrong by one, for this line only.
    sum ^= 1;
  }
  Answer(text + "," + Hex(static_cast<unsigned>(sum) & 0xFFFF, 4) + ",");
}

void SimOwnCoreController::Block(const std::string& block) {
  received_.push_back(block);
  if (Silenced("#")) return;
  const size_t comma = block.find(',');
  std::string bytes;
  int sum = 0;
  // Hex pairs before the first comma are the data; an odd last digit is ignored.
  for (size_t i = 0; i + 1 < comma; i += 2) {
    const int value = Nibble(block[i]) << 4 | Nibble(block[i + 1]);
    bytes += static_cast<char>(value);
    sum += static_cast<int8_t>(value);
  }
  unsigned expected = 0;
  for (size_t i = comma + 1; i < block.size() && block[i] != ','; ++i)
    expected = expected << 4 | static_cast<unsigned>(Nibble(block[i]));
  // A forced NAK is counted down even when the sum would match, and a NAKed block's bytes are not
  // kept. For example, "FF01,0000," sums -1 + 1 = 0 and is taken.
  if (nakBlocks_ > 0 || (static_cast<unsigned>(sum) & 0xFFFF) != expected) {
    if (nakBlocks_ > 0) --nakBlocks_;
    Answer(std::string(1, static_cast<char>(kNak)));
    return;
  }
  incoming_ += bytes;
  Answer(std::string(1, static_cast<char>(kAck)));
}

void SimOwnCoreController::SetFile(const std::string& name, const std::string& bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  files_[name] = bytes;
}

void SimOwnCoreController::RemoveFile(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  files_.erase(name);
}

bool SimOwnCoreController::HasFile(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  return files_.count(name) != 0;
}

std::string SimOwnCoreController::File(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = files_.find(name);
  return it == files_.end() ? std::string() : it->second;
}

void SimOwnCoreController::SetLineBytes(int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Clamped to 1..256: 0 gives 1, 300 gives 256.
  lineBytes_ = count < 1 ? 1 : count > 256 ? 256 : count;
}

void SimOwnCoreController::SetLinePrefix(const std::string& prefix) {
  std::lock_guard<std::mutex> lock(mutex_);
  linePrefix_ = prefix;
}

void SimOwnCoreController::WrongSums(int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  wrongSums_ = count;
}

void SimOwnCoreController::NakBlocks(int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  nakBlocks_ = count;
}

void SimOwnCoreController::SilentFrom(const std::string& prefix) {
  std::lock_guard<std::mutex> lock(mutex_);
  silentFrom_ = prefix;
  // Setting a prefix also lifts an earlier silence.
  silent_ = false;
}

std::vector<std::string> SimOwnCoreController::Received() {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

bool SimOwnCoreController::InFileMode() {
  std::lock_guard<std::mutex> lock(mutex_);
  return fileMode_;
}
