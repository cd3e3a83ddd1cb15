/*
 * Writes the eight operating counters to a second copy under a separate settings key and reads
 * them back. The tests check the value names, the stored encoding, how missing or corrupt values
 * read, and the behaviour without the registry. MirrorFiles lists the key's values as the files
 * that the settings store keeps under its root.
 */
#include "settings/CounterMirror.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <set>
#include <string>

#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "platform/SettingsStore.h"
#include "tests/support/TestEnv.h"

namespace {

// The mirror key in the store's backslash form; MirrorFiles reads the same key as a folder path.
const std::string kMirror = "Software\\Kesmar\\Velkor";
const RegValueId kCounters[] = {RegValueId::TOpTime, RegValueId::TMaTime, RegValueId::TSpTime, RegValueId::TKuTime,
                                RegValueId::TDoTime, RegValueId::TSpSt,   RegValueId::TKuSt,   RegValueId::TDoSt};

std::set<std::string> MirrorFiles() {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(store::Root() + "/Software/Kesmar/Velkor"))
    if (e.is_regular_file()) names.insert(e.path().filename().string());
  return names;
}

// Counter i gets 1000*(i+1), so two counters swapped would read back the wrong thousand. The eight
// values must not use the counters' own names, and the program's own key must not be created.
TEST(CounterMirror, RoundTripsEveryCounterUnderNamesOfItsOwn) {
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(WriteCounterMirror(kCounters[i], 1000 * (i + 1)));
  for (int i = 0; i < 8; ++i) {
    int32_t value = -1;
    EXPECT_TRUE(ReadCounterMirror(kCounters[i], &value)) << i;
    EXPECT_EQ(value, 1000 * (i + 1)) << i;
  }
  const std::set<std::string> names = MirrorFiles();
  EXPECT_EQ(names.size(), 8u);
  for (const char* own : {"TOpTime", "TMaTime", "TSpTime", "TKuTime", "TDoTime", "TSpSt", "TKuSt", "TDoSt"})
    EXPECT_EQ(names.count(own), 0u) << own;
  // Nothing lands under the program's own key.
  EXPECT_FALSE(store::KeyExists("Software\\Talvio\\Quorvex"));
}

// The stored DWORD is the counter plus a fixed constant, taken modulo 2^32, so INT32_MAX and -1
// wrap around. Reading subtracts the constant again and gives back each value exactly. Only TSpSt
// is written, so exactly one value exists.
TEST(CounterMirror, StoresTheCounterPlusTheFixedOffsetWrapping) {
  for (int32_t counter : {0, 3600, -1, INT32_MAX, INT32_MIN}) {
    ASSERT_TRUE(WriteCounterMirror(RegValueId::TSpSt, counter));
    const auto names = MirrorFiles();
    ASSERT_EQ(names.size(), 1u);
    const auto stored = store::ReadDword(kMirror, *names.begin());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(static_cast<uint32_t>(*stored), static_cast<uint32_t>(counter) + 0x2C6F93A5u) << counter;
    int32_t back = 0;
    EXPECT_TRUE(ReadCounterMirror(RegValueId::TSpSt, &back));
    EXPECT_EQ(back, counter);
  }
}

// With no key at all the read fails and leaves the out value alone. With the key present but
// without this value it fails and sets 0. With an unreadable value it fails, sets 0 and logs an
// exception line that names the value.
TEST(CounterMirror, MissingOrUnreadableValueReadsAsZero) {
  int32_t value = 77;
  EXPECT_FALSE(ReadCounterMirror(RegValueId::TOpTime, &value));  // no key yet
  EXPECT_EQ(value, 77);
  EXPECT_FALSE(store::KeyExists(kMirror));

  ASSERT_TRUE(WriteCounterMirror(RegValueId::TMaTime, 5));
  EXPECT_FALSE(ReadCounterMirror(RegValueId::TOpTime, &value));
  EXPECT_EQ(value, 0);

  const std::string pro = qvtest::ScratchDir() + "QUORVEX.PRO";
  // The protocol file and buffering are set so the logged line can be read back from disk.
  ProtocolFileName = pro;
  SetProtocolBuffer(1);
  const std::string name = *MirrorFiles().begin();
  qvtest::WriteFile(store::Root() + "/Software/Kesmar/Velkor/" + name, "sz:5\n");
  value = 77;
  EXPECT_FALSE(ReadCounterMirror(RegValueId::TMaTime, &value));
  EXPECT_EQ(value, 0);
  EXPECT_NE(qvtest::ReadFile(pro).find(":   BDZ_Exception bei Lesen von " + name + "\n"), std::string::npos);
}

// NoRegistry does not stop the mirror. TNcSt is not one of the eight: writing it succeeds but adds
// no value, and reading it fails and leaves the out value at 5.
TEST(CounterMirror, WorksUnderNoRegistryAndOnlyForTheEightCounters) {
  NoRegistry = true;
  ASSERT_TRUE(WriteCounterMirror(RegValueId::TDoSt, 42));
  int32_t value = 0;
  EXPECT_TRUE(ReadCounterMirror(RegValueId::TDoSt, &value));
  EXPECT_EQ(value, 42);

  EXPECT_TRUE(WriteCounterMirror(RegValueId::TNcSt, 9));  // published only, no mirror value
  EXPECT_EQ(MirrorFiles().size(), 1u);
  value = 5;
  EXPECT_FALSE(ReadCounterMirror(RegValueId::TNcSt, &value));
  EXPECT_EQ(value, 5);
}

}  // namespace
