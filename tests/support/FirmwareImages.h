#pragma once
#include <cstdint>
#include <string>

#include "tests/support/TestEnv.h"

// Synthetic controller images of the layout the firmware update expects: a 128-byte header,
// chunks of 2058 bytes and the big-endian byte-sum trailer. Their bytes follow the seed.
namespace qvtest {

inline std::string SyntheticImage(int chunks, uint8_t seed) {
  std::string image(128 + static_cast<size_t>(chunks) * 2058, '\0');
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>((i * 7 + seed) & 0xFF);
  uint32_t sum = 0;
  for (unsigned char c : image) sum += c;
  for (int i = 3; i >= 0; --i) image += static_cast<char>(sum >> (8 * i));
  return image;
}

// The two images and their keys in folder (with a trailing '/').
inline void WriteUpdateFiles(const std::string& folder, int firmwareChunks = 17, int bootLoaderChunks = 9,
                             const std::string& keys = "GUARD=0x51A7C0DE\r\nACK=0x5A\r\n") {
  WriteFile(folder + "STUSBFW.BIN", SyntheticImage(firmwareChunks, 3));
  WriteFile(folder + "STUSBBO.BIN", SyntheticImage(bootLoaderChunks, 11));
  if (!keys.empty()) WriteFile(folder + "STUSB.SET", keys);
}

}  // namespace qvtest
