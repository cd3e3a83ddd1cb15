#pragma once
#include <cstdint>

// The user-level codes (expert password, service password and PIN) are never stored as
// they are: the store holds them protected by a key, which is itself a setting
// ("Software\Talvio\Quorvex" value "CodeKey") with a built-in default. Restore undoes
// Protect for the same key.
int32_t ProtectStoredCode(int32_t code);
int32_t RestoreStoredCode(int32_t stored);
