#pragma once
#include <string>

// Every test process gets its own folder for the settings store, the runtime lock files
// and the data folders, so no test touches a real installation or another test.
namespace qvtest {
void SetUpProcessEnvironment();
void TearDownProcessEnvironment();
// The process's own scratch folder (with a trailing '/').
std::string ScratchDir();
// A new empty folder below the scratch folder.
std::string MakeTempDir(const std::string& name);
// Writes a file (binary) and returns its path.
std::string WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
// The folder of the real-world sample job files, shared beside the project.
std::string SamplesDir();
std::string SourceDir();
// The name generator of a table of cases without names of their own: Case0, Case1, ...
// (stable, unlike the bytes of a case that holds pointers).
inline constexpr auto CaseIndexName = [](const auto& info) { return "Case" + std::to_string(info.index); };
}  // namespace qvtest
