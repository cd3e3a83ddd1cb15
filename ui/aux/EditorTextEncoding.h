#pragma once
#include <string>
#include <string_view>

// The encodings the NC text editor reads a file in, and writes it back in: a file keeps its
// own encoding and its byte-order mark (or its lack of one) through an edit.
enum class EditorEncoding { Utf8, Utf8WithMark, Utf16Le, Utf16Be, Cp1252 };

struct EditorText {
  std::string text;  // UTF-8, lines ended by "\n"
  EditorEncoding encoding = EditorEncoding::Cp1252;
};

// A byte-order mark decides; else valid UTF-8 is UTF-8, anything else Windows-1252.
EditorText DecodeEditorFile(std::string_view bytes);
// The text in the encoding with CR LF line ends; characters that Windows-1252 lacks become
// its default character.
std::string EncodeEditorFile(std::string_view text, EditorEncoding encoding);
