/*
 * Checks how the preview's tool-layer buttons look and how toggling a layer behaves.
 * UpdateToolLayerButtons colours each button from two inputs set beforehand: whether its tool is
 * marked in JobToolsUsed, and whether its layer's WA parameter is nonzero. ResetToolLayerButtons
 * brings back the plain look. ToggleToolLayer flips one layer's parameter, mirrors it in
 * LayerShown, marks it dirty and writes a protocol line. A pending redraw flag is also consumed by
 * it.
 */
#include <QPalette>

#include "components/ColorBut.h"
#include "preview/ToolLayerButtons.h"
#include "core/host/Protocol.h"
#include "platform/TextFile.h"
#include "tests/support/TestEnv.h"
#include "tests/preview/PreviewFixture.h"

namespace {
using qvtest::PreviewTest;

// The three properties compared per button: the face colour, the text colour taken from the
// WindowText palette role, and the bevel style.
struct Look {
  QColor face, font;
  int bevel;
};
Look LookOf(const TColorBut* b) { return {b->Color(), b->palette().color(QPalette::WindowText), b->BevelStyle()}; }

class ToolLayerButtons : public PreviewTest {};

TEST_F(ToolLayerButtons, LooksFollowUseAndLayerSwitch) {
  // Tools 2 and 5 are used and tool 3 is not; WA1 + 4 switches off layer 5. This gives three
  // cases. Used and drawn means a green face and lowered. Used but hidden means a plain face, blue
  // text and raised. Unused but drawn means a plain face, black text and lowered.
  JobToolsUsed[2] = JobToolsUsed[5] = 1;
  ParamTable[P::WA1 + 4].value = 0;  // layer 5 not drawn
  W().ShowEmptyMoves = 1;
  UpdateToolLayerButtons();
  const QColor face = ButtonFaceColour();
  const Look two = LookOf(W().werk[2]), five = LookOf(W().werk[5]), three = LookOf(W().werk[3]);
  EXPECT_EQ(two.face, QColor(0, 255, 0));
  EXPECT_EQ(two.font, face);
  EXPECT_EQ(two.bevel, TColorBut::bbLowered);
  EXPECT_EQ(five.face, face);
  EXPECT_EQ(five.font, QColor(0, 0, 255));
  EXPECT_EQ(five.bevel, TColorBut::bbRaised);
  EXPECT_EQ(three.face, face);
  EXPECT_EQ(three.font, QColor(Qt::black));
  EXPECT_EQ(three.bevel, TColorBut::bbLowered);
  // With ShowEmptyMoves set, the empty-moves button gets a grey face and stays lowered, while
  // button 0 gets grey text and is raised.
  const Look empty = LookOf(W().CBLeerWege), layer0 = LookOf(W().werk[0]);
  EXPECT_EQ(empty.face, QColor(128, 128, 128));
  EXPECT_EQ(empty.bevel, TColorBut::bbLowered);
  EXPECT_EQ(layer0.font, QColor(128, 128, 128));
  EXPECT_EQ(layer0.bevel, TColorBut::bbRaised);
  // After the reset, faces return to ButtonFaceColour and the empty-moves text returns to black.
  ResetToolLayerButtons();
  EXPECT_EQ(LookOf(W().werk[2]).face, face);
  EXPECT_EQ(LookOf(W().CBLeerWege).font, QColor(Qt::black));
}

TEST_F(ToolLayerButtons, TheGroupOffsetShiftsTheTools) {
  JobToolsUsed[13] = 1;
  // WF1 + 12 holds the colour of tool 13, and its lowest byte becomes red: 0x112233 shows as
  // (0x33, 0x22, 0x11). With an offset of 10, button 3 shows tool 13.
  ParamTable[P::WF1 + 12].value = 0x112233;
  W().ToolGroupOffset = 10;
  UpdateToolLayerButtons();
  EXPECT_EQ(LookOf(W().werk[3]).face, QColor(0x33, 0x22, 0x11));
}

TEST_F(ToolLayerButtons, ToggleSwitchesTheLayerLogsItAndMarksItForSending) {
  ProtocolFileName = qvtest::ScratchDir() + "QUORVEX.PRO";
  SetProtocolBuffer(1);
  // Keeps the last five characters of each protocol line that mentions Param 157.
  auto changeLines = [] {
    std::vector<std::string> out;
    for (const std::string& l : SplitLines(qvtest::ReadFile(ProtocolFileName)))
      if (l.find("Param 157") != std::string::npos) out.push_back(l.substr(l.size() - 5));
    return out;
  };
  // Cleared first, so the later value of 1 can only come from the toggle.
  ParamTable[P::WA1 + 2].dirty = 0;
  ToggleToolLayer(3);
  EXPECT_EQ(ParamTable[P::WA1 + 2].value, 0);
  EXPECT_EQ(W().LayerShown[3], 0);
  EXPECT_EQ(ParamTable[P::WA1 + 2].dirty, 1);
  ToggleToolLayer(3);
  EXPECT_EQ(ParamTable[P::WA1 + 2].value, 1);
  EXPECT_EQ(W().LayerShown[3], 1);
  // Both numbers lie outside 1..ToolCount, and the expected protocol holds just the two lines from
  // the real toggles.
  ToggleToolLayer(0);
  ToggleToolLayer(ToolCount + 1);
  EXPECT_EQ(changeLines(), (std::vector<std::string>{"0 (1)", "1 (0)"}));
  ProtocolFileName.clear();
}

TEST_F(ToolLayerButtons, APendingRedrawIsDoneOnce) {
  Cut(1, {{0, 0}, {1000, 0}});
  W().ToolLayerRedraw = 1;
  // Even a toggle of a number outside the range runs the pending redraw, which clears the flag and
  // calls NewList.
  ToggleToolLayer(ToolCount + 1);
  EXPECT_EQ(W().ToolLayerRedraw, 0);
  EXPECT_GT(qvtest::CountCalls("NewList"), 0);
}

}  // namespace
