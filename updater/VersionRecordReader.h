#pragma once
#include <cstdint>
#include <string>

// The version record that program files carry among their bytes: the NUL-terminated texts
// "VQ1/…", "VQ2/Version x.yy/…", "VQ3/<letter>/<dd.mm.yy>/…" in this order, and further on the
// marker "x.yy/rr", NUL (or 'X') and a three-letter variant code.

// Variant code of the last marker read: "PRO" 0, "USB" 1, "NET" 2, anything else -1.
extern int VariantCode;
// The letter of record 3 of the last core library read.
extern char CoreVariantLetter;

// Reads the record of a file. On success: the version number (major × 10000 + minor × 100 +
// revision), the file size and the date text of record 3; with coreFlag the letter of record 3
// becomes CoreVariantLetter. On failure shows message 100 to 103 with the path and returns false.
bool ReadVersionRecord(const std::string& path, int& version, int64_t& fileSize, std::string& dateText,
                       bool coreFlag = false);

// Size and modification time (seconds) of a file; both 0 and message 104 when it cannot be examined.
bool GetFileSizeTime(const std::string& path, int64_t& size, int64_t& modTime);

// "10.03.25" gives 20250310; a text that is not two-digit day, month and year gives 0.
void DateTextToNumber(const std::string& dateText, int& number);

// "%d.%02d/%02d": 41051 gives "4.10/51".
std::string VersionText(int version);
