#pragma once
// The laser tests against a controller played by the test: job-stream lines get no answer,
// the mode lines and "@X" do; the two laser windows made as their openers make them.
#include <cstdlib>
#include <string>
#include <vector>

#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "tests/support/StateStackReset.h"
#include "tests/ui/aux/TestRunFixture.h"
#include "ui/aux/FormLaserSchneidTest.h"
#include "ui/aux/FormLaserTest.h"
#include "ui/aux/LaserTests.h"

class LaserTestFixture : public TestRunFixture {
 protected:
  void SetUp() override {
    TestRunFixture::SetUp();
    qvtest::BackToIdle();
    otherwise = "";
    answers["@M2\r"] = "\r";
    answers["@X\r"] = "@X00\r";
    const struct {
      int key;
      int32_t value;
    } params[] = {{P::EINH, 0},          {P::LASERTGMIN, 10000},  {P::LASERTGMAX, 110000}, {P::GMX, 200000},
                  {P::GMY, 200000},      {P::LASERTWEG, 20000},   {P::LASERTFWEG, 5000},   {P::LASERTWEGY, 5000},
                  {P::LASERFOCUS, 100},  {P::GESLASER, 50000},    {P::LASERB0, 0},         {P::LASERB50, 50},
                  {P::LASERB100, 100},   {P::LASERMAXPWM, 100},   {P::LASERMINPWM, 0},     {P::GEX, 80000},
                  {P::GEY, 60000},       {P::LASERSTFAWEG, 1000}, {P::NUMDRPCUT, 3},       {P::KLHOEHENERM, 0}};
    for (const auto& p : params) ParamTable[p.key].value = ParamTable[p.key].editValue = p.value;
    AxesMoving = 0;
  }
  void TearDown() override {
    delete FormLaserTest;
    delete FormLaserSchneidTest;
    TestRunFixture::TearDown();
  }
  // The engraving window opened and its speed test prepared (ready in 216).
  TFormLaserTest& OpenEngraving() {
    auto* w = new TFormLaserTest(nullptr);
    w->show();
    EXPECT_TRUE(BeatUntil([] { return SpecialFunctionState == 216 && LaserIdleShown; }, 100));
    return *w;
  }
  TFormLaserSchneidTest& OpenCut() {
    auto* w = new TFormLaserSchneidTest(nullptr);
    w->show();
    EXPECT_TRUE(BeatUntil([] { return SpecialFunctionState == 254 && LaserIdleShown; }, 100));
    return *w;
  }
  bool ReadyIn(int32_t state) {
    return BeatUntil([state] { return SpecialFunctionState == state && LaserIdleShown; }, 20000);
  }
  // The lines that begin with the prefix, from index from on.
  std::vector<std::string> Starting(const std::string& prefix, size_t from = 0) const {
    std::vector<std::string> out;
    for (const std::string& l : SentSince(from))
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }
  static std::vector<std::string> Lines(std::initializer_list<const char*> lines) {
    std::vector<std::string> out;
    for (const char* l : lines) out.push_back(std::string(l) + "\r");
    return out;
  }
};
