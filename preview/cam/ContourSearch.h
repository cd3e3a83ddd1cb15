#pragma once
#include <cstdint>

#include "preview/cam/CamModel.h"

// Chains the lines of every row into closed contours and open paths within the snap window.
void SearchContours();

// How candidate c continues the chain at its end line e (exact points): 4 start equal,
// 3 end equal, 2 start within snap, 1 end within snap, 0 none.
int MatchChainEnd(const CamLine& e, const CamLine& c, int32_t snap);
// The same at the chain's start line s: 4 end equal, 3 start equal, 2 end, 1 start within snap.
int MatchChainStart(const CamLine& s, const CamLine& c, int32_t snap);
// True when the chain that starts at s closes; a snapped close moves s's exact start.
bool CloseChain(CamLine* s, int32_t snap);
// The snap window of KMFANG, in file units.
int32_t CamSnapDistance();
