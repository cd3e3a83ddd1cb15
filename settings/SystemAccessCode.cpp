/*
 * Checks a typed system access code against a stored PBKDF2-HMAC-SHA-256 record, and builds such
 * records. The record in force comes from the settings store when present. Otherwise it is the
 * first line of the shipped resource file that is neither empty nor starts with '*'. The record is
 * parsed into iterations, salt and a 32-byte key, and the typed text is derived with that salt and
 * iteration count. The result is compared byte by byte without an early exit.
 */
#include "settings/SystemAccessCode.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QMessageAuthenticationCode>

#include "app/ProgramGlobals.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "settings/RegistryValues.h"

namespace {
constexpr const char* kScheme = "pbkdf2-sha256";
constexpr int kKeyBytes = 32;
// Records that ask for more would stall the window for minutes.
constexpr int kMostIterations = 10000000;

struct Record {
  int iterations = 0;
  QByteArray salt, key;
};

// PBKDF2 with HMAC-SHA-256 (RFC 8018); one block gives the 32 bytes of the key.
QByteArray Derive(const std::string& code, const QByteArray& salt, int iterations) {
  // The code is the HMAC key, so the same mac object serves every iteration after a reset.
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, QByteArray::fromStdString(code));
  mac.addData(salt);
  // Block index 1 as a big-endian 32-bit integer. One block suffices because SHA-256 output is
  // exactly the 32-byte key length.
  mac.addData(QByteArray("\0\0\0\1", 4));
  QByteArray u = mac.result();
  QByteArray key = u;
  for (int i = 1; i < iterations; ++i) {
    mac.reset();
    mac.addData(u);
    u = mac.result();
    // Each further HMAC output is XORed into the running key, so the result is the XOR of all
    // iterations' outputs.
    for (int b = 0; b < kKeyBytes; ++b) key[b] = static_cast<char>(key[b] ^ u[b]);
  }
  return key;
}

bool ParseRecord(std::string text, Record& out) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  const QList<QByteArray> parts = QByteArray::fromStdString(text).split(':');
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  bool ok = false;
  out.iterations = parts[1].toInt(&ok);
  // Zero, negative, non-numeric or over-limit counts reject the record before Derive could run.
  if (!ok || out.iterations < 1 || out.iterations > kMostIterations) return false;
  out.salt = QByteArray::fromHex(parts[2]);
  out.key = QByteArray::fromHex(parts[3]);
  // An empty salt or a key that is not exactly 32 bytes also rejects the record.
  return !out.salt.isEmpty() && out.key.size() == kKeyBytes;
}

bool RecordInForce(Record& out) {
  // A stored value wins even when it fails to parse; the shipped file is then not consulted.
  if (const auto stored = store::ReadString(RegProgramKey, "SystemAccessCode")) return ParseRecord(*stored, out);
  std::string shipped;
  if (!ReadFileBytes(ExeDir + "resources/SystemAccessCode.txt", shipped)) return false;
  for (const std::string& line : SplitLines(shipped))
    if (!line.empty() && line[0] != '*') return ParseRecord(line, out);
  return false;
}

bool SameBytes(const QByteArray& a, const QByteArray& b) {
  // Different lengths return at once, while equal lengths always walk every byte.
  if (a.size() != b.size()) return false;
  unsigned diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}
}  // namespace

bool SystemAccessCodeMatches(const std::string& typed) {
  Record record;
  if (!RecordInForce(record)) return false;
  // Without a valid record every input fails.
  return SameBytes(Derive(typed, record.salt, record.iterations), record.key);
}

std::string SystemAccessCodeRecord(const std::string& code, const std::string& salt, int iterations) {
  // The salt text is used as raw bytes and written as hex. For example, salt "ab" appears as
  // "6162".
  const QByteArray s = QByteArray::fromStdString(salt);
  return std::string(kScheme) + ":" + std::to_string(iterations) + ":" + s.toHex().toStdString() + ":" +
         Derive(code, s, iterations).toHex().toStdString();
}
