/*
 * Fills the global text table, indexed by section, id and language slot, from two language files
 * in the program folder: an 8-bit one converted by Cp1252ToUtf8 and a UTF-16 one. Each file is cut
 * into pieces by ReadPieces, and each piece goes to a line handler that either starts a new
 * language slot at a header or stores a quoted text into the current slot. LoadLanguageFiles
 * resets the table and reads the 8-bit file before the UTF-16 file, so the latter's languages
 * follow in slot order. It then replaces the product name by the brand and writes fixed build and
 * unit texts. RawText and GetText read the table afterwards.
 */
#include "app/LanguageTexts.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include <QString>

#include "app/BrandNames.h"
#include "app/ProgramGlobals.h"
#include "platform/TextCodec.h"
#include "platform/TextFile.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"

std::string TextTable[kTextSections][kTextIds][kTextLanguages];

int32_t LanguageIndex = 0;
// -1 means no language header has been read yet; texts that come before the first header are
// dropped.
int32_t LastLanguageIndex = -1;
std::string LanguageNames[kTextLanguages];
std::string Lng2LanguageNames[kTextLanguages];
int32_t LastLng2Index = -1;
int32_t MaxTextId[kTextSections] = {};

namespace {

constexpr int kParamOem = 311;
constexpr size_t kRead8 = 189;    // bytes one read of the 8-bit file takes
constexpr size_t kRead16 = 499;   // characters one read of the UTF-16 file takes
constexpr char kProductName[] = "Quorvex";

const std::string kEmpty;

bool IsWhite(unsigned char c) { return c <= 32; }

void TrimLeft(std::string& s) {
  size_t i = 0;
  while (i < s.size() && IsWhite(static_cast<unsigned char>(s[i]))) ++i;
  s.erase(0, i);
}

void TrimRightWhite(std::string& s) {
  while (!s.empty() && IsWhite(static_cast<unsigned char>(s.back()))) s.pop_back();
}

// A decimal number made of digits only, with an optional sign; false for anything else.
bool ParseDecimal(const std::string& s, int32_t& out) {
  if (s.empty()) return false;
  size_t i = 0;
  bool neg = false;
  if (s[0] == '-' || s[0] == '+') {
    neg = s[0] == '-';
    i = 1;
  }
  if (i >= s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // The cap keeps v within int32_t. "+" or "-" alone, "12a" and "3000000000" all give false,
    // while "-12" gives -12.
    if (v > 1000000000) return false;
  }
  out = static_cast<int32_t>(neg ? -v : v);
  return true;
}

bool InRange(int32_t section, int32_t id) {
  return section >= 0 && section < kTextSections && id >= 0 && id < kTextIds;
}

// A section's range grows to every id read in either file: taking it from the 8-bit file
// alone would let the language editor drop the UTF-16 file's higher texts when it saves.
void NoteTextId(int32_t section, int32_t id) { MaxTextId[section] = std::max(MaxTextId[section], id); }

// Splits a text into pieces as the file reads would: at line ends (LF, CR LF, lone CR),
// and a longer line into pieces of at most maxRead units.
template <typename S>
std::vector<S> ReadPieces(const S& text, size_t maxRead) {
  std::vector<S> pieces;
  size_t start = 0;
  const size_t n = text.size();
  while (start < n) {
    size_t end = start;
    while (end < n && text[end] != '\n' && text[end] != '\r') ++end;
    size_t next = end;
    if (next < n) {
      if (text[next] == '\r' && next + 1 < n && text[next + 1] == '\n') next += 2;
      else next += 1;
    }
    // An empty line still yields one empty piece. A 400-unit line with maxRead 189 yields pieces
    // of 189, 189 and 22 units, and a final line end adds no empty piece.
    if (end == start) pieces.emplace_back();
    for (size_t p = start; p < end; p += maxRead) pieces.push_back(text.substr(p, std::min(maxRead, end - p)));
    start = next;
  }
  return pieces;
}

// False when the header would start a 27th language: the file's reading ends there.
bool StartLanguage(const std::string& name, bool fromUtf16) {
  // Both files share the slots: a UTF-16 header takes the next slot after the 8-bit ones and also
  // gets its own entry in Lng2LanguageNames.
  if (LastLanguageIndex + 1 >= kTextLanguages) return false;
  ++LastLanguageIndex;
  LanguageNames[LastLanguageIndex] = name;
  if (fromUtf16) {
    ++LastLng2Index;
    Lng2LanguageNames[LastLng2Index] = name;
  }
  return true;
}

// One piece of the 8-bit file; false ends the file.
bool HandleLine8(std::string line) {
  TrimLeft(line);
  if (line.empty()) return true;
  // Any line holding "/[" anywhere counts as a header and is checked before the text format.
  const size_t header = line.find("/[");
  if (header != std::string::npos) {
    // The name starts after "/[" and is p - 4 long, p the 1-based place of the last ']' or '/'.
    const size_t last = line.find_last_of("]/");
    const long len = static_cast<long>(last) + 1 - 4;
    const size_t from = header + 2;
    std::string name;
    if (len > 0 && from < line.size()) name = line.substr(from, static_cast<size_t>(len));
    return StartLanguage(Cp1252ToUtf8(name), false);
  }
  TrimRightWhite(line);
  const size_t first = line.find('"');
  const size_t last = line.rfind('"');
  // Lines without two quotes, or with empty quotes, are skipped, so an empty text leaves the
  // stored entry as it was.
  if (first == std::string::npos || last == first || last == first + 1) return true;
  // For 1 203 "Open", the text is Open; the head 1 203 splits at its last blank into section 1 and
  // id 203. Anything after the closing quote is ignored.
  const std::string text = line.substr(first + 1, last - first - 1);
  std::string head = line.substr(0, first);
  TrimRightWhite(head);
  const size_t split = head.find_last_of(" \t");
  if (split == std::string::npos) return true;
  std::string idText = head.substr(split + 1);
  std::string sectionText = head.substr(0, split);
  TrimRightWhite(sectionText);
  TrimLeft(sectionText);
  int32_t section = 0, id = 0;
  if (!ParseDecimal(sectionText, section) || !ParseDecimal(idText, id)) return true;
  if (!InRange(section, id) || LastLanguageIndex < 0) return true;
  NoteTextId(section, id);
  TextTable[section][id][LastLanguageIndex] = Cp1252ToUtf8(text);
  return true;
}

bool IsBlankOrTab(char16_t c) { return c == u' ' || c == u'\t'; }

// One piece of the UTF-16 file; false ends the file.
bool HandleLine16(const std::u16string& line) {
  // A byte-order mark is passed over only for the header test; in a text line, the gather below
  // passes over it like any other non-digit.
  size_t from = (!line.empty() && line[0] == 0xFEFF) ? 1 : 0;
  if (from < line.size() && line[from] == u'[') {
    std::u16string rest = line.substr(from + 1);
    size_t end = rest.find(u']');
    if (end == std::u16string::npos) end = rest.find(u' ');
    if (end != std::u16string::npos) rest.resize(end);
    return StartLanguage(Cp1252ToUtf8(Utf8ToCp1252(Utf16ToUtf8(rest))), true);
  }
  // Digits are gathered, every other character passed over.
  auto gather = [](int64_t v, char16_t c) {
    // The cap stops growth past nine digits and drops further digits, so an overlong section or id
    // falls outside the range check.
    if (c >= u'0' && c <= u'9' && v < 100000000) v = v * 10 + (c - u'0');
    return v;
  };
  size_t i = 0;
  int64_t section = 0;
  while (i < line.size() && !IsBlankOrTab(line[i])) section = gather(section, line[i++]);
  if (i >= line.size()) return true;  // ends before a blank or tab
  while (i < line.size() && IsBlankOrTab(line[i])) ++i;
  int64_t id = 0;
  while (i < line.size() && !IsBlankOrTab(line[i]) && line[i] != u'"') id = gather(id, line[i++]);
  // Only sections 1 to 9 are taken from this file. For 3, a tab, 150 "x", the section is 3, the id
  // is 150 and the text is x.
  if (section < 1 || section > 9 || id < 0 || id >= kTextIds) return true;
  const size_t open = line.find(u'"', i);
  if (open == std::u16string::npos) return true;
  const size_t close = line.find(u'"', open + 1);
  if (close == std::u16string::npos) return true;
  if (LastLanguageIndex < 0) return true;
  NoteTextId(static_cast<int32_t>(section), static_cast<int32_t>(id));
  TextTable[section][id][LastLanguageIndex] = Utf16ToUtf8(line.substr(open + 1, close - open - 1));
  return true;
}

int DateMonth(const char* mon) {
  static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int m = 0; m < 12; ++m)
    if (std::strncmp(mon, names[m], 3) == 0) return m + 1;
  // An unknown month name falls back to 1.
  return 1;
}

}  // namespace

std::string LanguageFilePath8() { return ExeDir + "resources/QUORVEX.LNG"; }
std::string LanguageFilePath16() { return ExeDir + "resources/QUORVEX.LNG2"; }

void ResetLanguageTexts() {
  LastLanguageIndex = -1;
  LastLng2Index = -1;
  // std::string().swap frees each entry's buffer, which clear would keep.
  for (auto& section : TextTable)
    for (auto& id : section)
      for (auto& text : id) std::string().swap(text);
  for (auto& n : LanguageNames) n.clear();
  for (auto& n : Lng2LanguageNames) n.clear();
  for (auto& id : MaxTextId) id = 0;
}

void LoadLanguageFile8(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return;
  for (const std::string& piece : ReadPieces(bytes, kRead8))
    if (!HandleLine8(piece)) return;
}

void LoadLanguageFile16(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return;
  // Code units as they stand: a byte-order mark stays in the first line.
  std::u16string units;
  units.reserve(bytes.size() / 2);
  // Bytes are paired little-endian into code units; an odd last byte is dropped.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  for (const std::u16string& piece : ReadPieces(units, kRead16))
    if (!HandleLine16(piece)) return;
}

void LoadLanguageFiles() {
  // The reset comes first so that a reload does not append languages after the old ones.
  ResetLanguageTexts();
  LoadLanguageFile8(LanguageFilePath8());
  LoadLanguageFile16(LanguageFilePath16());
  // Brand replacement comes after both files so that it covers every loaded text. The build and
  // unit texts are written afterwards and never pass through it.
  ApplyOemBrandName();
  StoreBuildTexts();
  StoreUnitTexts();
}

void ApplyOemBrandName() {
  const std::string brand = OemBrandName(ParamTable[kParamOem].value);
  // The window title is set to the brand even when the brand equals kProductName.
  if (Quorvex) Quorvex->setWindowTitle(QString::fromStdString(brand));
  if (brand == kProductName) return;
  const std::string_view product = kProductName;
  // Section 0 is skipped; in the other sections every occurrence is replaced, from left to right
  // and without overlap.
  for (int s = 1; s < kTextSections; ++s)
    for (int id = 0; id < kTextIds; ++id)
      for (auto& text : TextTable[s][id]) {
        if (text.find(product) == std::string::npos) continue;
        std::string out;
        size_t pos = 0;
        for (size_t hit; (hit = text.find(product, pos)) != std::string::npos; pos = hit + product.size())
          out.append(text, pos, hit - pos).append(brand);
        out.append(text, pos, std::string::npos);
        text = std::move(out);
      }
}

// The same build number as the protocol header.
const char* BuildNumberText() { return "4000000"; }

std::string BuildDateText() {
  // __DATE__ is "Mmm dd yyyy", fixed when this unit is compiled.
  const char* d = __DATE__;
  char out[32];
  // __DATE__ pads a one-digit day with a blank, so " 5" gives 05; the year is taken from the last
  // four characters.
  const int day = (d[4] == ' ' ? 0 : d[4] - '0') * 10 + (d[5] - '0');
  std::snprintf(out, sizeof out, "%02d.%02d.%.4s", day, DateMonth(d), d + 7);
  return out;
}

std::string VersionText() { return std::string("4.0/") + BuildNumberText(); }

void StoreBuildTexts() {
  const std::string build = BuildNumberText();
  const std::string date = BuildDateText();
  const std::string version = VersionText();
  for (int l = 0; l < kTextLanguages; ++l) {
    TextTable[0][0][l] = build;
    TextTable[0][1][l] = date;
    TextTable[0][2][l] = version;
  }
}

void StoreUnitTexts() {
  static const struct {
    int id;
    const char* text;
  } units[] = {{80, "mm/U"},   {81, "mm"},     {82, "mm/s"},      {83, "mm/min"},    {84, "inch"},
               {85, "inch/min"}, {295, "°"}, {296, "°/s"}, {297, "°/min"}, {298, "°/U"}};
  for (int l = 0; l < kTextLanguages; ++l)
    for (const auto& u : units) TextTable[4][u.id][l] = u.text;
}

const std::string& RawText(int32_t section, int32_t id, int32_t language) {
  // Out of range, a reference to a static empty string is returned, so a caller may keep the
  // reference just as it can for table entries.
  if (!InRange(section, id) || language < 0 || language >= kTextLanguages) return kEmpty;
  return TextTable[section][id][language];
}

std::string GetText(int32_t section, int32_t id) {
  std::string text = RawText(section, id, LanguageIndex);
  // Backslash-r becomes a carriage return here, unlike the line feed the form captions use.
  for (size_t p; (p = text.find("\\r")) != std::string::npos;) text.replace(p, 2, "\r");
  return text;
}

// No range check is done; an index outside the table makes RawText return empty texts.
void SetLanguage(int32_t index) { LanguageIndex = index; }

int32_t GetLanguageCount() { return LastLanguageIndex + 1; }

int32_t LanguageCharset() {
  if (LanguageIndex < 0 || LanguageIndex >= kTextLanguages) return 1;
  // Only a language named japanisch, compared case-insensitively, gives 128; an index out of range
  // gives 1.
  return QString::fromStdString(LanguageNames[LanguageIndex]).toLower() == QStringLiteral("japanisch") ? 128 : 1;
}
