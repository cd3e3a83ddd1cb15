// The Help menu's About box and what's-new document.
#include <sys/stat.h>

#include <QImage>
#include <QLabel>
#include <QPointer>

#include "app/DocumentOpen.h"
#include "components/Image.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/main/CommandFixture.h"
#include "ui/aux/AboutBox.h"

namespace {

using qvtest::CommandTest;

// Fixture that points ExeDir and ExePath at a fresh temporary folder, so every file the About
// commands look for lies in a place the test controls. Documents handed to the opener are recorded
// in opened instead of being launched.
class AboutCommands : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    folder = qvtest::MakeTempDir("about");
    ExeDir = folder;
    ExePath = folder + "QUORVEX";
    SetDocumentOpener([this](const std::string& path) { opened.push_back(path); });
  }
  // The opener is cleared before the base teardown because its lambda holds this fixture's opened
  // vector, which is destroyed with the fixture.
  void TearDown() override {
    SetDocumentOpener(nullptr);
    CommandTest::TearDown();
  }
  std::string folder;
  std::vector<std::string> opened;
};

// About is clicked twice, with a BMP saved at ExePath plus ".BMP" only between the clicks. The
// first box must therefore show the built-in logo and the second the 7×5 file. Each box must also
// be the one held in AboutBox while it is open.
TEST_F(AboutCommands, EachOpeningMakesAFreshBoxWithItsTextsAndThePictureBesideTheProgram) {
  SetText(5, 12, "Quorvex CNC");
  SetText(0, 1, "16.12.2026");
  SetText(0, 2, "4.20.01");
  QImage own(7, 5, QImage::Format_RGB32);
  own.fill(Qt::red);
  std::vector<QPointer<TAboutBox>> boxes;
  std::vector<QSize> pictures;
  // The answerer returns 0 for any dialog that is not a TAboutBox. Otherwise it records the box
  // and its picture size, then returns 1.
  SetModalAnswerer([&](QDialog* d) {
    auto* box = qobject_cast<TAboutBox*>(d);
    EXPECT_NE(box, nullptr);
    if (!box) return 0;
    EXPECT_EQ(AboutBox, box);
    EXPECT_EQ(box->Label1->text(), "Quorvex CNC");
    EXPECT_EQ(box->Label10->text(), "16.12.2026");
    EXPECT_EQ(box->Label11->text(), "4.20.01");
    boxes.push_back(box);
    pictures.push_back(box->Image1->Picture().size());
    return 1;
  });
  W().UeberQuorvex1Click();
  ASSERT_TRUE(own.save(QString::fromStdString(ExePath + ".BMP"), "BMP"));
  W().UeberQuorvex1Click();
  ASSERT_EQ(boxes.size(), 2u);
  // A QPointer turns null once its QObject is deleted, so every entry being null shows that each
  // box was destroyed after it closed.
  for (const QPointer<TAboutBox>& box : boxes) EXPECT_TRUE(box.isNull()) << "each box is freed after it closed";
  EXPECT_EQ(AboutBox, nullptr);
  EXPECT_NE(pictures[0], QSize(7, 5)) << "the program's own logo while no picture lies beside it";
  EXPECT_EQ(pictures[1], QSize(7, 5));
}

// P::TX picks the document: 0 opens NeueVersion.pdf and 3 opens NewVersion.pdf. Language 1 with
// only the German file present opens nothing, so the document must exist for the chosen language.
TEST_F(AboutCommands, TheWhatsNewDocumentFollowsTheLanguageAndMustExist) {
  struct Case {
    int32_t language;
    std::vector<const char*> present;
    const char* expected;  // null: nothing opens
  };
  const Case cases[] = {
      {0, {"NeueVersion.pdf", "NewVersion.pdf"}, "NeueVersion.pdf"},
      {3, {"NeueVersion.pdf", "NewVersion.pdf"}, "NewVersion.pdf"},
      {1, {"NeueVersion.pdf"}, nullptr},
      {0, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Both files are removed each round so files from the previous case cannot satisfy the next
    // one.
    std::remove((folder + "NeueVersion.pdf").c_str());
    std::remove((folder + "NewVersion.pdf").c_str());
    for (const char* name : c.present) qvtest::WriteFile(folder + name, "%PDF-1.4\n");
    ParamTable[P::TX].value = c.language;
    opened.clear();
    W().WasIstNeuClick();
    if (c.expected)
      EXPECT_EQ(opened, std::vector<std::string>{folder + c.expected});
    else
      EXPECT_TRUE(opened.empty());
  }
  // A folder planted under the document's name is not handed on.
  std::remove((folder + "NeueVersion.pdf").c_str());
  // A directory now has the document's name, so the command must check that the path is a regular
  // file, not only that it exists.
  ASSERT_EQ(mkdir((folder + "NeueVersion.pdf").c_str(), 0700), 0);
  ParamTable[P::TX].value = 0;
  opened.clear();
  W().WasIstNeuClick();
  EXPECT_TRUE(opened.empty());
}

}  // namespace
