#include "run/JobOutputs.h"

#include <QCheckBox>
#include <cstdio>

#include "core/host/Protocol.h"
#include "core/host/Serial.h"
#include "operations/CommandSequencer.h"
#include "run/JobRun.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

int32_t JobOutputByte = 0;

namespace {
int32_t Param(int n) { return ParamTable[n].value; }
constexpr int32_t kColletBit = 0x40;

void Send(const char* line) { TQuorvex::ControllerChannel.SendString(line); }

void SendPower(int32_t value) {
  char line[24];
  std::snprintf(line, sizeof line, "D%d\r", static_cast<int>(value));
  Send(line);
}
}  // namespace

int32_t SetJobOutput(int32_t n, int32_t, int32_t send) {
  if (Param(P::IGSIG)) return JobOutputByte;
  const int32_t old = JobOutputByte;
  const bool laser = send == 1 && Param(P::UL) && Param(P::MCL);
  const bool autoPower = Param(P::AUTOLASGX) != 0;
  int32_t byte = JobOutputByte;
  const auto bit = [](int32_t output) { return 1 << (output - 1); };
  switch (n) {
    case 0: byte = 0; break;
    case 1: case 2: case 3: case 4: case 5: case 6: case 8: byte |= bit(n); break;
    case -1: case -2: case -3: case -4: case -5: case -6: case -8: byte &= ~bit(-n); break;
    case 7:
      byte = Param(P::SZDZ) ? byte & ~kColletBit : byte | kColletBit;
      ColletState = 1;
      break;
    case -7:
      byte = Param(P::SZDZ) ? byte | kColletBit : byte & ~kColletBit;
      ColletState = 0;
      ParamTable[P::WLDONE].value = 0;
      ProtocolLine("Tool meas. delete");
      break;
    case 1000: byte &= kColletBit; break;
    default: return JobOutputByte;
  }
  JobOutputByte = byte;
  const bool changed = byte != old;
  if (laser) {
    if ((n == 1 || n == 2) && changed) {
      if (autoPower)
        Send("D0\r");
      else
        SendPower(SpindleValue);
    } else if (n == 3 && autoPower && changed) {
      SendPower(SpindleValue);
    } else if (n == -1 || n == -2 || n == -3) {
      Send("D0\r");
    }
  }
  if (send == 1 && changed) {
    char line[16];
    std::snprintf(line, sizeof line, "A%02X\r", static_cast<unsigned>(byte & 0xFF));
    Send(line);
  }
  return JobOutputByte;
}

void WaitForSpindle() {
  if (SpindleValue == 0 || !(SetJobOutput(999) & 1)) return;
  const int32_t runUp = Param(P::SZEIT);
  if (runUp != 0) {
    char line[24];
    std::snprintf(line, sizeof line, "W%d\r", static_cast<int>(runUp));
    Send(line);
  }
  if (Param(P::WSP) && PagesDlg && PagesDlg->wartenaufspindel && PagesDlg->wartenaufspindel->isChecked())
    Send("I228\r");
}
