/*
 * Scrambles and unscrambles stored user-level codes with a 32-bit key read from the settings
 * store, or the built-in default when no value is stored. Protect XORs with the key, rotates left
 * by 11 and adds the key. Restore subtracts the key, rotates right by 11 and XORs, undoing each
 * step in reverse order.
 */
#include "settings/StoredCodes.h"

#include "platform/SettingsStore.h"

namespace {
constexpr uint32_t kDefaultCodeKey = 0x5B1D7E93u;

uint32_t CodeKey() {
  const auto key = store::ReadDword("Software\\Talvio\\Quorvex", "CodeKey");
  return key ? static_cast<uint32_t>(*key) : kDefaultCodeKey;
}

uint32_t RotateLeft(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }
uint32_t RotateRight(uint32_t v, int n) { return (v >> n) | (v << (32 - n)); }
}  // namespace

int32_t ProtectStoredCode(int32_t code) {
  const uint32_t key = CodeKey();
  return static_cast<int32_t>(RotateLeft(static_cast<uint32_t>(code) ^ key, 11) + key);
}

int32_t RestoreStoredCode(int32_t stored) {
  const uint32_t key = CodeKey();
  return static_cast<int32_t>(RotateRight(static_cast<uint32_t>(stored) - key, 11) ^ key);
}
