/*
 * Turns lines of machine type files into controller command strings. MachineTypeCommands splits a
 * "key=value,..." line into at most six tokens. It tries, in order, per-axis prefix keys, a fixed
 * table of named keys, A and R axis keys, and I/Q signal lines, and each yields zero or more
 * commands ending in CR. MachineTypeResetLines gives commands that zero fixed ranges of signal
 * lines. MachineTypeListLines and ParseMachineTypeLine read the list of machine types, with lines
 * cut to 189 characters and each entry holding a name and up to three file names.
 */
#include "settings/MachineTypeLines.h"

#include <cctype>
#include <cstring>

#include "core/host/Protocol.h"

namespace {

constexpr size_t kListLineLength = 189;
constexpr const char kAxes[4] = {'X', 'Y', 'Z', 'U'};

struct KeyCommand {
  const char* key;
  const char* command;  // takes t2
  // Variant 1 applies only when ownCore is true, variant 2 only when it is false.
  int variant;          // 0: every variant, 1: only the own core, 2: only the others
};

constexpr KeyCommand kKeys[] = {
    {"RES4", "#C495,", 0},  {"RES5", "#C496,", 0},  {"RES6", "#C497,", 0},   {"RES8", "#C492,", 0},
    {"RES9", "#C486,", 1},  {"RES10", "#C487,", 1}, {"RES12", "#C489,", 0},  {"RES13", "#C490,", 0},
    {"RES14", "#C491,", 0}, {"TINV", "#C45,", 0},   {"TZ", "#C23,", 0},      {"DP", "#C30,", 0},
    {"MKBD", "#C36,", 1},   {"SIGEA", "#C40,", 0},  {"KF", "#C41,", 0},      {"PZEIT", "#C46,", 0},
    {"KBSIG", "#C47,", 1},  {"ESRAMP", "#C49,", 0}, {"RES16", "#C484,", 2},  {"RES20", "#C480,", 2},
    {"RES19", "#C481,", 0}, {"RES21", "#C479,", 0}, {"RES22", "#C478,", 0},
};

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> t(1);
  for (char c : line) {
    if (c == '=' || c == ',') {
      // At six tokens the rest is dropped: "A1=1,2,3,4,5,6,7" keeps A1 and 1..5.
      if (t.size() == 6) break;
      t.emplace_back();
      continue;
    }
    t.back() += c;
  }
  return t;
}

// The axis of a key of the form <prefix><digit 1..4> (or 0..3), -1 for another key.
int AxisOf(const std::string& key, const char* prefix, int first) {
  const size_t n = std::strlen(prefix);
  if (key.size() != n + 1 || key.compare(0, n, prefix) != 0) return -1;
  // With first 1, "RZ1" gives axis 0 (X). With first 0, "A3" gives 3 (U), and "A4" gives -1.
  const int axis = key[n] - '0' - first;
  return axis >= 0 && axis < 4 ? axis : -1;
}

bool PlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

}  // namespace

std::vector<std::string> MachineTypeCommands(const std::string& line, bool ownCore) {
  const std::vector<std::string> t = Tokens(line);
  auto has = [&t](size_t k) { return t.size() > k && !t[k].empty(); };
  std::vector<std::string> out;
  auto add = [&out](std::string command) { out.push_back(command + "\r"); };
  const std::string& key = t[0];
  // For example, "MG2=500" gives "#MY,500\r". A matched key with an empty value yields nothing,
  // but it still returns, so later families are never tried.
  for (const auto& [prefix, letter] : {std::pair{"RZ", 'R'}, {"MG", 'M'}, {"SG", 'S'}}) {
    const int axis = AxisOf(key, prefix, 1);
    if (axis >= 0 && has(1)) add(std::string("#") + letter + kAxes[axis] + "," + t[1]);
    if (axis >= 0) return out;
  }
  for (const KeyCommand& k : kKeys) {
    if (key != k.key) continue;
    const bool allowed = k.variant == 0 || (k.variant == 1) == ownCore;
    if (allowed && has(1)) add(k.command + t[1]);
    return out;
  }
  // "A1=a,b,c,d" gives "#ZY,a", "#NY,b", "#UY,c" and "#YY,d"; empty values are skipped.
  if (const int axis = AxisOf(key, "A", 0); axis >= 0) {
    const char letters[4] = {'Z', 'N', 'U', 'Y'};
    for (int k = 0; k < 4; ++k)
      if (has(1 + k)) add(std::string("#") + letters[k] + kAxes[axis] + "," + t[1 + k]);
    return out;
  }
  // R keys use only tokens 4 and 5, so "R2=,,,7,8" gives "#D0Z,7" and "#OZ,8". "RZ1" and "RES4"
  // never reach here, being longer than two characters.
  if (const int axis = AxisOf(key, "R", 0); axis >= 0) {
    if (has(4)) add(std::string("#D0") + kAxes[axis] + "," + t[4]);
    if (has(5)) add(std::string("#O") + kAxes[axis] + "," + t[5]);
    return out;
  }
  const bool signal = key.size() >= 2 && (key[0] == 'I' || key[0] == 'Q') && std::isdigit(static_cast<unsigned char>(key[1]));
  if (signal && has(1) && has(2) && has(3)) {
    std::string port = t[1];
    // On the own core, a port whose third character is 1 or 2 is replaced by one of the fixed
    // names, chosen by that digit and by input or output.
    if (ownCore && port.size() >= 3 && (port[2] == '1' || port[2] == '2')) {
      const bool input = key[0] == 'I';
      port = port[2] == '1' ? (input ? "379h" : "37ah") : (input ? "279h" : "27ah");
    }
    add("#" + key + "," + port + "," + t[2] + "," + t[3]);
  }
  return out;
}

std::vector<std::string> MachineTypeResetLines() {
  std::vector<std::string> out;
  auto range = [&out](char letter, int from, int to) {
    for (int n = from; n >= to; --n) out.push_back(std::string("#") + letter + std::to_string(n) + ",0,0,0\r");
  };
  // Each range counts down, from I255 to I160 first.
  range('I', 255, 160);
  range('I', 110, 100);
  range('Q', 255, 210);
  range('Q', 175, 170);
  range('Q', 120, 100);
  return out;
}

MachineTypeEntry ParseMachineTypeLine(const std::string& line) {
  MachineTypeEntry e;
  std::vector<std::string> tokens(1);
  for (char c : line) {
    if (c == ',') {
      tokens.emplace_back();
      continue;
    }
    tokens.back() += c;
  }
  e.name = tokens[0];
  // At most three file tokens, upper-cased and classed by containing SYS, QVI or JPG in that
  // order; a name with both SYS and QVI counts as sysFile. A repeated kind keeps the later name.
  for (size_t k = 1; k < tokens.size() && k <= 3; ++k) {
    std::string file = tokens[k];
    for (char& c : file) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string* slot = file.find("SYS") != std::string::npos   ? &e.sysFile
                        : file.find("QVI") != std::string::npos ? &e.paramFile
                        : file.find("JPG") != std::string::npos ? &e.pictureFile
                                                                : nullptr;
    if (!slot) continue;
    // Names with a slash, a backslash or ".." are logged and skipped, so only bare file names are
    // kept.
    if (!PlainName(file)) {
      ProtocolLine("Machine type file ignored: " + tokens[k]);
      continue;
    }
    *slot = file;
  }
  return e;
}

std::vector<std::string> MachineTypeListLines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF counts as one break, and a lone CR or LF also ends a line. Text after the last break
      // is not returned.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out.push_back(line.substr(0, kListLineLength));
      line.clear();
      continue;
    }
    line += c;
  }
  return out;
}
