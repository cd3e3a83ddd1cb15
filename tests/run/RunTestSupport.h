#pragma once
#include <string>
#include <vector>

#include "core/engine/InProcessChannel.h"
#include "tests/support/CoreChannel.h"

// The command channel opened on the in-process core; the lines the program sent are read
// back from its rings in order of kind (queries first, then the rest).
class SentLines {
 public:
  // The lines that are not "@" queries (the error lamp's, say), in order.
  std::vector<std::string> TakeStream() {
    std::vector<std::string> out;
    for (std::string& l : Take())
      if (l[0] != '@') out.push_back(std::move(l));
    return out;
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    std::string line;
    const auto take = [&](uint8_t b) {
      line += static_cast<char>(b);
      if (b == '\r') out.push_back(std::move(line)), line.clear();
    };
    while (QueryBytesWaiting()) take(ReadQueryByte());
    while (HostBytesWaiting()) take(ReadHostByte());
    return out;
  }

 private:
  OpenCoreChannel channel_;
};
