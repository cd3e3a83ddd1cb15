#pragma once
#include <cstdint>

#include "ui/manual/JogButtonRequest.h"

// What the dialog's key stages ask of the manual engine. The dialog holds one of these so
// that a test can see the requests without a machine behind them.
class ManualKeyRequests {
 public:
  virtual ~ManualKeyRequests() = default;
  virtual void Jog(const JogButtonRequest& request) { MakeJogRequest(request); }
  virtual void MoveToZeropoint(int32_t kind);
  virtual void SetZeropoint(int32_t kind);
  virtual void StopMan();
  virtual void StopManBtn();
  virtual void SetJogRaster(int32_t index);
};

// The engine's own requests.
ManualKeyRequests& EngineKeyRequests();
