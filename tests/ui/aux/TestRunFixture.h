#pragma once
// The motor test and the spindle warm-up against a controller played by the test, on a
// clock that moves 5 ms a beat, their windows made by the sequencer and worked by clicks.
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/aux/ServiceFunctionsFixture.h"

class TestRunFixture : public SpecialFunctionsTest {
 protected:
  void SetUp() override {
    SpecialFunctionsTest::SetUp();
    otherwise = "\r";
    answers["@X\r"] = "@X00\r";
  }
  void Beat() {
    Tick += 5;
    SpecialFunctionsTest::Beat();
  }
  // Beats until done (bounded); false when it never came.
  bool BeatUntil(const std::function<bool()>& done, int maxBeats = 4000) {
    for (int i = 0; i < maxBeats; ++i) {
      if (done()) return true;
      Beat();
    }
    return done();
  }
  bool BeatUntilState(int32_t state, int maxBeats = 4000) {
    return BeatUntil([state] { return SpecialFunctionState == state; }, maxBeats);
  }
  void BeatFor(int32_t ms) {
    for (int32_t t = 0; t < ms; t += 5) Beat();
  }
  bool Ended() const { return CurrentZustand == ZsIdle && SpecialFunctionState == 0; }
  // The lines sent from index from on.
  std::vector<std::string> SentSince(size_t from) const {
    const std::vector<std::string> all = Sent();
    return from < all.size() ? std::vector<std::string>(all.begin() + static_cast<long>(from), all.end())
                             : std::vector<std::string>{};
  }
  size_t Mark() const { return Sent().size(); }

  // The faults that end a test function: the special input rising, a controller error, a
  // controller that stops answering the polls.
  enum class Fault { SpecialInput, ControllerError, Silence };
  void ClearFaults() {
    MachineLocked = 0;
    answers["@X\r"] = "@X00\r";
    errors.clear();
  }
  void Inject(Fault fault, int32_t controllerError) {
    if (fault == Fault::SpecialInput) MachineLocked = 1;
    if (fault == Fault::ControllerError) ControllerErrorNo = controllerError;
    if (fault == Fault::Silence) answers["@X\r"] = "";
  }
  // Beats until the function ended after a fault; checks the error shown and the window
  // closed; the lines sent from index from on, without the polls.
  std::vector<std::string> AfterFault(size_t from, int32_t shown, const QWidget* window) {
    EXPECT_TRUE(BeatUntil([this] { return Ended(); }, 400));
    EXPECT_EQ(errors, std::vector<int32_t>{shown});
    EXPECT_FALSE(window->isVisible());
    std::vector<std::string> after = SentSince(from);
    std::erase(after, "@X\r");
    return after;
  }
  // Each fault with the error number it shows (a controller error n shows 200 + n).
  static constexpr struct {
    Fault fault;
    int32_t shown;
  } kFaults[] = {{Fault::SpecialInput, 214}, {Fault::ControllerError, 227}, {Fault::Silence, 100}};
};
