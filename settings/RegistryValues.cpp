#include "settings/RegistryValues.h"

#include <cstring>
#include <optional>

#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "platform/SettingsStore.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ScreenCheck.h"

// Which key a value lives in: with SULPER = 1 every value lives in the subkey numbered by
// the "-$" controller number; otherwise the tool, the machine position and the core's
// counters live in the subkey numbered by the controller's own number (0 until its version
// reply) and everything else in the program key. Every call opens the key anew: other
// programs change values at any time.

namespace {

enum class Slot : uint8_t { Int, Long, Text };

enum : uint16_t {
  D = 1 << 0,      // created by CreateRegistryDefaults with its default
  W = 1 << 1,      // write only: a read has no case for it
  CL = 1 << 2,     // a found value passes the screen check as a left coordinate
  CT = 1 << 3,     // ... as a top coordinate
  Z0 = 1 << 4,     // a read of the missing value creates it with 0
  NUL = 1 << 5,    // a read of the missing text creates it with "nul"
  NEG = 1 << 6,    // a stored negative number reads as missing
  BDZ = 1 << 7,    // an unreadable value is traced in the protocol
  CTRL = 1 << 8,   // lives in the controller's own subkey
  POS = 1 << 9,    // a write stores MachinePosition[id - 21]
};

struct RegValueInfo {
  int32_t id;
  const char* name;
  Slot slot;
  uint16_t flags;
  int32_t defaultNumber;
  const char* defaultText;
  int32_t missingValue;  // what a read of the missing value yields (number slots)
};

constexpr Slot I = Slot::Int;
constexpr Slot L = Slot::Long;
constexpr Slot T = Slot::Text;

// id, stored name, slot, flags, default number, default text, missing on read.
constexpr RegValueInfo kValues[] = {
    {1, "LastTool", I, D | CTRL, 0, nullptr, 0},
    {2, "LastDir", T, D, 0, "", 0},
    {3, "FileExt", I, D, 0, nullptr, 1},
    {4, "MainState", I, D, 0, nullptr, 0},
    {5, "MainWidth", I, 0, 0, nullptr, 0},
    {6, "MainLeft", I, D | CL, 1, nullptr, 0},
    {7, "MainHeight", I, D, 860, nullptr, 0},
    {8, "MainTop", I, D | CT, 1, nullptr, 0},
    {9, "ManualLeft", I, D | CL, 1, nullptr, 0},
    {10, "ManualTop", I, D | CT, 1, nullptr, 0},
    {11, "JobLeft", I, D | CL, 1, nullptr, 0},
    {12, "JobTop", I, D | CT, 1, nullptr, 0},
    {13, "EXEPath", T, W, 0, nullptr, 0},
    {14, "ManualJoyLeft", I, D | CL, 1, nullptr, 0},
    {15, "ManualJoyTop", I, D | CT, 1, nullptr, 0},
    {16, "CAMLeft", I, D | CL, 1, nullptr, 0},
    {17, "CAMTop", I, D | CT, 1, nullptr, 0},
    {21, "LastXPos", L, D | CTRL | POS, 0, nullptr, 0},
    {22, "LastYPos", L, D | CTRL | POS, 0, nullptr, 0},
    {23, "LastZPos", L, D | CTRL | POS, 0, nullptr, 0},
    {24, "LastUPos", L, D | CTRL | POS, 0, nullptr, 0},
    {25, "LastToolMeasured", I, D | W, 0, nullptr, 0},
    {26, "LastToolLength", L, D, 0, nullptr, 0},
    {31, "MessXMin", L, D, 0, nullptr, 0},
    {32, "MessXMax", L, D, 0, nullptr, 0},
    {33, "MessXDiff", L, 0, 0, nullptr, 0},
    {34, "MessYMin", L, D, 0, nullptr, 0},
    {35, "MessYMax", L, D, 0, nullptr, 0},
    {36, "MessYDiff", L, 0, 0, nullptr, 0},
    {37, "MessZInit", L, D, 0, nullptr, 0},
    {38, "MessZRel", L, D, 0, nullptr, 0},
    {39, "LastMessDir", T, 0, 0, nullptr, 0},
    {40, "MessRicht", I, D, 0, nullptr, 1},
    {41, "MessSRicht", I, D, 0, nullptr, 1},
    {42, "MessKRicht", I, D, 0, nullptr, 1},
    {43, "MessGes", L, D, 0, nullptr, 1},
    {44, "MessenArt", I, 0, 0, nullptr, 0},
    {45, "LastNETAdapter", T, 0, 0, nullptr, 0},
    {50, "FileListWidth", I, 0, 0, nullptr, 1},
    {51, "FileListLeft", I, D | CL, 1, nullptr, 1},
    {52, "FileListHeight", I, D, 100, nullptr, 1},
    {53, "FileListTop", I, D | CT, 1, nullptr, 1},
    {55, "NewFile", T, D | NUL, 0, "nul", 0},
    {56, "NewFileWithoutParameters", T, D | NUL, 0, "nul", 0},
    {60, "StopWatchLeft", I, D | CL, 1, nullptr, 1},
    {61, "StopWatchTop", I, D | CT, 1, nullptr, 1},
    {62, "PosInfoLeft", I, D | CL, 1, nullptr, 1},
    {63, "PosInfoTop", I, D | CT, 1, nullptr, 1},
    {64, "ProfilLeft", I, D | CL, 1, nullptr, 1},
    {65, "ProfilTop", I, D | CT, 1, nullptr, 1},
    {66, "VirtScreenX", I, D, 0, nullptr, 0},
    {67, "VirtScreenY", I, D, 0, nullptr, 0},
    {68, "NegScreenX", I, D, 0, nullptr, 0},
    {69, "NegScreenY", I, D, 0, nullptr, 0},
    {70, "NewParam", T, D | NUL, 0, "nul", 0},
    {71, "MasterCommand", T, D | NUL, 0, "nul", 0},
    {72, "KeyCode", I, D | Z0, 0, nullptr, 0},
    {73, "ManEndless", I, Z0, 0, nullptr, 0},
    {74, "PosMoveX", I, D | Z0, 0, nullptr, 0},
    {75, "PosMoveY", I, D | Z0, 0, nullptr, 0},
    {76, "PosMoveZ", I, D | Z0, 0, nullptr, 0},
    {77, "PosMoveU", I, D | Z0, 0, nullptr, 0},
    {78, "PosMoveStart", I, D | Z0, 0, nullptr, 0},
    // Also stored as "Stat", which the defaults do not create; read and write below.
    {98, "Command", I, D, 0, nullptr, -1},
    {100, "Viewport", I, D, 0, nullptr, 2},
    {101, "OEMPic", I, D, 0, nullptr, 0},
    {102, "CurrentMove", I, W, 0, nullptr, 0},
    {103, "RefNeeded", I, W, 0, nullptr, 0},
    {104, "IsLive", I, D, 0, nullptr, 0},
    {105, "MachineReady", I, W, 0, nullptr, 0},
    {106, "IsOnline", I, D, 0, nullptr, 0},
    {107, "QuorvexRunning", I, D, 0, nullptr, 0},
    {110, "ScreenSize", I, D, 0, nullptr, 0},
    {111, "CameraLeft", I, D | CL, 1, nullptr, 0},
    {112, "CameraTop", I, D | CT, 1, nullptr, 0},
    {113, "CameraHeight", I, D, 0, nullptr, 0},
    {114, "CameraWidth", I, 0, 0, nullptr, 0},
    {115, "LastCamera", T, D, 0, "", 0},
    {116, "TastaturPanel", I, D, 0, nullptr, 0},
    {117, "Pos_X", I, W, 0, nullptr, 0},
    {118, "Pos_Y", I, W, 0, nullptr, 0},
    {119, "Pos_Z", I, W, 0, nullptr, 0},
    {120, "Pos_4", I, W, 0, nullptr, 0},
    {121, "LaserGravurTestLeft", I, D | CL, 1, nullptr, 0},
    {122, "LaserGravurTestTop", I, D | CT, 1, nullptr, 0},
    {123, "LaserSchneidTestLeft", I, D | CL, 0, nullptr, 0},
    {124, "LaserSchneidTestTop", I, D | CT, 0, nullptr, 0},
    {125, "CurrentJobProgress", I, W, 0, nullptr, 0},
    {126, "CurrentJobCommand", T, W, 0, nullptr, 0},
    {127, "CurrentNCFile", T, W, 0, nullptr, 0},
    {128, "CurrentProfile", T, W, 0, nullptr, 0},
    {129, "CurrentJobTimeMin", I, W, 0, nullptr, 0},
    {130, "CurrentJobTimeSec", I, W, 0, nullptr, 0},
    {131, "CurrentJobCommandNo", I, W, 0, nullptr, 0},
    {132, "State", I, 0, 0, nullptr, 0},
    {133, "ErrorNo", I, 0, 0, nullptr, 0},
    {134, "ErrorQuit", I, 0, 0, nullptr, 0},
    {135, "StartSpdOvr", I, D, 0, nullptr, 0},
    {136, "CurrentSpdOvr", I, D, 0, nullptr, 0},
    {137, "IncDecSpdOvr", I, D, 0, nullptr, 0},
    {138, "LastOpenedProfile", T, D, 0, "default", 0},
    {139, "LastUsedTemplate", T, D, 0, "", 0},
    {140, "MoletteState", I, D, 0, nullptr, 0},
    {141, "OpenLeft", I, CL, 0, nullptr, 0},
    {142, "OpenTop", I, CT, 0, nullptr, 0},
    {143, "OpenHeight", I, 0, 0, nullptr, 0},
    {144, "OpenWidth", I, 0, 0, nullptr, 0},
    {145, "SaveLeft", I, CL, 0, nullptr, 0},
    {146, "SaveTop", I, CT, 0, nullptr, 0},
    {147, "SaveHeight", I, 0, 0, nullptr, 0},
    {148, "SaveWidth", I, 0, 0, nullptr, 0},
    {149, "OpenDirectoyWidth", I, 0, 0, nullptr, 0},
    {150, "SaveDirectoyWidth", I, 0, 0, nullptr, 0},
    {151, "EditWidth", I, 0, 0, nullptr, 0},
    {152, "EditLeft", I, 0, 0, nullptr, 0},
    {153, "EditHeight", I, 0, 0, nullptr, 0},
    {154, "EditTop", I, 0, 0, nullptr, 0},
    {211, "WVELKORBSZ1", L, D | NEG | CTRL, 0, nullptr, 0},
    {212, "WVELKORBSZ2", L, D | NEG | CTRL, 0, nullptr, 0},
    {213, "WVELKORBSZ3", L, D | NEG | CTRL, 0, nullptr, 0},
    {214, "WVELKORBSZ4", L, D | NEG | CTRL, 0, nullptr, 0},
    {215, "WVELKORBSZ5", L, D | NEG | CTRL, 0, nullptr, 0},
    {235, "StartSpindleSpdOvr", I, D, 0, nullptr, 0},
    {236, "CurrentSpindleSpdOvr", I, D, 0, nullptr, 0},
    {237, "IncDecSpindleSpdOvr", I, D, 0, nullptr, 0},
    {474, "MainWidth_V4", I, D, 1062, nullptr, 0},
    {475, "MainLeft_V4", I, D | CL, 1, nullptr, 0},
    {476, "MainHeight_V4", I, D, 860, nullptr, 0},
    {477, "MainTop_V4", I, D | CT, 1, nullptr, 0},
    {478, "ScreenSize_V4", I, D, 1, nullptr, 0},
    {500, "NewManuellPanelActive", I, W, 0, nullptr, 0},
    {501, "NewManuellPanelEingabeLeft", I, W, 0, nullptr, 0},
    {502, "NewManuellPanelEingabeTop", I, W, 0, nullptr, 0},
    {600, "PasswortAktiv", I, 0, 0, nullptr, 0},
    {601, "PasswortExperte", I, 0, 0, nullptr, 0},
    {602, "PasswortService", I, 0, 0, nullptr, 0},
    {900, "TOpTime", L, D | BDZ, 0, nullptr, 0},
    {901, "TMaTime", L, D | BDZ, 0, nullptr, 0},
    {902, "TSpTime", L, D | BDZ, 0, nullptr, 0},
    {903, "TKuTime", L, D | BDZ, 0, nullptr, 0},
    {904, "TDoTime", L, D | BDZ, 0, nullptr, 0},
    {905, "TSpSt", L, D | BDZ, 0, nullptr, 0},
    {906, "TKuSt", L, D | BDZ, 0, nullptr, 0},
    {907, "TDoSt", L, D | BDZ, 0, nullptr, 0},
    {908, "TNcSt", L, W, 0, nullptr, 0},
    {909, "TNcTime", L, W, 0, nullptr, 0},
};

constexpr int32_t kCommandId = 98;
constexpr const char* kCommandTwin = "Stat";

const RegValueInfo* Find(RegValueId id) {
  for (const auto& v : kValues)
    if (v.id == static_cast<int32_t>(id)) return &v;
  return nullptr;
}

bool SulperOn() { return ParamTable[P::SULPER].value == 1; }

std::string Subkey(int32_t number) { return std::string(RegProgramKey) + "\\" + std::to_string(number); }

// The key of a value (an unknown id lives where any program-key value would).
std::string KeyOf(const RegValueInfo* info, bool* isSubkey) {
  *isSubkey = true;
  if (SulperOn()) return Subkey(ControllerNumber);
  if (info && (info->flags & CTRL)) return Subkey(ControllerIdNumber);
  *isSubkey = false;
  return RegProgramKey;
}

void Put(int32_t* place, int32_t value) {
  if (place) *place = value;
}

// The twin names of the remote command: an outside program may put a command (3 or more)
// into either; the program acknowledges with 0, 1 or 2 in both, and a command wins over an
// acknowledgement. Every case of that rule comes down to the larger number (a missing name
// counts as -1).
int32_t MergeCommand(int32_t command, int32_t stat) { return command > stat ? command : stat; }

bool ReadNumber(const RegValueInfo& info, const std::string& key, int32_t* place) {
  const std::optional<int32_t> stored = store::ReadDword(key, info.name);
  if (!stored) {
    if (!store::ValueExists(key, info.name)) {
      if (info.flags & Z0) store::WriteDword(key, info.name, 0);
    } else if (info.flags & BDZ) {
      // A value of another type or form: the counters say so in the protocol.
      ProtocolLine(std::string("BDZ_Exception bei Lesen von ") + info.name);
      Put(place, 0);
      return false;
    }
    Put(place, info.missingValue);
    return false;
  }
  int32_t value = *stored;
  bool ok = true;
  if ((info.flags & NEG) && value < 0) {
    value = 0;
    ok = false;
  }
  if (info.flags & CL) ok = CheckScreenPosition(ScreenCoordKind::Left, &value);
  if (info.flags & CT) ok = CheckScreenPosition(ScreenCoordKind::Top, &value);
  Put(place, value);
  return ok;
}

// The read behind both public forms; *text is set only when a text value was read.
bool ReadValue(RegValueId id, int32_t* intPlace, int32_t* longPlace, std::optional<std::string>* text) {
  if (NoRegistry) return false;
  const RegValueInfo* info = Find(id);
  if (!info || (info->flags & W)) return false;
  bool isSubkey = false;
  const std::string key = KeyOf(info, &isSubkey);
  // A read never creates the program key.
  if (!(isSubkey ? store::CreateKey(key) : store::KeyExists(key))) return false;

  if (info->id == kCommandId) {
    const int32_t c = store::ReadDword(key, info->name).value_or(-1);
    const int32_t s = store::ReadDword(key, kCommandTwin).value_or(-1);
    Put(intPlace, MergeCommand(c, s));
    return true;
  }
  switch (info->slot) {
    case Slot::Int:
      return ReadNumber(*info, key, intPlace);
    case Slot::Long:
      return ReadNumber(*info, key, longPlace);
    case Slot::Text:
      break;
  }
  std::optional<std::string> stored = store::ReadString(key, info->name);
  if (!stored) {
    // Only a value that is really missing is created; one of another type is kept.
    if ((info->flags & NUL) && !store::ValueExists(key, info->name)) store::WriteString(key, info->name, "nul");
    return false;
  }
  *text = std::move(stored);
  return true;
}

// Copies with the terminating zero into size bytes, never splitting a UTF-8 sequence.
void CopyBounded(const std::string& value, char* out, size_t size) {
  size_t n = value.size();
  if (n > size - 1) {
    n = size - 1;
    for (int back = 0; back < 3 && n > 0 && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80; ++back) --n;
  }
  std::memcpy(out, value.data(), n);
  out[n] = '\0';
}

}  // namespace

bool RegWriteValue(RegValueId id, int32_t intValue, int32_t longValue, const char* text) {
  if (NoRegistry) return false;
  const RegValueInfo* info = Find(id);
  bool isSubkey = false;
  const std::string key = KeyOf(info, &isSubkey);
  if (!store::CreateKey(key)) return false;
  if (!info) return true;
  if (info->id == kCommandId) {
    const bool stat = store::WriteDword(key, kCommandTwin, intValue);
    const bool command = store::WriteDword(key, info->name, intValue);
    return stat && command;
  }
  switch (info->slot) {
    case Slot::Int:
      return store::WriteDword(key, info->name, intValue);
    case Slot::Long:
      return store::WriteDword(key, info->name, (info->flags & POS) ? MachinePosition[info->id - 21] : longValue);
    case Slot::Text:
      return store::WriteString(key, info->name, text ? text : "");
  }
  return false;
}

bool RegReadValue(RegValueId id, int32_t* intPlace, int32_t* longPlace, char* text, size_t textSize) {
  std::optional<std::string> value;
  const bool ok = ReadValue(id, intPlace, longPlace, &value);
  if (value && text && textSize > 0) CopyBounded(*value, text, textSize);
  return ok;
}

bool RegReadValue(RegValueId id, int32_t* intPlace, int32_t* longPlace, std::string* text) {
  std::optional<std::string> value;
  const bool ok = ReadValue(id, intPlace, longPlace, &value);
  if (value && text) *text = std::move(*value);
  return ok;
}

void CreateRegistryDefaults() {
  if (NoRegistry) return;
  // One key for all defaults, also for the values that reads seek in the controller's
  // subkey: their defaults equal what a read of the missing value yields.
  const std::string key = SulperOn() ? Subkey(ControllerNumber) : std::string(RegProgramKey);
  if (!store::CreateKey(key)) return;
  for (const auto& v : kValues) {
    if (!(v.flags & D) || store::ValueExists(key, v.name)) continue;
    if (v.slot == Slot::Text)
      store::WriteString(key, v.name, v.defaultText);
    else
      store::WriteDword(key, v.name, v.defaultNumber);
  }
}
