/*
 * Qt test entry point, as the plain one but with a QApplication around the run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/TestEnv.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  qvtest::SetUpProcessEnvironment();
  // Uses the offscreen platform only when neither a platform nor a display is given.
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int rc;
  {
    // The inner scope destroys the application before the scratch folders are removed.
    QApplication app(argc, argv);
    rc = RUN_ALL_TESTS();
  }
  qvtest::TearDownProcessEnvironment();
  return rc;
}
