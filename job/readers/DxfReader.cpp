/*
 * Reads a DXF drawing as alternating group-code and value lines, one line per DxfReaderStep call
 * after DxfReaderInit, and turns it into job moves at the end. Only the BLOCKS and ENTITIES
 * sections are kept: their values collect in DxfSlots, coordinate groups also build a pending
 * vertex list, and each group 0 closes the previous entity into the current block's list. Other
 * sections, brace groups and TEXT, ATTDEF, HATCH and unknown entities are passed over. At 0 / EOF,
 * or when the data ends, WriteDxfJob walks the ENTITIES block, expands each INSERT through a stack
 * of mappings and hands every entity to the geometry emitters before freeing the lists.
 */
#include "job/readers/DxfReader.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <set>
#include <unordered_map>
#include <vector>

#include "app/FileNames.h"
#include "app/ProgramGlobals.h"
#include "job/JobCharReader.h"
#include "job/JobEmitters.h"
#include "job/JobListingFile.h"
#include "job/JobLoadFlags.h"
#include "job/JobRecords.h"
#include "job/SideTextFile.h"
#include "job/readers/DecimalText.h"
#include "job/readers/DxfGeometry.h"
#include "job/readers/DxfLoadMessage.h"
#include "job/readers/DxfModel.h"
#include "settings/ParamChangeLog.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

double DxfSlots[100];
DxfMapping DxfCurrentMapping{0, 0, 1, 1};
DxfEntity* DxfCurrentEntity = nullptr;
uint8_t DxfForcedPenUp = 1;
int32_t DxfPolylineState = 0;
DxfVertex DxfFirstPolylineVertex;
// A default only; DxfReaderInit replaces it with parameter KR.
double DxfArcStep = 200;
int32_t DxfLastTool = -1;
// The message shown after a load that could not apply everything; empty otherwise.
std::string DxfLoadNotice;

namespace {
// The longest line read; the buffer has one more byte for the terminating zero.
constexpr size_t kLineRead = 300;

// Ordered like DxfKind, so a keyword's index is its kind.
const char* const kKeywords[] = {"SECTION", "ENDSEC", "EOF",    "LINE",   "ARC",    "CIRCLE",     "BLOCK",
                                 "ENDBLK",  "TABLE",  "ENDTAB", "INSERT", "LAYER",  "TEXT",       "POINT",
                                 "ATTDEF",  "POLYLINE", "VERTEX", "SEQEND", "SPLINE", "LWPOLYLINE", "ELLIPSE",
                                 "HATCH"};
// Only index 2 (BLOCKS) and 3 (ENTITIES) are read; any other name gets 5 and is skipped.
const char* const kSections[] = {"HEADER", "TABLES", "BLOCKS", "ENTITIES", "CLASSES"};

FILE* dxfLog = nullptr;
// Whether the next line is a group code, the code awaiting its value, and the skip states for
// brace groups, ignored sections and ignored entities.
bool codePending = false;
int32_t pendingCode = 0;
uint8_t braceOpen = 0, skipSection = 0, skipEntity = 0;
// The last group 2 value, used as the block name of BLOCK and INSERT.
std::string currentName;
char lineBuffer[kLineRead + 1];
size_t lineLength = 0;

// Deques keep element addresses stable on emplace_back, which the raw Next pointers and the map
// values depend on; FreeDxfLists releases them all together.
std::deque<DxfVertex> vertexStore;
std::deque<DxfEntity> entityStore;
std::deque<DxfBlock> blockStore;
std::deque<DxfLayer> layerStore;
std::unordered_map<std::string, DxfBlock*> blocksByName;
std::unordered_map<std::string, int32_t> layersByName;
DxfBlock* firstBlock = nullptr;
DxfBlock* lastBlock = nullptr;
DxfBlock* currentBlock = nullptr;
DxfLayer* lastLayer = nullptr;
// The vertices gathered for the entity being read, until StoreDxfEntity hands them over.
DxfVertex* pendingFirst = nullptr;
DxfVertex* pendingLast = nullptr;
// The last entity of currentBlock's list, or null when the list must be walked to find it.
DxfEntity* entityTail = nullptr;
std::vector<std::string> notApplied;

double& S(int n) { return DxfSlots[n]; }

// Clamps to int32 before the cast, with NaN giving 0, because an out-of-range conversion is
// undefined.
int32_t Truncated(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// A numeric value that does not parse counts 0.
double ParseDxfNumber(const char* p, const char* end) {
  const char* stop = nullptr;
  return ParseDecimalPrefix(p, end, &stop);
}

// Digits after an optional sign, with the value held at 1000000 once it passes it; an empty line
// gives 0. Only the codes listed in ValueLine index the 100 slots, so an odd code never reaches
// past them.
int32_t ParseGroupCode(const char* p, const char* end) {
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  int64_t v = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p)
    if ((v = v * 10 + (*p - '0')) > 1000000) v = 1000000;
  return static_cast<int32_t>(negative ? -v : v);
}

int32_t KeywordIndex(const char* s, size_t n) {
  // An exact, case-sensitive match; anything else is DxfOther.
  for (int32_t i = 0; i < 22; ++i)
    if (std::strlen(kKeywords[i]) == n && std::memcmp(kKeywords[i], s, n) == 0) return i;
  return DxfOther;
}

int32_t SectionIndex(const std::string& s) {
  for (int32_t i = 0; i < 5; ++i)
    if (s == kSections[i]) return i;
  return 5;
}

void CloseDxfLog() { CloseSideTextFile(dxfLog); }

// Every pointer into the stores is reset along with them.
void FreeDxfLists() {
  vertexStore.clear();
  entityStore.clear();
  blockStore.clear();
  layerStore.clear();
  blocksByName.clear();
  layersByName.clear();
  firstBlock = lastBlock = currentBlock = nullptr;
  lastLayer = nullptr;
  pendingFirst = pendingLast = nullptr;
  entityTail = nullptr;
  DxfCurrentEntity = nullptr;
}

// A known name returns its block unchanged, keeping its base point and entities. A new block takes
// its base point from slots 10, 20 as they stand and is appended to the block chain.
DxfBlock* SelectDxfBlock(const std::string& name) {
  auto it = blocksByName.find(name);
  if (it != blocksByName.end()) return currentBlock = it->second;
  DxfBlock& b = blockStore.emplace_back();
  b.Name = name;
  b.BaseX = S(10);
  b.BaseY = S(20);
  if (lastBlock) lastBlock->Next = &b;
  if (!firstBlock) firstBlock = &b;
  lastBlock = &b;
  blocksByName.emplace(name, &b);
  return currentBlock = &b;
}

void AddDxfVertexValue(int32_t code, double v) {
  uint32_t bit = 0;
  switch (code) {
    case 10: bit = kDxfHasX; break;
    case 20: bit = kDxfHasY; break;
    case 30: bit = kDxfHasZ; break;
    case 42: bit = kDxfHasBulge; break;
    case 11: bit = kDxfHasX2; break;
    case 21: bit = kDxfHasY2; break;
    case 31: bit = kDxfHasZ2; break;
    default: return;
  }
  // A new vertex starts when none is pending or the pending one already has this field. Example:
  // LINE groups 10, 20, 30, 11, 21, 31 fill one vertex, while LWPOLYLINE 10, 20, 42, 10, 20 gives
  // two, with the bulge on the first.
  if (!pendingLast || (pendingLast->Fields & bit)) {
    DxfVertex& n = vertexStore.emplace_back();
    if (pendingLast)
      pendingLast->Next = &n;
    else
      pendingFirst = &n;
    pendingLast = &n;
  }
  DxfVertex& t = *pendingLast;
  t.Fields |= bit;
  switch (code) {
    case 10: t.X = v; break;
    case 20: t.Y = v; break;
    case 30: t.Z = v; break;
    case 42: t.Bulge = v; break;
    case 11: t.X2 = v; break;
    case 21: t.Y2 = v; break;
    default: t.Z2 = v; break;
  }
}

void FreePendingVertices() { pendingFirst = pendingLast = nullptr; }

void StoreDxfEntity() {
  DxfEntity& e = entityStore.emplace_back();
  e.Kind = Truncated(S(0));
  e.Layer = Truncated(S(8));
  e.Colour = Truncated(S(62));
  switch (e.Kind) {
    case DxfInsert:
      e.Name = currentName;
      // Scales of 1e-9 or less, zero and negative ones included, become 1.
      e.D41 = S(41) > 0.000000001 ? S(41) : 1.0;
      e.D42 = S(42) > 0.000000001 ? S(42) : 1.0;
      e.D43 = S(43), e.D44 = S(44), e.D45 = S(45), e.D50 = S(50), e.D70 = S(70), e.D71 = S(71);
      break;
    case DxfArc: e.D40 = S(40), e.D50 = S(50), e.D51 = S(51); break;
    case DxfCircle: e.D40 = S(40); break;
    case DxfSpline:
      e.D40 = S(40), e.D41 = S(41), e.D50 = S(50), e.D51 = S(51), e.D70 = S(70), e.D71 = S(71), e.D73 = S(73),
      e.D74 = S(74);
      break;
    case DxfLwPolyline: e.D40 = S(40), e.D41 = S(41), e.D70 = S(70), e.D90 = S(90); break;
    case DxfEllipse: e.D40 = S(40), e.D41 = S(41), e.D50 = S(50), e.D51 = S(51), e.D74 = S(74); break;
    case DxfPolyline: e.D70 = S(70), e.D90 = S(90); break;
    default: break;
  }
  // Entities other than INSERT are named by their keyword for the log.
  if (e.Name.empty()) e.Name = (e.Kind >= 0 && e.Kind < 22) ? kKeywords[e.Kind] : "";
  e.Vertices = pendingFirst;
  FreePendingVertices();
  // Entities read before any block or section go into the ENTITIES block.
  if (!currentBlock) SelectDxfBlock("ENTITIES");
  if (!currentBlock->Entities) {
    currentBlock->Entities = &e;
  } else if (entityTail) {
    entityTail->Next = &e;
  } else {
    // The block's list was closed by ENDBLK and is opened again by a later definition.
    DxfEntity* last = currentBlock->Entities;
    while (last->Next) last = last->Next;
    last->Next = &e;
  }
  entityTail = &e;
  // Slots persist between entities, so these are reset to keep one INSERT's scale or one
  // polyline's closed flag from reaching the next entity that lacks those groups.
  if (e.Kind == DxfInsert) S(41) = S(42) = 1.0;
  if (e.Kind == DxfLwPolyline || e.Kind == DxfPolyline) S(70) = 0;
}

std::string Point2(double x, double y) { return "( " + DxfLogNumber(x) + " / " + DxfLogNumber(y) + " )"; }

// The entity whose kind is still in slot 0 is complete.
void FinishDxfEntity(bool inBlocks) {
  const int32_t kind = Truncated(S(0));
  switch (kind) {
    // Drawable kinds are logged with their first point and stored together with the vertices
    // gathered since the last group 0.
    case DxfPoint: case DxfLine: case DxfArc: case DxfCircle: case DxfLwPolyline: case DxfEllipse: case DxfSpline:
    case DxfPolyline: case DxfVertexKind: case DxfSeqEnd:
      WriteDxfLog(std::string(kKeywords[kind]) + " " + Point2(S(10), S(20)) + "\n");
      StoreDxfEntity();
      break;
    case DxfInsert:
      WriteDxfLog("INSERT - " + currentName + " ( " + DxfLogNumber(S(10)) + " / " + DxfLogNumber(S(20)) + " / " +
                  DxfLogNumber(S(41)) + " / " + DxfLogNumber(S(42)) + " )\n");
      StoreDxfEntity();
      break;
    case DxfBlockKind:
      // Only a BLOCK inside the BLOCKS section opens a block; entityTail moves to the end of any
      // list the name already has, so a second definition appends to it.
      if (!inBlocks) break;
      WriteDxfLog("BLOCK - " + currentName + " " + Point2(S(10), S(20)) + "\n");
      SelectDxfBlock(currentName);
      // The header's own point is the base point, not the first vertex of the block's first entity.
      FreePendingVertices();
      entityTail = nullptr;
      if (currentBlock->Entities) {
        entityTail = currentBlock->Entities;
        while (entityTail->Next) entityTail = entityTail->Next;
      }
      break;
    case DxfEndBlk:
      if (!inBlocks) break;
      WriteDxfLog("ENDBLOCK\n");
      FreePendingVertices();
      entityTail = nullptr;
      break;
    default: break;
  }
}

void EmitEntity(DxfEntity* e) {
  // Loads layer and colour into slots 8 and 62 for the tool choice and the first vertex into the
  // slots before the emitter runs. A circle is an arc from 0° to 360°, and the radius takes only
  // the X scale. POINT is the one stored kind that reaches the default, since WriteDxfJob handles
  // INSERT itself.
  DxfCurrentEntity = e;
  S(8) = e->Layer;
  S(62) = e->Colour;
  switch (e->Kind) {
    case DxfLine:
      NextDxfVertex(DxfFirstVertex);
      EmitDxfLine();
      break;
    case DxfArc: case DxfCircle:
      NextDxfVertex(DxfFirstVertex);
      S(40) = e->D40 * DxfCurrentMapping.ScaleX;
      S(50) = e->Kind == DxfArc ? e->D50 : 0.0;
      S(51) = e->Kind == DxfArc ? e->D51 : 360.0;
      EmitDxfArc();
      break;
    case DxfSpline: EmitDxfSpline(); break;
    case DxfLwPolyline: EmitDxfLwPolyline(); break;
    case DxfEllipse: EmitDxfEllipse(); break;
    case DxfPolyline: EmitDxfPolylineStart(); break;
    case DxfVertexKind: EmitDxfPolylineVertex(); break;
    case DxfSeqEnd: EmitDxfPolylineEnd(); break;
    default:
      NextDxfVertex(DxfFirstVertex);
      EmitDxfPoint();
      break;
  }
}

// One level of INSERT expansion: the mapping to restore and the INSERT to continue after when the
// block's list ends.
struct InsertFrame {
  DxfMapping Saved;
  DxfEntity* Insert;
  DxfBlock* Block;
};

// A refused or simplified INSERT goes to the log and into the message.
void LogInsertNote(const DxfEntity* e, const char* what) {
  WriteDxfLog("*** INSERT - " + e->Name + " " + what + "\n");
}

void WriteDxfJob() {
  PenUpMove();
  JobDataEnd = 1;
  CloseJobListingFile();
  DxfBlock* root = SelectDxfBlock("ENTITIES");
  std::vector<InsertFrame> frames;
  DxfEntity* e = root->Entities;
  // A stack of frames replaces recursion: when a list ends, the outer mapping comes back and the
  // walk resumes after the INSERT; an empty stack ends the job.
  while (!JobLoadAbort && !JobRecordLimitHit) {
    if (!e) {
      if (frames.empty()) break;
      DxfCurrentMapping = frames.back().Saved;
      e = frames.back().Insert->Next;
      frames.pop_back();
      continue;
    }
    if (e->Kind != DxfInsert) {
      EmitEntity(e);
      e = e->Next;
      continue;
    }
    auto found = blocksByName.find(e->Name);
    DxfBlock* block = found != blocksByName.end() ? found->second : nullptr;
    // An INSERT of the ENTITIES block or of a block already being expanded is logged and skipped,
    // as is one beyond kDxfMaxInsertDepth levels.
    bool nested = block == root;
    for (const InsertFrame& f : frames) nested = nested || f.Block == block;
    if (nested || static_cast<int32_t>(frames.size()) >= kDxfMaxInsertDepth) {
      LogInsertNote(e, nested ? "refers to a block that is being inserted: not expanded"
                              : "nested too deep: not expanded");
      NoteDxfNotApplied(nested ? "INSERTs of a block inside itself were not expanded"
                               : "INSERTs nested deeper than " + std::to_string(kDxfMaxInsertDepth) +
                                     " levels were not expanded");
      e = e->Next;
      continue;
    }
    // Rotation (group 50) and rows or columns (groups 70, 71 above 1) are only reported; the block
    // is still drawn once.
    if (e->D50 != 0 || Truncated(e->D70) > 1 || Truncated(e->D71) > 1) {
      LogInsertNote(e, "with rotation or rows and columns: drawn once, unrotated");
      NoteDxfNotApplied("the rotation and the rows and columns of INSERTs were not applied");
    }
    // An unknown name gets a new empty block, so its frame is popped on the next pass.
    if (!block) block = SelectDxfBlock(e->Name);
    frames.push_back({DxfCurrentMapping, e, block});
    const DxfMapping outer = DxfCurrentMapping;
    const double ix = e->Vertices ? e->Vertices->X : 0, iy = e->Vertices ? e->Vertices->Y : 0;
    // The inner mapping goes through the outer one: outer(insert + scale * (p - base)).
    DxfCurrentMapping.ScaleX = outer.ScaleX * e->D41;
    DxfCurrentMapping.ScaleY = outer.ScaleY * e->D42;
    DxfCurrentMapping.OffsetX = outer.OffsetX + outer.ScaleX * ix - DxfCurrentMapping.ScaleX * block->BaseX;
    DxfCurrentMapping.OffsetY = outer.OffsetY + outer.ScaleY * iy - DxfCurrentMapping.ScaleY * block->BaseY;
    e = block->Entities;
  }
  DxfCurrentMapping = {0, 0, 1, 1};
  CloseDxfLog();
  FreeDxfLists();
  PenUpMove();
  // Each simplification appears once in the notice, followed by the log's file name.
  if (!notApplied.empty()) {
    DxfLoadNotice = "This drawing was not loaded exactly as drawn:";
    for (const std::string& n : notApplied) DxfLoadNotice += "\n- " + n;
    DxfLoadNotice += "\nThe log " + MakeExeFileName(ExePath, "DXFLOG") + " names each entity.";
    ShowDxfLoadMessage(DxfLoadNotice);
  }
}

// One line (at most 299 characters, leading blanks removed); false at the end of the data.
bool ReadDxfLine() {
  lineLength = 0;
  size_t read = 0;
  bool any = false;
  for (;;) {
    const unsigned char c = ReadJobChar();
    if (c == 0) break;
    any = true;
    if (++read == kLineRead || c == '\n') break;  // the last character read is dropped
    lineBuffer[lineLength++] = static_cast<char>(c);
  }
  lineBuffer[lineLength] = 0;
  // True when at least one character arrived, so a last line without a line break still counts.
  return any;
}

// Handles the value of the pending group code; returns 0 only after EOF has written the job.
int32_t ValueLine(const char* s, size_t n) {
  const int32_t code = pendingCode;
  codePending = false;
  // A value starting with '{' opens a brace group, which DxfReaderStep skips until a line starting
  // or ending with '}'.
  if (!braceOpen && n > 0 && s[0] == '{') {
    braceOpen = 1;
    return 1;
  }
  // In a skipped section only 0 / ENDSEC matters, and it marks the section as closed.
  if (skipSection) {
    if (code == 0 && n == 6 && std::memcmp(s, "ENDSEC", 6) == 0) {
      skipSection = 0;
      S(0) = DxfEndSec;
      S(2) = -1;
      WriteDxfLog("ENDSEC\n");
    }
    return 1;
  }
  // A skipped entity lasts until the next group 0, which is then handled normally, so its
  // coordinates never reach the vertex list.
  if (skipEntity) {
    if (code != 0) return 1;
    skipEntity = 0;
  }
  // Slot 2 holds the open section: 2 for BLOCKS, 3 for ENTITIES, −1 after ENDSEC.
  const int32_t section = Truncated(S(2));
  if (section == 2 || section == 3) {
    switch (code) {
      case 10: case 20: case 30: case 11: case 21: case 31: case 42: {
        const double v = ParseDxfNumber(s, s + n);
        S(code) = v;
        AddDxfVertexValue(code, v);
        break;
      }
      case 62: case 41: case 40: case 50: case 51: case 70: case 71: case 73: case 74: case 90:
        S(code) = ParseDxfNumber(s, s + n);
        break;
      case 2: currentName.assign(s, n); break;
      case 0: {
        // A group 0 ends the entity whose kind is still in slot 0 before the new kind replaces it.
        FinishDxfEntity(section == 2);
        const int32_t kind = KeywordIndex(s, n);
        S(0) = kind;
        if (kind == DxfText || kind == DxfAttDef || kind == DxfHatch || kind == DxfOther) skipEntity = 1;
        if (kind == DxfEndSec) {
          WriteDxfLog("ENDSEC\n");
          S(2) = -1;
        }
        break;
      }
      default: break;
    }
  } else if (code == 0) {
    // Outside those sections, group 0 brings SECTION, ENDSEC or EOF, and EOF writes the job and
    // ends the read.
    const int32_t kind = KeywordIndex(s, n);
    S(0) = kind;
    if (kind == DxfEof) {
      WriteDxfJob();
      return 0;
    }
  } else if (code == 2) {
    const std::string name(s, n);
    const int32_t index = SectionIndex(name);
    S(2) = index;
    if (index == 3) {
      WriteDxfLog("SECTION ENTITIES\n");
      SelectDxfBlock("ENTITIES");
      entityTail = nullptr;
      if (currentBlock->Entities) {
        entityTail = currentBlock->Entities;
        while (entityTail->Next) entityTail = entityTail->Next;
      }
    } else if (index == 2) {
      WriteDxfLog("SECTION BLOCKS\n");
    } else {
      WriteDxfLog("SECTION " + name + "\n");
      skipSection = 1;
    }
  }
  // Layer names become numbers in every part of the file that is not skipped.
  if (code == 8 && n > 0) S(8) = DxfLayerIndex(std::string(s, n));
  return 1;
}
}  // namespace

void WriteDxfLog(const std::string& text) { WriteSideText(dxfLog, text); }

std::string DxfLogNumber(double v) {
  char out[64];
  const size_t n = FormatFixed(out, v, 0, 3);
  return std::string(out, n);
}

void NoteDxfNotApplied(const std::string& what) {
  // Each text is kept once, in the order first noted.
  for (const std::string& n : notApplied)
    if (n == what) return;
  notApplied.push_back(what);
}

// Layers are numbered 1, 2, … in the order their names are first met; the number becomes the tool
// in SelectDxfLayerTool.
int32_t DxfLayerIndex(const std::string& name) {
  auto it = layersByName.find(name);
  if (it != layersByName.end()) return it->second;
  DxfLayer& l = layerStore.emplace_back();
  l.Name = name;
  if (lastLayer) lastLayer->Next = &l;
  lastLayer = &l;
  const int32_t index = static_cast<int32_t>(layerStore.size());
  layersByName.emplace(name, index);
  return index;
}

void DxfReaderInit() {
  // Clears the previous load's lists and log before a new log is opened beside the program.
  FreeDxfLists();
  CloseDxfLog();
  notApplied.clear();
  DxfLoadNotice.clear();
  dxfLog = OpenSideTextFile(MakeExeFileName(ExePath, "DXFLOG"));
  WriteDxfLog("DXFLOG Quorvex " + JobFileName + "\n\n");
  for (double& s : DxfSlots) s = 0;
  // Slot 0 starts at −1, no kind, so the first group 0 finishes nothing.
  S(0) = -1;
  // The first line is read as a group code.
  codePending = true;
  pendingCode = -1;
  ReaderPosition = {0, 0, 0, 0};
  JobSourceLine = 0;
  CreateJobListingFile();
  DxfLastTool = -1;
  DxfArcStep = ParamTable[P::KR].value;
  braceOpen = skipSection = skipEntity = 0;
  DxfForcedPenUp = 1;
  DxfPolylineState = 0;
  DxfFirstPolylineVertex = DxfVertex{};
  currentName.clear();
  // Unless parameter NOAMDXF is set, parameter MA becomes 3 with the change logged, before the job
  // transform is updated.
  if (!ParamTable[P::NOAMDXF].value) {
    LogParamChange(P::MA, ParamTable[P::MA].value, 3);
    ParamTable[P::MA].value = 3;
  }
  UpdateJobTransformOn();
  // The ENTITIES block is created first so that it heads the block chain.
  SelectDxfBlock("ENTITIES");
  DxfCurrentMapping = {0, 0, 1, 1};
}

int32_t DxfReaderStep() {
  // Reads one line per call; returns 1 to go on and 0 once the job is written.
  if (!ReadDxfLine()) {
    // A cut file: write what was collected, as the end marker would.
    WriteDxfLog("*** the file ended without the group 0 EOF\n");
    NoteDxfNotApplied("the file ended without its end marker (0 / EOF): it may be cut short and lack entities");
    const int32_t section = Truncated(DxfSlots[2]);
    // The entity being read when the data stopped is stored unless it was being skipped.
    if (!skipEntity && !skipSection && (section == 2 || section == 3)) FinishDxfEntity(section == 2);
    WriteDxfJob();
    return 0;
  }
  size_t start = 0;
  while (start < lineLength && lineBuffer[start] == ' ') ++start;
  const char* s = lineBuffer + start;
  const size_t n = lineLength - start;
  if (braceOpen) {
    if (n > 0 && (s[0] == '}' || s[n - 1] == '}')) {
      braceOpen = 0;
      codePending = true;
    }
    return 1;
  }
  // Code and value lines alternate, and codePending says which one this line is.
  if (codePending) {
    pendingCode = ParseGroupCode(s, s + n);
    codePending = false;
    return 1;
  }
  const int32_t r = ValueLine(s, n);
  codePending = true;
  return r;
}
