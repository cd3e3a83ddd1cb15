/*
 * Shared helpers for machine setup files. They choose the extension by controller variant, handle
 * path stems and extensions, and build the variant and version head lines. They also build and
 * parse section headers and provide a line cursor. SetupLines reads a whole file into lines.
 * NextSection then walks it header by header, and each call leaves the cursor on the next header
 * until the END header or a line that is not a header stops the walk. Secret lines are recognized
 * through the parameter table lookup.
 */
#include "settings/SetupFileFormat.h"

#include <cstdio>

#include "app/LanguageTexts.h"
#include "operations/CommandSequencer.h"
#include "platform/ProgramPaths.h"
#include "platform/TextFile.h"
#include "settings/ParamFileLine.h"
#include "settings/ParamTable.h"

namespace {

// Seven characters that tell installations apart: the start of the machine's id.
std::string InstallationText() {
  std::string id;
  // A missing or too short machine-id file yields the fixed seven zeros, so the serial field
  // always has seven characters.
  if (ReadFileBytes("/etc/machine-id", id) && id.size() >= 7) return id.substr(0, 7);
  return "0000000";
}

// The program version as five digits: major, two of minor, two of the build's revision.
std::string ProgramVersionDigits() {
  const std::string text = VersionText();  // "major.minor/build"
  int major = 0, minor = 0;
  long build = 0;
  // Fields sscanf cannot read stay 0. For example, "2.5/1234" gives major 2, minor 5 and build
  // 1234.
  std::sscanf(text.c_str(), "%d.%d/%ld", &major, &minor, &build);
  char out[16];
  // Each part is cut by modulo. For example, 2.5/1234 prints "20534", and a major of 12 keeps only
  // its 2.
  std::snprintf(out, sizeof out, "%d%02d%02ld", major % 10, minor % 100, build % 100);
  return out;
}

}  // namespace

std::string SetupFileExtension(bool selective) {
  if (ControllerVariant == 0) return selective ? ".QVMTS" : ".QVMS";
  return selective ? ".QMTS" : ".QMS";
}

std::string WithExtension(const std::string& path, const std::string& ext) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot counts only when it comes after the last slash. So "dir.v/file" with ".QMS" becomes
  // "dir.v/file.QMS" instead of losing its folder name.
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExt ? path.substr(0, dot) : path) + ext;
}

std::string FileStem(const std::string& path) {
  std::string name = BaseNameOf(path);
  const size_t dot = name.find_last_of('.');
  // A leading dot is kept, so a name like ".QMS" stays whole instead of becoming empty.
  // "a/b.c.QMS" gives "b.c".
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string SetupVariantWord() {
  switch (ControllerVariant) {
    case 0: return "OwnCore";
    case 3: return "UsbCore";
    case 5: return "ComCore";
    default: return "Variant" + std::to_string(ControllerVariant);
  }
}

std::string SetupVersionLine() {
  return "Version:" + ProgramVersionDigits() + " Serial:" + InstallationText() +
         " Version:" + std::to_string(ControllerVersion) + " HWSerial:" + std::to_string(ControllerHardwareNumber);
}

std::string SectionHeader(const std::string& name) { return "--- " + name + " ---"; }

std::string SectionName(const std::string& line) {
  // Takes the four characters after "--- ". For "--- END ---" that is "END ", trimmed to "END",
  // and for "--- AB ---" it is "AB -", trimmed to "AB". Lines of four or fewer characters give an
  // empty name.
  std::string name = line.size() > 4 ? line.substr(4, 4) : std::string();
  while (!name.empty() && (name.back() == ' ' || name.back() == '-')) name.pop_back();
  return name;
}

bool SetupLines::Read(const std::string& path) {
  std::string text;
  if (!ReadFileBytes(path, text)) return false;
  lines_ = SplitLines(text);
  // Reading a file restarts the cursor at its first line.
  at_ = 0;
  return true;
}

const std::string& SetupLines::Current() const {
  // The empty string is static so that the returned reference outlives the call at the end of the
  // file.
  static const std::string none;
  return AtEnd() ? none : lines_[at_];
}

std::vector<std::string> SetupLines::Body() {
  std::vector<std::string> body;
  // Skips the header the cursor is on. The loop then stops on the next line starting with '-',
  // which is where the next NextSection call expects to stand.
  Advance();
  while (!AtEnd() && !(Current().size() && Current()[0] == '-')) {
    body.push_back(Current());
    Advance();
  }
  return body;
}

bool SetupLines::NextSection(std::string& name, std::vector<std::string>& body) {
  // END and non-header lines stop the walk without moving the cursor, so the caller can check
  // AtEndSection afterwards.
  if (!CurrentIsHeader() || AtEndSection()) return false;
  name = SectionName(Current());
  body = Body();
  return true;
}

bool SetupLines::AtEndSection() const { return CurrentIsHeader() && SectionName(Current()) == "END"; }

// With no '=', find gives npos and substr takes the whole line.
std::string LineKey(const std::string& line) { return line.substr(0, line.find('=')); }

bool IsSecretLine(const std::string& line) {
  ParamFileLine split;
  // The line is cut to the examined length before splitting. A line that does not split as a
  // parameter line, or whose key is not in the table, is not secret.
  if (!SplitParamFileLine(line.substr(0, kSetupLineExamined), split)) return false;
  const int n = FindParam(split.key);
  return n >= 0 && IsSecretParam(n);
}
