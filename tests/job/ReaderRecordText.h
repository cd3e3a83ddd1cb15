#pragma once
// The records of a reader run as one compact text, for expectations of whole sequences.
#include <cstdio>
#include <string>

#include "job/JobRecords.h"

namespace qvtest {

// Each record as "type[/mask][u]:v1,v2,v3[,v4] " (u: pen up; mask: the axes bits of a move;
// v4 for arcs and moves of the fourth axis).
inline std::string RecordText(uint32_t onlyTypes = ~0u) {
  std::string s;
  char b[160];
  for (const JobRecord* r = JobList; r; r = r->Next) {
    const uint32_t type = r->TypeWord & 0xFF;
    if (type < 32 && !(onlyTypes >> type & 1)) continue;
    const uint32_t mask = (r->TypeWord >> 8) & 0xF;
    int n = std::snprintf(b, sizeof b, "%u", type);
    if (mask) n += std::snprintf(b + n, sizeof b - static_cast<size_t>(n), "/%u", mask);
    n += std::snprintf(b + n, sizeof b - static_cast<size_t>(n), "%s:%g,%g,%g", (r->TypeWord & kJobPenUpBit) ? "u" : "",
                       r->V1, r->V2, r->V3);
    if (type == 11 || (mask & 8)) n += std::snprintf(b + n, sizeof b - static_cast<size_t>(n), ",%g", r->V4);
    std::snprintf(b + n, sizeof b - static_cast<size_t>(n), " ");
    s += b;
  }
  return s;
}

}  // namespace qvtest
