/*
 * Exercises a settings store that maps each backslash-separated key to a folder under
 * store::Root() and each value to a file holding one typed line, "dword:" with a number or "sz:"
 * with text. Some tests write through the store and inspect the files. Others write the files the
 * way an outside program would and read them back through the store. Reads are strict: a wrong
 * prefix, a malformed number, a link, or a file or root that others can write all read as missing.
 * Keys and names that would reach outside the root are refused.
 */
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/TestEnv.h"

namespace {
// Each backslash in the key becomes one folder level, as ValueFile's path shows.
const std::string kKey = "Software\\Talvio\\Quorvex";

std::string ValueFile(const std::string& name) { return store::Root() + "/Software/Talvio/Quorvex/" + name; }
}  // namespace

TEST(SettingsStore, RoundTripsBothKindsAsTheDocumentedFiles) {
  ASSERT_TRUE(store::WriteDword(kKey, "State", -7));
  ASSERT_TRUE(store::WriteString(kKey, "NewFile", "/jobs/ä b.plt"));
  EXPECT_EQ(store::ReadDword(kKey, "State"), -7);
  EXPECT_EQ(store::ReadString(kKey, "NewFile"), "/jobs/ä b.plt");
  // On disk a value is its type prefix, a colon, the value and one newline. The UTF-8 path with
  // its space is stored byte for byte.
  EXPECT_EQ(qvtest::ReadFile(ValueFile("State")), "dword:-7\n");
  EXPECT_EQ(qvtest::ReadFile(ValueFile("NewFile")), "sz:/jobs/ä b.plt\n");
}

TEST(SettingsStore, FoldersAndFilesArePrivate) {
  // Writing under a subkey that does not exist yet creates its folder, here "3".
  ASSERT_TRUE(store::WriteDword(kKey + "\\3", "LastTool", 2));
  struct stat st {};
  ASSERT_EQ(::stat((store::Root() + "/Software/Talvio/Quorvex/3").c_str(), &st), 0);
  // Only the owner may enter the folder (0700) and only the owner may read or write the value
  // (0600).
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((store::Root() + "/Software/Talvio/Quorvex/3/LastTool").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SettingsStore, ValueWrittenByAnOutsideToolIsRead) {
  ASSERT_TRUE(store::CreateKey(kKey));
  qvtest::WriteFile(ValueFile("NewFile"), "sz:/path/job.plt\n");
  // A CRLF line end is accepted as well as LF.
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
  // The type must match the call, so a dword file read as a string is missing.
  EXPECT_FALSE(store::ReadString(kKey, "T").has_value());
  EXPECT_FALSE(store::ReadDword(kKey, "Missing").has_value());
}

TEST(SettingsStore, UnsignedDwordReadsAsItsSignedBits) {
  ASSERT_TRUE(store::CreateKey(kKey));
  qvtest::WriteFile(ValueFile("V"), "dword:4294967295");
  // 4294967295 is all 32 bits set, which as a signed 32-bit value is -1.
  EXPECT_EQ(store::ReadDword(kKey, "V"), -1);
}

TEST(SettingsStore, KeysAndNamesCannotLeaveTheRoot) {
  // A ".." component in the key, or a slash or ".." in the name, is refused before anything is
  // written.
  EXPECT_FALSE(store::WriteDword("Software\\..\\..\\etc", "x", 1));
  EXPECT_FALSE(store::WriteDword(kKey, "../escape", 1));
  EXPECT_FALSE(store::WriteDword(kKey, "..", 1));
  EXPECT_FALSE(store::CreateKey(""));
  EXPECT_FALSE(store::ReadDword(kKey, "a/b").has_value());
}

TEST(SettingsStore, KeyExistsOnlyAfterCreation) {
  EXPECT_FALSE(store::KeyExists(kKey));
  // Reading from a missing key does not create it.
  EXPECT_FALSE(store::ReadDword(kKey, "X").has_value());
  EXPECT_FALSE(store::KeyExists(kKey));
  EXPECT_TRUE(store::CreateKey(kKey));
  EXPECT_TRUE(store::KeyExists(kKey));
  EXPECT_TRUE(store::WriteDword(kKey, "X", 1));
  EXPECT_TRUE(store::DeleteValue(kKey, "X"));
  EXPECT_FALSE(store::ValueExists(kKey, "X"));
}

// The store is a channel between programs of one user: a value someone else could have
// written is not taken, and neither is anything under a root that others can write.
TEST(SettingsStore, AValueOthersCouldHaveWrittenReadsAsMissing) {
  ASSERT_TRUE(store::WriteString(kKey, "NewFile", "/path/job.plt"));
  const struct {
    mode_t mode;
    bool read;
  } cases[] = {{0600, true}, {0644, true}, {0664, false}, {0646, false}, {0666, false}};
  for (const auto& c : cases) {
    ASSERT_EQ(::chmod(ValueFile("NewFile").c_str(), c.mode), 0);
    EXPECT_EQ(store::ReadString(kKey, "NewFile").has_value(), c.read) << std::oct << c.mode;
    EXPECT_EQ(store::ValueExists(kKey, "NewFile"), c.read) << std::oct << c.mode;
  }
  ASSERT_EQ(::chmod(ValueFile("NewFile").c_str(), 0600), 0);
  struct stat root {};
  ASSERT_EQ(::stat(store::Root().c_str(), &root), 0);
  // A root that anyone can write hides the value even though its own file is 0600; restoring the
  // saved mode makes it readable again.
  ASSERT_EQ(::chmod(store::Root().c_str(), 0777), 0);
  EXPECT_FALSE(store::ReadString(kKey, "NewFile").has_value());
  ASSERT_EQ(::chmod(store::Root().c_str(), root.st_mode & 07777), 0);
  EXPECT_EQ(store::ReadString(kKey, "NewFile"), "/path/job.plt");
}

TEST(SettingsStore, AValueFileThatIsALinkReadsAsMissing) {
  ASSERT_TRUE(store::WriteString(kKey, "Target", "/path/job.plt"));
  // NewFile becomes a symbolic link to a valid value file, yet reading it still yields nothing.
  ASSERT_EQ(::symlink(ValueFile("Target").c_str(), ValueFile("NewFile").c_str()), 0);
  EXPECT_FALSE(store::ReadString(kKey, "NewFile").has_value());
}
