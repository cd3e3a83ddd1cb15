// The tool-layer buttons of the graphic toolbar: the group button's cycle and the layer
// switches with their guards.
#include "ui/main/ToolGroupButton.h"

#include "components/ColorBut.h"
#include "run/JobRun.h"
#include "run/dialogs/PlottenPanel.h"
#include "settings/ParamFiles.h"
#include "settings/ParamReloadFlagNames.h"
#include "settings/UserLevels.h"
#include "tests/ui/main/CommandFixture.h"

namespace {

using qvtest::CommandTest;

class ToolLayers : public CommandTest {
 protected:
  // Captions reads the ten colour buttons werk[1] to werk[10]. Numbers(first) gives ten
  // consecutive numbers as text, and Hint is the group button's tooltip.
  std::vector<std::string> Captions() {
    std::vector<std::string> c;
    for (int k = 1; k <= 10; ++k) c.push_back(W().werk[k]->Caption().toStdString());
    return c;
  }
  static std::vector<std::string> Numbers(int first) {
    std::vector<std::string> c;
    for (int k = 0; k < 10; ++k) c.push_back(std::to_string(first + k));
    return c;
  }
  std::string Hint() { return W().cbNextWerkzeugGroup->toolTip().toStdString(); }
};

TEST_F(ToolLayers, TheGroupButtonCyclesThroughTheToolsItHas) {
  SetText(7, 60, "Werkzeuge 21-30");
  SetText(7, 61, "Werkzeuge 1-10");
  SetText(7, 62, "Werkzeuge 11-20");
  ToolCount = 30;
  // With 30 tools, each click moves on by ten and wraps from 21–30 back to 1–10. The hint texts
  // 7/60 to 7/62 name each group.
  const std::pair<int, const char*> cycle[] = {{11, "Werkzeuge 11-20"}, {21, "Werkzeuge 21-30"}, {1, "Werkzeuge 1-10"}};
  for (const auto& [first, hint] : cycle) {
    cbNextWerkzeugGroupClick(W(), nullptr);
    EXPECT_EQ(Captions(), Numbers(first));
    EXPECT_EQ(Hint(), hint);
  }
  // With 10 or with no tools, a click keeps the offset at 0 and the captions at 1–10. The hint is
  // still written over the emptied tooltip.
  for (int tools : {10, 0}) {
    SCOPED_TRACE(tools);
    ToolCount = tools;
    W().ToolGroupOffset = 0;
    W().cbNextWerkzeugGroup->setToolTip("");
    cbNextWerkzeugGroupClick(W(), nullptr);
    EXPECT_EQ(W().ToolGroupOffset, 0);
    EXPECT_EQ(Captions(), Numbers(1));
    EXPECT_EQ(Hint(), "Werkzeuge 1-10");
  }
}

TEST_F(ToolLayers, AColourButtonSwitchesItsToolOfTheShownGroupUnlessAGuardHoldsIt) {
  ToolCount = 30;
  W().JobLoaded = 1;
  // With offset 10, button werk[3] stands for tool 13, whose value is WA1 + 12.
  W().ToolGroupOffset = 10;
  ParamTable[P::WA1 + 12].value = 1;
  auto click3 = [this] { W().werk1Click(W().werk[3]); };
  struct Guard {
    const char* name;
    std::function<void(bool)> set;
  };
  const Guard guards[] = {
      {"no job", [this](bool on) { W().JobLoaded = on ? 0 : 1; }},
      {"stop guard", [this](bool on) { W().StopGuard = on; }},
      {"dialog guard", [this](bool on) { W().DialogGuard = on; }},
      {"key guard", [this](bool on) { W().KeyGuard = on; }},
      {"job run dialog",
       [this](bool on) {
         // The old panel is deleted before the next one is set, so switching the guard off leaves
         // PlottenPanel null.
         delete PlottenPanel;
         PlottenPanel = on ? new TPlottenPanel(&W()) : nullptr;
       }},
      {"operator level", [](bool on) { UserLevelsOn = on, CurrentUserLevel = 0; }},
  };
  // Each guard is switched on alone for one click and then off again. Tool 13 must still read 1
  // after each of these clicks.
  for (const Guard& g : guards) {
    SCOPED_TRACE(g.name);
    g.set(true);
    click3();
    g.set(false);
    EXPECT_EQ(ParamTable[P::WA1 + 12].value, 1);
  }
  // With no guard on, one click turns tool 13 from 1 to 0, clears the restart count from 7 to 0
  // and sets all three reload flags.
  JobCommandCount = 7;
  for (int flag : {PlungeSpeedsChanged, FeedSpeedsChanged, LiftSpeedsChanged}) ParamReloadFlags[flag] = 0;
  click3();
  EXPECT_EQ(ParamTable[P::WA1 + 12].value, 0) << "tool 13 of the second group";
  EXPECT_EQ(JobCommandCount, 0) << "the restart point is forgotten";
  for (int flag : {PlungeSpeedsChanged, FeedSpeedsChanged, LiftSpeedsChanged}) EXPECT_EQ(ParamReloadFlags[flag], 1);
}

TEST_F(ToolLayers, TheEmptyMoveAndHighToolButtonsSwitchTheirOwnLayers) {
  ToolCount = 10;
  W().JobLoaded = 1;
  W().ShowEmptyMoves = 0;
  // CBLeerWege toggles ShowEmptyMoves, and werk[0] toggles both ShowHighTools and LayerShown[0].
  // Neither touches the tool values WA1 to WA1 + 9.
  W().werk1Click(W().CBLeerWege);
  EXPECT_EQ(W().ShowEmptyMoves, 1);
  EXPECT_EQ(W().ToolLayerRedraw, 0) << "the job was redrawn once";
  W().ShowHighTools = 1;
  W().LayerShown[0] = 1;
  W().werk1Click(W().werk[0]);
  EXPECT_EQ(W().ShowHighTools, 0);
  EXPECT_EQ(W().LayerShown[0], 0);
  for (int n = 0; n < 10; ++n) EXPECT_EQ(ParamTable[P::WA1 + n].value, 0) << "no tool layer changed";
}

}  // namespace
