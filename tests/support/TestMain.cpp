/*
 * Test entry point: gtest takes its flags first, and the scratch environment wraps the whole run.
 */
#include <gtest/gtest.h>

#include "tests/support/TestEnv.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qvtest::SetUpProcessEnvironment();
  const int rc = RUN_ALL_TESTS();
  qvtest::TearDownProcessEnvironment();
  return rc;
}
