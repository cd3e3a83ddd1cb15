/*
 * Builds the command list the connection check sends. Fixed query tables and numbered query ranges
 * are queued in a set order, then lines from a DFL file beside the program. Every entry ends in
 * one carriage return. ReplyTo later finds each reply by the exact query text, so a table entry
 * must match what the evaluation looks up character for character.
 */
#include "operations/ConnectionQueryList.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "app/FileNames.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "operations/CommandList.h"

namespace {

constexpr const char* kHead[] = {
    "@M0",   "&ZX",   "&ZY",   "&ZZ",   "&NX",   "&NY",   "&NZ",    "&YX",    "&YY",   "&YZ",   "&M",
    "&R",    "&S",    "&I255", "&I233", "&I228", "&I227", "&Q244",  "@PX",    "@PY",   "@PZ",   "@X",
    "@V1",   "&H5",   "&C38",  "&C36",  "&I234", "&Q248", "&I219",  "&C494",  "&C492", "&C493", "&C495",
    "&C496", "&C497", "@Q248", "&I221", "&C35",  "&C491", "&C490",  "&C489",  "&I238", "&ZU",   "&NU",
    "&YU",   "@O",    "&C30",  "&I251", "&I250", "@Q242,0", "@Q243,0", "&I235", "&I236", "&I237", "&C488",
    "@V4",   "&C487"};
constexpr const char* kMiddle[] = {"&I222", "@I222", "&C486", "&MX", "&MY", "&MZ", "&MU", "&RX", "&RY",
                                   "&RZ",   "&RU",   "&SX",   "&SY", "&SZ", "&SU", "@V8", "@V5", "&C12",
                                   "&C47"};
constexpr const char* kTail[] = {"&UX",   "&UY",  "&UZ",   "&OX",   "&OY",   "&OZ",  "&C23", "&C50",
                                 "&C484", "&C482", "&I220", "&C45", "&Q218", "@PU",  "&C52", "&C483",
                                 "&UU",   "&I200", "@Y",    "&C44",  "&C29",  "@V9",  "&I171"};
// A DFL line keeps at most this many characters.
constexpr size_t kSideLineMost = 49;

void AppendAll(const char* const* lines, size_t count) {
  for (size_t i = 0; i < count; ++i) AppendCommandFormat("%s\r", lines[i]);
}

// Both ends are included: ("&I", 201, 210) queues the ten lines &I201 to &I210.
void AppendRange(const char* query, int first, int last) {
  for (int n = first; n <= last; ++n) AppendCommandFormat("%s%d\r", query, n);
}

}  // namespace

void AppendSideFileLines(int limit) {
  std::ifstream in(MakeExeFileName(ExePath, "DFL"), std::ios::binary);
  // Without a DFL file the list keeps only the fixed queries.
  if (!in) return;
  std::string line;
  // The length test comes first, so no further line is read once the list holds limit entries.
  while (CommandListLength() < limit && std::getline(in, line)) {
    // getline drops only the '\n'. A file with CRLF endings leaves a '\r', which is removed here
    // so the entry ends in exactly the one carriage return added below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kSideLineMost) {
      // A cut line would send a different command; leave it out.
      ProtocolLine("Commands : DFL line too long, refused");
      continue;
    }
    AppendCommandFormat("%s\r", line.c_str());
  }
}

void BuildConnectionQueryList() {
  ClearCommandList();
  AppendAll(kHead, std::size(kHead));
  AppendRange("&I", 201, 210);
  AppendAll(kMiddle, std::size(kMiddle));
  AppendRange("@I", 181, 190);
  AppendRange("&I", 181, 190);
  AppendAll(kTail, std::size(kTail));
  // The fixed part queues 129 lines (57, 10, 19, 20 and 23), so at most 18 DFL lines fit below the
  // limit of 147.
  AppendSideFileLines(147);
}
