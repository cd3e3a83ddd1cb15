/*
 * Simulates the motion controller on the far end of the serial link. Receive parses the host's
 * bytes into timed packets and single commands, and appends answer records and four-byte replies
 * to toHost_, which the serial side drains with Pending, Take and Discard. AdvanceLocked runs
 * before and after each Receive, and also from Advance. It turns elapsed milliseconds into a time
 * budget: spindle, output and probe packets take effect when they reach the queue front, and move
 * packets spread their steps over their time. Axis switches, probe geometry, the tool sensor and
 * forced bits set the input word. Every public method takes the same mutex.
 */
#include "sim/SimController.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/Clock.h"

namespace {
// The wire format of the link.
constexpr uint8_t kSpindle = 0x16, kOutputs = 0x17, kProbe = 0x19, kMove = 0x20;
// When the queue holds this many packets, a new one is dropped and an Overflow entry is logged.
constexpr size_t kQueueRoom = 1024;

int32_t Le32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void PutLe32(std::deque<uint8_t>& q, uint32_t v) {
  for (int i = 0; i < 4; ++i) q.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// These commands are followed by one argument byte; all others are one byte long.
bool TakesArgument(uint8_t command) {
  return command == 3 || command == 7 || command == 8 || command == 10 || command == 53 || command == 54;
}

const char* CommandName(uint8_t command) {
  switch (command) {
    case 0: return "Leer";
    case 1: return "Stop";
    case 3: return "DrehOvr";
    case 4: return "Reset";
    case 7: return "Konfig";
    case 8: return "Status";
    case 9: return "Vers";
    case 10: return "Toggle";
    case 48: return "Serial";
    case 53: return "Prell";
    case 54: return "EStop";
    default: return "Unknown";
  }
}
}  // namespace

SimController::SimController(const SimSettings& settings) : settings_(settings) {
  for (int k = 0; k < 4; ++k) position_[k] = settings_.axes[k].direction * settings_.axes[k].start;
  // Sequence numbers are kept to 10 bits, 0 to 1023, here and for each parsed packet.
  lastSequence_ = settings_.initialSequence & 1023;
  for (int& f : forced_) f = -1;
}

// Each decimal digit goes into its own nibble, lowest first; example: 123 gives 3, then 2 shifted
// by 4, then 1 shifted by 8, which is 0x123. Digits beyond the eighth are dropped.
uint32_t SimController::Bcd(uint32_t decimal) {
  uint32_t v = 0;
  for (int i = 0; i < 8; ++i) {
    v |= (decimal % 10) << (4 * i);
    decimal /= 10;
  }
  return v;
}

void SimController::Log(const std::string& text) {
  // The journal stops growing at 200000 entries; later entries are lost.
  if (journal_.size() < 200000) journal_.push_back(text);
}

void SimController::Receive(const uint8_t* data, size_t length) {
  std::lock_guard<std::mutex> lock(mutex_);
  AdvanceLocked();
  if (settings_.kind == SimKind::St) {
    std::vector<uint8_t> answer;
    std::string entry;
    // For St, a frame the update handler takes is answered by that handler alone and is not parsed
    // as packets.
    if (update_.Take(data, length, answer, entry)) {
      Log(entry);
      if (!silent_) toHost_.insert(toHost_.end(), answer.begin(), answer.end());
      return;
    }
  }
  size_t i = 0;
  bool batch = false;
  while (i < length) {
    const uint8_t t = data[i];
    // Spindle and probe packets are 8 bytes: the type, a 4-byte sequence, a 2-byte value and an
    // argument byte. Example: sequence bytes 05 04 00 00 give 1029, which masks to 5. A shorter
    // rest falls through to the command path.
    if ((t == kSpindle || t == kProbe) && i + 8 <= length) {
      Packet p;
      p.type = t;
      p.sequence = Le32(data + i + 1) & 1023;
      p.value = static_cast<uint16_t>(data[i + 5] | data[i + 6] << 8);
      p.argument = data[i + 7];
      Log(std::string(t == kSpindle ? "Dreh " : "NxtStp ") + std::to_string(p.sequence) + " " +
          std::to_string(t == kSpindle ? p.value : static_cast<int8_t>(p.argument)) +
          (t == kSpindle ? " " + std::to_string(p.argument) : ""));
      QueuePacket(p);
      // Spindle, probe and output packets each get an immediate record; move packets do not.
      Record();
      i += 8;
      batch = true;
      continue;
    }
    // Output and move packets are 11 bytes: the type, the sequence, a 2-byte time and four bytes
    // that are step counts for a move or output levels for an output packet.
    if ((t == kOutputs || t == kMove) && i + 11 <= length) {
      Packet p;
      p.type = t;
      p.sequence = Le32(data + i + 1) & 1023;
      p.time = static_cast<uint32_t>(data[i + 5] | data[i + 6] << 8);
      for (int k = 0; k < 4; ++k) p.steps[k] = static_cast<int8_t>(data[i + 7 + k]);
      if (t == kOutputs) {
        // Example: a first data byte of 0xA3 gives outputs[0] 3 and outputs[1] 10.
        p.outputs[0] = data[i + 7] & 0x0F;
        p.outputs[1] = static_cast<uint8_t>(data[i + 7] >> 4);
        p.outputs[2] = data[i + 8];
        p.outputs[3] = data[i + 9];
        for (int k = 0; k < 4; ++k) p.steps[k] = 0;
        Log("Out " + std::to_string(p.sequence) + " " + std::to_string(p.outputs[0]) + " " +
            std::to_string(p.outputs[1]) + " " + std::to_string(p.outputs[2]) + " " + std::to_string(p.outputs[3]));
        QueuePacket(p);
        Record();
      } else {
        Log("Move " + std::to_string(p.sequence) + " " + std::to_string(p.time) + " " + std::to_string(p.steps[0]) +
            " " + std::to_string(p.steps[1]) + " " + std::to_string(p.steps[2]) + " " + std::to_string(p.steps[3]));
        QueuePacket(p);
      }
      i += 11;
      batch = true;
      continue;
    }
    // After at least one packet, a lone last byte is a trailer: 8 clears the reset request without
    // a record, and any other value asks for a record.
    if (batch && i + 1 == length) {
      Log("Trailer " + std::to_string(t));
      if (t == 8)
        resetRequest_ = false;
      else
        Record();
      ++i;
      continue;
    }
    const bool hasArgument = TakesArgument(t);
    // A command at the very end without its argument byte gets 0; i then passes length, and the
    // loop ends.
    const uint8_t argument = hasArgument && i + 1 < length ? data[i + 1] : 0;
    Command(t, argument, hasArgument);
    i += hasArgument ? 2 : 1;
  }
  // The second advance applies spindle, output and probe packets now at the front at once, since
  // they need no time budget.
  AdvanceLocked();
}

void SimController::Command(uint8_t command, uint8_t argument, bool hasArgument) {
  // Konfig carries signed arguments, the others plain bytes.
  const int shown = command == 7 ? static_cast<int8_t>(argument) : argument;
  Log(hasArgument ? std::string(CommandName(command)) + " " + std::to_string(shown) : std::string(CommandName(command)));
  switch (command) {
    case 0:
    case 7:
      Record();
      break;
    case 1:
      StopAtOnce();
      Record();
      break;
    case 3:
      spindleOverride_ = argument;
      Record();
      break;
    case 4:
      StopAtOnce();
      resetRequest_ = false;
      stResetBit_ = false;
      Record();
      break;
    case 8:
      resetRequest_ = false;
      Record();
      break;
    // Vers and Serial reply with four bytes instead of a record.
    case 9:
      Answer4(Bcd(settings_.firmware));
      break;
    case 48:
      Answer4(settings_.hardwareNumber);
      break;
    default:
      break;
  }
}

void SimController::QueuePacket(const Packet& p) {
  // A number the queue already holds is a re-send: the queue is cut there and goes on with
  // the new packet. The packet that is running keeps running.
  for (size_t idx = 0; idx < queue_.size(); ++idx) {
    if (queue_[idx].sequence != p.sequence) continue;
    // Example: with 7 running, then 8 and 9 queued, a re-sent 7 drops 8 and 9 and is not queued
    // itself; a re-sent 8 would instead drop 8 and 9 and queue the new 8.
    if (idx == 0 && queue_[0].started) {
      queue_.erase(queue_.begin() + 1, queue_.end());
      return;
    }
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(idx), queue_.end());
    break;
  }
  if (queue_.size() >= kQueueRoom) {
    Log("Overflow " + std::to_string(p.sequence));
    return;
  }
  queue_.push_back(p);
}

void SimController::StopAtOnce() {
  queue_.clear();
  // Clearing halted_ lets packets queued after a probe stop run again.
  halted_ = false;
  probeCode_ = 0;
}

int SimController::InputLevel(int bit) {
  if (bit < 0 || bit > 31) return 0;
  // A forced level overrides every simulated source; otherwise any matching source raises the bit.
  if (forced_[bit] >= 0) return forced_[bit];
  int level = 0;
  for (int k = 0; k < 4; ++k) {
    const SimAxis& a = settings_.axes[k];
    const int32_t m = Machine(k);
    // The reference switch and the minus limit are active at or below their positions, the plus
    // limit at or above its position.
    if (a.referenceBit == bit && m <= a.reference) level = 1;
    if (a.minusLimitBit == bit && m <= a.minusLimit) level = 1;
    if (a.plusLimitBit == bit && m >= a.plusLimit) level = 1;
  }
  if (settings_.probeBit == bit && (Machine(2) >= ProbeSurfaceAt(Machine(0), Machine(1)) ||
                                    TipTouchesWorkpiece(Machine(0), Machine(1), Machine(2))))
    level = 1;
  if (settings_.toolSensorBit == bit && std::abs(Machine(0) - settings_.toolSensorX) <= settings_.toolSensorRadius &&
      std::abs(Machine(1) - settings_.toolSensorY) <= settings_.toolSensorRadius &&
      Machine(2) >= settings_.toolSensorTop)
    level = 1;
  if (settings_.guardBit == bit && settings_.guardActive) level = 1;
  if (settings_.stopBit == bit && settings_.stopActive) level = 1;
  return level;
}

int64_t SimController::ProbeSurfaceAt(int32_t x, int32_t y) const {
  // Slopes are in thousandths; example: surface 1000, slope X 500 and x 4000 give 1000 + 2000 =
  // 3000.
  return settings_.probeSurface + static_cast<int64_t>(x) * settings_.probeSlopeX / 1000 +
         static_cast<int64_t>(y) * settings_.probeSlopeY / 1000;
}

bool SimController::TipTouchesWorkpiece(int32_t x, int32_t y, int32_t z) const {
  const int64_t r = settings_.probeTipRadius;
  // Any blockCount beyond kBlocks is ignored.
  for (int i = 0; i < settings_.blockCount && i < SimSettings::kBlocks; ++i) {
    const SimBlock& b = settings_.blocks[i];
    if (z >= b.top && x >= b.minX - r && x <= b.maxX + r && y >= b.minY - r && y <= b.maxY + r) return true;
  }
  const SimBore& bore = settings_.bore;
  if (!bore.present || z < bore.top) return false;
  const double dx = static_cast<double>(x) - bore.x, dy = static_cast<double>(y) - bore.y;
  const double d = std::sqrt(dx * dx + dy * dy);
  // The tip touches the bore on the ring from radius minus tip radius out to twice the radius plus
  // tip radius around the bore centre.
  return d >= static_cast<double>(bore.radius) - r && d <= 2.0 * bore.radius + r;
}

uint32_t SimController::StatusWord() {
  uint32_t s = 0;
  // Bit 0 is set while packets wait and no probe stop holds them.
  if (!queue_.empty() && !halted_) s |= 1;
  if (resetRequest_) s |= 0x22;
  if (settings_.kind == SimKind::St) {
    if (resyncPulse_) s |= 0x100;
    if (stResetBit_) s |= 0x800;
  }
  return s;
}

void SimController::Record() {
  if (silent_) return;
  if (loseRecords_ > 0) {
    --loseRecords_;
    return;
  }
  const uint32_t status = StatusWord();
  // A resync pulse shows in one record only.
  resyncPulse_ = false;
  uint32_t inputs = 0;
  // Only ten input bits are reported, even though forcing accepts bits 0 to 31.
  for (int b = 0; b < 10; ++b)
    if (InputLevel(b)) inputs |= 1u << b;
  // An St record is 32 bytes: 4 status bytes, four positions, the sequence, the inputs and 4 zero
  // bytes. The other kind has a 1-byte status and totals 25 bytes.
  if (settings_.kind == SimKind::St)
    PutLe32(toHost_, status);
  else
    toHost_.push_back(static_cast<uint8_t>(status & 0xFF));
  for (int k = 0; k < 4; ++k) PutLe32(toHost_, static_cast<uint32_t>(position_[k]));
  PutLe32(toHost_, static_cast<uint32_t>(lastSequence_));
  PutLe32(toHost_, inputs);
  if (settings_.kind == SimKind::St) PutLe32(toHost_, 0);
}

void SimController::Answer4(uint32_t value) {
  if (silent_) return;
  // Replies are sent most significant byte first, unlike the records.
  for (int i = 3; i >= 0; --i) toHost_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

bool SimController::RunPacket(Packet& p, uint64_t budget, uint64_t& used) {
  int32_t n = 0;
  for (int k = 0; k < 4; ++k) n = std::max<int32_t>(n, std::abs(p.steps[k]));
  // Packet time uses the same units as the budget, 1000 per elapsed millisecond.
  const uint64_t remaining = p.time > p.elapsed ? p.time - p.elapsed : 0;
  const uint64_t dt = budget < remaining ? budget : remaining;
  const uint64_t elapsed = p.elapsed + dt;
  used = dt;
  if (n > 0) {
    // Example: steps {30, -10, 0, 0} with time 1000, after 500 units, give a target of 15 events;
    // event 15 puts X at base + 15 and Y at base - 5. A time of 0 runs all events at once.
    const uint32_t target = p.time == 0 ? static_cast<uint32_t>(n) : static_cast<uint32_t>(n * elapsed / p.time);
    const int pinBit = std::abs(probeCode_) - 1;
    const int wanted = probeCode_ > 0 ? 1 : 0;
    while (p.events < target) {
      ++p.events;
      for (int k = 0; k < 4; ++k)
        position_[k] = stepBase_[k] + static_cast<int32_t>(p.steps[k] * static_cast<int32_t>(p.events) / n);
      if (probeCode_ != 0) {
        const int level = InputLevel(pinBit);
        // A positive code waits for level 1 and a negative one for level 0, on bit |code| - 1.
        // Only a change into that level stops the packet; a level already present when the probe
        // packet started does not.
        if (level == wanted && probeLevelBefore_ != wanted) {
          // The probe stop: the rest of this packet is dropped and nothing more runs.
          halted_ = true;
          probeCode_ = 0;
          Log("ProbeStop " + std::to_string(p.sequence));
          used = dt;
          return true;
        }
        probeLevelBefore_ = level;
      }
    }
  }
  p.elapsed = elapsed;
  return p.elapsed >= p.time;
}

void SimController::AdvanceLocked() {
  // The first call only sets lastMs_, so no time passes before it; unsigned subtraction keeps
  // delta right across a wrap of the millisecond counter.
  const uint32_t now = timeGetTime();
  if (!started_) {
    started_ = true;
    lastMs_ = now;
  }
  const uint32_t delta = now - lastMs_;
  lastMs_ = now;
  uint64_t budget = static_cast<uint64_t>(delta) * 1000;
  while (!queue_.empty() && !halted_) {
    Packet& p = queue_.front();
    if (!p.started) {
      p.started = true;
      // A move's steps count from where the axes stood when it started.
      for (int k = 0; k < 4; ++k) stepBase_[k] = position_[k];
      lastSequence_ = p.sequence;
    }
    if (p.type != kMove) {
      if (p.type == kSpindle) spindle_ = p.argument;
      if (p.type == kOutputs) std::memcpy(outputs_, p.outputs, sizeof outputs_);
      if (p.type == kProbe) {
        probeCode_ = static_cast<int8_t>(p.argument);
        probeLevelBefore_ = probeCode_ != 0 ? InputLevel(std::abs(probeCode_) - 1) : 0;
      }
      queue_.pop_front();
      continue;
    }
    // Moves need budget; non-move packets have already run above even when the budget is 0.
    if (budget == 0) break;
    uint64_t used = 0;
    const bool done = RunPacket(p, budget, used);
    // Budget left over carries to the next packet in the same advance.
    budget -= used;
    if (done) queue_.pop_front();
  }
}

void SimController::Advance() {
  std::lock_guard<std::mutex> lock(mutex_);
  AdvanceLocked();
}

size_t SimController::Pending() {
  std::lock_guard<std::mutex> lock(mutex_);
  return toHost_.size();
}

size_t SimController::Take(uint8_t* buffer, size_t length) {
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  while (n < length && !toHost_.empty()) {
    buffer[n++] = toHost_.front();
    toHost_.pop_front();
  }
  return n;
}

void SimController::Discard(size_t n) {
  std::lock_guard<std::mutex> lock(mutex_);
  while (n-- > 0 && !toHost_.empty()) toHost_.pop_front();
}

int32_t SimController::MachinePosition(int axis) {
  std::lock_guard<std::mutex> lock(mutex_);
  return axis >= 0 && axis < 4 ? Machine(axis) : 0;
}

// This is the raw counter, which the constructor and SetMachinePosition fill as direction times
// the given position.
int32_t SimController::StepSum(int axis) {
  std::lock_guard<std::mutex> lock(mutex_);
  return axis >= 0 && axis < 4 ? position_[axis] : 0;
}

uint32_t SimController::InputWord() {
  std::lock_guard<std::mutex> lock(mutex_);
  uint32_t w = 0;
  for (int b = 0; b < 10; ++b)
    if (InputLevel(b)) w |= 1u << b;
  return w;
}

uint8_t SimController::OutputByte(int index) {
  std::lock_guard<std::mutex> lock(mutex_);
  return index >= 0 && index < 4 ? outputs_[index] : 0;
}

int32_t SimController::Spindle() {
  std::lock_guard<std::mutex> lock(mutex_);
  return spindle_;
}

int32_t SimController::SpindleOverride() {
  std::lock_guard<std::mutex> lock(mutex_);
  return spindleOverride_;
}

size_t SimController::QueuedPackets() {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

bool SimController::ProbeTripped() {
  std::lock_guard<std::mutex> lock(mutex_);
  return halted_;
}

int32_t SimController::ReachedSequence() {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastSequence_;
}

std::vector<std::string> SimController::Journal() {
  std::lock_guard<std::mutex> lock(mutex_);
  return journal_;
}

void SimController::ClearJournal() {
  std::lock_guard<std::mutex> lock(mutex_);
  journal_.clear();
}

void SimController::SetSilent(bool silent) {
  std::lock_guard<std::mutex> lock(mutex_);
  silent_ = silent;
}

void SimController::LoseRecords(int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Each later record is dropped before it is built, until count records have been lost.
  loseRecords_ = count;
}

void SimController::RequestReset() {
  std::lock_guard<std::mutex> lock(mutex_);
  resetRequest_ = true;
}

void SimController::StResyncPulse() {
  std::lock_guard<std::mutex> lock(mutex_);
  resyncPulse_ = true;
}

void SimController::StReset() {
  std::lock_guard<std::mutex> lock(mutex_);
  stResetBit_ = true;
  StopAtOnce();
}

void SimController::ForceInput(int bit, int level) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A level below 0 releases the bit; any other nonzero level forces 1.
  if (bit >= 0 && bit < 32) forced_[bit] = level < 0 ? -1 : (level ? 1 : 0);
}

void SimController::SetMachinePosition(int axis, int32_t position) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (axis >= 0 && axis < 4) position_[axis] = settings_.axes[axis].direction * position;
}

void SimController::RefuseUpdateFrame(int index) {
  std::lock_guard<std::mutex> lock(mutex_);
  update_.RefuseFrame(index);
}

std::vector<std::string> SimController::UpdateFrames() {
  std::lock_guard<std::mutex> lock(mutex_);
  return update_.Frames();
}

bool SimController::InBootLoader() {
  std::lock_guard<std::mutex> lock(mutex_);
  return update_.InBootLoader();
}
