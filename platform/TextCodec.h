#pragma once
#include <string>
#include <string_view>

// Files the program calls 8-bit are Windows-1252 on disk; memory holds UTF-8.
std::string Cp1252ToUtf8(std::string_view in);
// Characters without a Windows-1252 code become '?'.
std::string Utf8ToCp1252(std::string_view in);

// Invalid UTF-8 sequences become U+FFFD; unpaired surrogates too.
std::u16string Utf8ToUtf16(std::string_view in);
std::string Utf16ToUtf8(std::u16string_view in);

std::string ToUpperAscii(std::string_view in);
