/*
 * Checks whether one path contains another, ignoring letter case: once as given and once after
 * both are made absolute and normalized.
 */
#include "settings/ProtectedParamFile.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace {
std::string Lower(std::string s) {
  // Lowers byte by byte through the unsigned char cast; multibyte characters are not case-folded.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Resolved(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // When no absolute path can be formed, the path is compared as given.
  if (ec) return path;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ec);
  // When weakly_canonical fails, the absolute path in lexically normalized form is used instead.
  return ec ? absolute.lexically_normal().string() : canonical.string();
}

bool Contains(const std::string& text, const std::string& part) {
  // An empty part never matches, so an empty protected path protects nothing.
  return !part.empty() && Lower(text).find(Lower(part)) != std::string::npos;
}
}  // namespace

bool NamesProtectedParamFile(const std::string& chosen, const std::string& protectedPath) {
  return Contains(chosen, protectedPath) || Contains(Resolved(chosen), Resolved(protectedPath));
}
