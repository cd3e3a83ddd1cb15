// The start-from command: the dialog's choice becomes the run's start-from mode and value.
#include <QRadioButton>
#include <functional>

#include "components/Image.h"
#include "components/VarEdit.h"
#include "run/JobRun.h"
#include "run/JobStartValues.h"
#include "run/dialogs/Startab.h"
#include "tests/ui/main/CommandFixture.h"

namespace {
using qvtest::Stack;

// Fixture that answers the start-from dialog. Before fill clicks anything, it records the state
// stack and whether each of the four choices is enabled. Other dialogs go to the base answer.
class StartFrom : public qvtest::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    MachineHomed = 1;
    JobCommandCount = 0;
    StartFromMode = StartFromValue = 0;
    SetModalAnswerer([this](QDialog* form) {
      if (auto* d = qobject_cast<Tstartab*>(form)) {
        stackWhileShown = Stack();
        enabled.clear();
        for (QWidget* w : std::initializer_list<QWidget*>{d->RadioButton1, d->RadioButton2, d->RadioButton3,
                                                          d->RadioButton4})
          enabled.push_back(w->isEnabled());
        if (fill) fill(*d);
        // The dialog's own result, as set by whichever button fill pressed.
        return d->result();
      }
      return Answer(form);
    });
  }
  // JobCommandCount decides which choices are enabled, so it is cleared for the next test.
  void TearDown() override {
    JobCommandCount = 0;
    CommandTest::TearDown();
  }
  std::function<void(Tstartab&)> fill;
  std::vector<int32_t> stackWhileShown;
  std::vector<bool> enabled;
};

// One case holds the choice (1 to 4), the value typed into that choice's edit, and the mode and
// start value expected afterwards.
struct ChoiceCase {
  int radio;
  double value;
  int32_t mode, startValue;
};

class StartFromChoice : public StartFrom, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(StartFromChoice, GivesModeAndValueAndStartsTheRun) {
  const ChoiceCase& c = GetParam();
  // A saved abort point of 500 enables choices 3 and 4.
  JobCommandCount = 500;
  fill = [&c](Tstartab& d) {
    QRadioButton* radios[] = {d.RadioButton1, d.RadioButton2, d.RadioButton3, d.RadioButton4};
    radios[c.radio - 1]->setChecked(true);
    // Every edit that does not belong to the chosen radio gets 7, so reading the wrong edit would
    // show up as 7 or 700.
    d.VarEdit1->SetInitialWert(c.radio == 1 ? c.value : 7.0);
    d.VarEdit2->SetInitialWert(c.radio == 3 ? c.value : 7.0);
    d.VarEdit3->SetInitialWert(c.radio == 4 ? static_cast<int>(c.value) : 7);
    d.BitBtn1Click();
  };
  const size_t mark = Mark();
  W().Startab1Click();
  EXPECT_EQ(StartFromMode, c.mode);
  EXPECT_EQ(StartFromValue, c.startValue);
  EXPECT_TRUE(LoggedSince(mark, "Jobstart Menu Start ab...(" + std::to_string(c.mode) + ")"));
  // While the dialog is shown the stack holds ZsQuestion. After confirming, the run is left on it.
  EXPECT_EQ(stackWhileShown, (std::vector<int32_t>{0, ZsQuestion}));
  EXPECT_EQ(Stack(), (std::vector<int32_t>{0, ZsJobRun}));
}

// Choice 1 gives 50.25 → 5025, while both 100 and 150 give 9990. Choice 3 gives 12.5 → 1250,
// choice 4 passes 250 unchanged, and choice 2 always gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, StartFromChoice,
                         testing::Values(ChoiceCase{1, 50.25, 1, 5025}, ChoiceCase{1, 100.0, 1, 9990},
                                         ChoiceCase{1, 150.0, 1, 9990}, ChoiceCase{2, 0, 2, 0},
                                         ChoiceCase{3, 12.5, 3, 1250}, ChoiceCase{4, 250, 4, 250}),
                         qvtest::CaseIndexName);

// Cancel by its button, its picture or the window's close.
class StartFromCancel : public StartFrom, public testing::WithParamInterface<int> {};

TEST_P(StartFromCancel, StartsNothing) {
  fill = [](Tstartab& d) {
    d.VarEdit1->SetInitialWert(30.0);
    // Case 0 is the cancel button, case 1 the cancel picture, and any other value the window's
    // close.
    switch (GetParam()) {
      case 0: d.BitBtn2Click(); break;
      case 1: d.ImageCancel->Click(); break;
      default: d.reject(); break;
    }
  };
  const size_t mark = Mark();
  W().Startab1Click();
  EXPECT_EQ(StartFromMode, 0);
  EXPECT_EQ(Stack(), (std::vector<int32_t>{0}));
  EXPECT_FALSE(LoggedSince(mark, "Jobstart Menu Start ab...(1)"));
}

INSTANTIATE_TEST_SUITE_P(Ways, StartFromCancel, testing::Values(0, 1, 2), qvtest::CaseIndexName);

TEST_F(StartFrom, WithoutASavedAbortPointOnlyTheFirstTwoChoicesAreOffered) {
  // Each pass cancels at once. Choices 3 and 4 are enabled only when the saved count is non-zero,
  // as with 1200.
  for (int32_t saved : {0, 1200}) {
    JobCommandCount = saved;
    fill = [](Tstartab& d) { d.BitBtn2Click(); };
    W().Startab1Click();
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, saved != 0, saved != 0})) << saved;
  }
}

}  // namespace
