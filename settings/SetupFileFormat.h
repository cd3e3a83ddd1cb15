#pragma once
#include <cstddef>
#include <string>
#include <vector>

// What the machine setup files (full profiles and selective files) share: the extensions by
// controller variant, the head lines, section headers and the lines of a file as read.

// ".QVMS"/".QVMTS" with variant 0, ".QMS"/".QMTS" with the others.
std::string SetupFileExtension(bool selective);
// The path with its extension (if any) replaced by ext.
std::string WithExtension(const std::string& path, const std::string& ext);
// The file name without folder and extension.
std::string FileStem(const std::string& path);

// The variant line: one word naming the controller variant of this installation.
std::string SetupVariantWord();
// "Version:<five digits> Serial:<seven characters> Version:<controller> HWSerial:<hardware>".
std::string SetupVersionLine();

// Only the first 89 characters of a line are examined.
constexpr size_t kSetupLineExamined = 89;
// The header of a section: "--- NAME ---".
std::string SectionHeader(const std::string& name);
// The name a header line carries in its characters 5 to 8, trailing blanks and '-' cut.
std::string SectionName(const std::string& line);

// The lines of a setup file with a cursor; a section's body runs up to the next line that
// begins with '-' or the end of the file.
class SetupLines {
 public:
  bool Read(const std::string& path);
  bool AtEnd() const { return at_ >= lines_.size(); }
  // The current line ("" at the end).
  const std::string& Current() const;
  bool CurrentIsHeader() const { return !AtEnd() && !Current().empty() && Current()[0] == '-'; }
  void Advance() { if (!AtEnd()) ++at_; }
  // From the line after the current header up to the next header; the cursor ends on it.
  std::vector<std::string> Body();
  // At a section header other than "--- END ---": its name and body, the cursor then on the
  // next header. False at the end of the file, at a line that is no header and at END.
  bool NextSection(std::string& name, std::vector<std::string>& body);
  // The cursor is on "--- END ---".
  bool AtEndSection() const;

 private:
  std::vector<std::string> lines_;
  size_t at_ = 0;
};

// The text before the first '=' (the whole line without one).
std::string LineKey(const std::string& line);
// PW1, PW2 and MP: a line for them is never written into a setup file nor taken from one.
bool IsSecretLine(const std::string& line);
