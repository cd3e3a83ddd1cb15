#pragma once
#include <cstdint>
#include <string>

// ASCII DXF files: the reader only collects (block definitions, the entities of ENTITIES,
// layer names) until the group 0 "EOF", and then writes the whole job, expanding INSERTs into
// their blocks. A log of what it read lies beside the program (<exe>.DXFLOG).
void DxfReaderInit();
int32_t DxfReaderStep();
// The 1-based index of a layer name by first use.
int32_t DxfLayerIndex(const std::string& name);

// Nested INSERTs deeper than this are not expanded.
constexpr int32_t kDxfMaxInsertDepth = 32;

// The message after the last load that named what was drawn simplified or left out; empty
// when everything was applied.
extern std::string DxfLoadNotice;
