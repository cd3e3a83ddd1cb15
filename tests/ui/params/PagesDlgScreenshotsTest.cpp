// Each sheet of the parameters dialog that holds controls, shown and saved as a picture
// (artifacts/<sheet>.png beside the test program's working folder) for a look by eye.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTabWidget>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "tests/support/TestEnv.h"
#include "tests/ui/params/ShippedTexts.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/PagesDlgSheets.h"

TEST(PagesDlgScreenshots, EverySheetWithControlsIsSaved) {
  LoadShippedTexts();
  ParamTable[P::WERK30].value = 1;
  // The values of the shipped parameter files, as after start-up.
  for (const char* file : {"/resources/QUORVEX.QVI", "/resources/QUORVEX.QVW"}) {
    std::ifstream in(qvtest::SourceDir() + file);
    for (std::string line; std::getline(in, line);) {
      const size_t eq = line.find('=');
      if (eq == std::string::npos || line[0] == '*') continue;
      const int n = FindParam(line.substr(0, eq));
      if (n >= 0) ParamTable[n].value = std::atoi(line.c_str() + eq + 1);
    }
  }
  TPagesDlg dialog;
  dialog.FillAllPages();
  dialog.UpdateUnitLabels();
  dialog.show();
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("artifacts")));
  int saved = 0;
  for (int i = 0; i < kSheetCount; ++i) {
    QWidget* sheet = dialog.Sheet(kSheets[i].name);
    ASSERT_NE(sheet, nullptr);
    // A sheet that only holds a page control is seen through its own sheets.
    if (!sheet->findChildren<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty()) continue;
    if (QTabWidget* inner = dialog.PageControlOf(sheet); inner != dialog.ParamFenster)
      dialog.ShowSheet(inner->parentWidget());
    dialog.SetTabVisible(sheet, true);
    dialog.ShowSheet(sheet);
    QApplication::processEvents();
    const QImage shot = dialog.grab().toImage();
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("artifacts/%1.png").arg(kSheets[i].name));
    ASSERT_TRUE(shot.save(path)) << path.toStdString();
    ++saved;
  }
  EXPECT_GT(saved, 30);
}
