// The system page's store button end to end: the dialog, the command sequencer and the command
// channel, with the controller played on the channel and with the in-process control core.
#include <gtest/gtest.h>

#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "operations/ParamTransfers.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/operations/PlayedController.h"
#include "tests/operations/ThroughTheCore.h"
#include "tests/support/StateStackReset.h"
#include "ui/params/PagesDlg.h"

namespace {

// The secrets' entries as the store numbers them (from 1) and the values the test gives them.
struct Secret {
  int entry;
  const char* masked;
  int32_t value;
};
const Secret kSecrets[] = {{P::PW2, "#V1061,****", 86247}, {P::PW1, "#V1062,****", 73519}, {P::MP, "#V1063,****", 1}};

int EntryCount() {
  int n = 0;
  while (ParamTable[n].key) ++n;
  return n;
}

class StoreAllPlayed : public PlayedController {
 protected:
  void SetUp() override {
    PlayedController::SetUp();
    AcknowledgeEveryLine();
  }
};

TEST_F(StoreAllPlayed, TheStoreButtonSendsEachEntryOnceWithTheSecretsHidden) {
  for (const Secret& s : kSecrets) ParamTable[s.entry].value = s.value;
  TPagesDlg dialog;
  dialog.storenow->click();
  ASSERT_EQ(CurrentZustand, ZsCommand);
  Run(10000);
  EXPECT_EQ(CurrentZustand, ZsJobLoaded);

  const int entries = EntryCount();
  std::set<int> numbers;
  int lines = 0;
  for (const std::string& line : sent)
    if (line.rfind("#V", 0) == 0) {
      ++lines;
      numbers.insert(std::atoi(line.c_str() + 2));
    }
  EXPECT_EQ(lines, entries);
  ASSERT_EQ(static_cast<int>(numbers.size()), entries);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), entries);
  EXPECT_EQ(sent.back(), "#W\r");
  for (int n = 0; n < entries; ++n) ASSERT_EQ(ParamTable[n].dirty, 0) << n;
  for (const Secret& s : kSecrets) EXPECT_TRUE(protocol.Has(s.masked)) << s.masked;
  for (const std::string& text : protocol.Texts()) {
    EXPECT_EQ(text.find("86247"), std::string::npos) << text;
    EXPECT_EQ(text.find("73519"), std::string::npos) << text;
  }
}

class StoreAllThroughTheCore : public ThroughTheCore {};

// The in-process core keeps no parameter store: it refuses the opening "&V0", and the transfer
// ends without sending an entry.
TEST_F(StoreAllThroughTheCore, TheCoreWithoutAStoreEndsTheTransferUnchanged) {
  Connect();
  TPagesDlg dialog;
  const size_t before = protocol.Texts().size();
  dialog.storenow->click();
  ASSERT_TRUE(RunWhile(ZsCommand));
  const std::vector<std::string> texts = protocol.Texts();
  const std::vector<std::string> transfer(texts.begin() + static_cast<long>(before), texts.end());
  EXPECT_NE(std::find(transfer.begin(), transfer.end(), "&V0"), transfer.end());
  for (const std::string& text : transfer) EXPECT_EQ(text.find("#V"), std::string::npos) << text;
  EXPECT_EQ(ParamsInController, 0);
  EXPECT_TRUE(dialog.BitBtn4->isEnabled());
  for (const char* entry : {"GMX", "PW1"}) EXPECT_EQ(ParamTable[FindParam(entry)].dirty, 1) << entry;
}

}  // namespace
