#pragma once
#include <cstdint>
#include <string>

// The language texts: every text the user sees is addressed by (section, id) and looked up
// in one table holding all loaded languages. Texts are UTF-8 in memory.

constexpr int kTextSections = 10;
constexpr int kTextIds = 600;
constexpr int kTextLanguages = 26;

// Section 0 holds the build texts, sections 1-9 the texts of the language files; the
// language varies fastest. An entry for which nothing was loaded is empty.
extern std::string TextTable[kTextSections][kTextIds][kTextLanguages];

extern int32_t LanguageIndex;       // the column GetText and LoadTexte read
extern int32_t LastLanguageIndex;   // last language loaded over both files, -1 for none
extern std::string LanguageNames[kTextLanguages];       // in load order, 8-bit file first
extern std::string Lng2LanguageNames[kTextLanguages];  // those that came from QUORVEX.LNG2
extern int32_t LastLng2Index;                          // last of them, -1 for none
// Per section: the highest id of a text read from either file (0 when none was read).
extern int32_t MaxTextId[kTextSections];

// The language files lie beside the program under a fixed base name.
std::string LanguageFilePath8();   // QUORVEX.LNG, Windows-1252
std::string LanguageFilePath16();  // QUORVEX.LNG2, UTF-16LE

// Empties the table and reads both files, then applies the brand name, the build texts and
// the unit texts. A missing file is skipped.
void LoadLanguageFiles();

// The pieces of LoadLanguageFiles, for the language text editor and tests.
void ResetLanguageTexts();                       // step 1: empty table, no language
void LoadLanguageFile8(const std::string& path);   // false-free: a file that does not open is skipped
void LoadLanguageFile16(const std::string& path);
void ApplyOemBrandName();
void StoreBuildTexts();
void StoreUnitTexts();

// The text of (section, id) in the current language, "\r" (backslash and r) turned into a
// carriage return; empty when the language lacks it or the address is out of range.
std::string GetText(int32_t section, int32_t id);
// The table entry as stored (no escape resolved); empty out of range.
const std::string& RawText(int32_t section, int32_t id, int32_t language);

void SetLanguage(int32_t index);
int32_t GetLanguageCount();

// The font character set the forms would take for the current language: Shift-JIS (128)
// for a language named "japanisch" in any letter case, else the default set (1).
int32_t LanguageCharset();

// The build texts that section 0 receives.
const char* BuildNumberText();   // seven decimal digits
std::string BuildDateText();     // DD.MM.YYYY
std::string VersionText();       // major.minor/build
