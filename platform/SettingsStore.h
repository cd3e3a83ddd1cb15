#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The settings store that stands in for the registry: one folder per key, one file per
// value. A key is written as the registry writes it ("Software\Talvio\Quorvex\3").
// A value file holds "sz:" and UTF-8 text, or "dword:" and a decimal number; a value of
// the wrong type or form reads as missing. Nothing is cached: other programs write at any time.
namespace store {

// $QUORVEX_REGISTRY, else ${XDG_CONFIG_HOME:-$HOME/.config}/quorvex/registry.
std::string Root();

// The folder of a key; empty when the key names no valid folder (empty, ".", "..").
std::string KeyFolder(const std::string& key);

bool KeyExists(const std::string& key);
// Creates the key and its parents (mode 0700); true when it exists afterwards.
bool CreateKey(const std::string& key);

bool ValueExists(const std::string& key, const std::string& name);
std::optional<int32_t> ReadDword(const std::string& key, const std::string& name);
std::optional<std::string> ReadString(const std::string& key, const std::string& name);

// Writes create the key. Each write goes through a new file renamed over the value (0600).
bool WriteDword(const std::string& key, const std::string& name, int32_t value);
bool WriteString(const std::string& key, const std::string& name, const std::string& value);
bool DeleteValue(const std::string& key, const std::string& name);

}  // namespace store
