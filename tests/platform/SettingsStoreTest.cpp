#include "platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/TestEnv.h"

namespace {
const std::string kKey = "Software\\Talvio\\Quorvex";

std::string ValueFile(const std::string& name) { return store::Root() + "/Software/Talvio/Quorvex/" + name; }
}  // namespace

TEST(SettingsStore, RoundTripsBothKindsAsTheDocumentedFiles) {
  ASSERT_TRUE(store::WriteDword(kKey, "State", -7));
  ASSERT_TRUE(store::WriteString(kKey, "NewFile", "/jobs/ä b.plt"));
  EXPECT_EQ(store::ReadDword(kKey, "State"), -7);
  EXPECT_EQ(store::ReadString(kKey, "NewFile"), "/jobs/ä b.plt");
  EXPECT_EQ(qvtest::ReadFile(ValueFile("State")), "dword:-7\n");
  EXPECT_EQ(qvtest::ReadFile(ValueFile("NewFile")), "sz:/jobs/ä b.plt\n");
}

TEST(SettingsStore, FoldersAndFilesArePrivate) {
  ASSERT_TRUE(store::WriteDword(kKey + "\\3", "LastTool", 2));
  struct stat st {};
  ASSERT_EQ(::stat((store::Root() + "/Software/Talvio/Quorvex/3").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((store::Root() + "/Software/Talvio/Quorvex/3/LastTool").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SettingsStore, ValueWrittenByAnOutsideToolIsRead) {
  ASSERT_TRUE(store::CreateKey(kKey));
  qvtest::WriteFile(ValueFile("NewFile"), "sz:/path/job.plt\n");
  qvtest::WriteFile(ValueFile("Command"), "dword:3\r\n");
  EXPECT_EQ(store::ReadString(kKey, "NewFile"), "/path/job.plt");
  EXPECT_EQ(store::ReadDword(kKey, "Command"), 3);
}

TEST(SettingsStore, WrongTypeOrFormReadsAsMissing) {
  ASSERT_TRUE(store::CreateKey(kKey));
  const struct {
    const char* content;
  } cases[] = {{"sz:12"}, {"dword:"}, {"dword:12x"}, {"dword: 12"}, {"dword:99999999999"}, {"12"}, {""}};
  for (const auto& c : cases) {
    qvtest::WriteFile(ValueFile("V"), c.content);
    EXPECT_FALSE(store::ReadDword(kKey, "V").has_value()) << c.content;
  }
  qvtest::WriteFile(ValueFile("T"), "dword:5");
  EXPECT_FALSE(store::ReadString(kKey, "T").has_value());
  EXPECT_FALSE(store::ReadDword(kKey, "Missing").has_value());
}

TEST(SettingsStore, UnsignedDwordReadsAsItsSignedBits) {
  ASSERT_TRUE(store::CreateKey(kKey));
  qvtest::WriteFile(ValueFile("V"), "dword:4294967295");
  EXPECT_EQ(store::ReadDword(kKey, "V"), -1);
}

TEST(SettingsStore, KeysAndNamesCannotLeaveTheRoot) {
  EXPECT_FALSE(store::WriteDword("Software\\..\\..\\etc", "x", 1));
  EXPECT_FALSE(store::WriteDword(kKey, "../escape", 1));
  EXPECT_FALSE(store::WriteDword(kKey, "..", 1));
  EXPECT_FALSE(store::CreateKey(""));
  EXPECT_FALSE(store::ReadDword(kKey, "a/b").has_value());
}

TEST(SettingsStore, KeyExistsOnlyAfterCreation) {
  EXPECT_FALSE(store::KeyExists(kKey));
  EXPECT_FALSE(store::ReadDword(kKey, "X").has_value());
  EXPECT_FALSE(store::KeyExists(kKey));
  EXPECT_TRUE(store::CreateKey(kKey));
  EXPECT_TRUE(store::KeyExists(kKey));
  EXPECT_TRUE(store::WriteDword(kKey, "X", 1));
  EXPECT_TRUE(store::DeleteValue(kKey, "X"));
  EXPECT_FALSE(store::ValueExists(kKey, "X"));
}
