#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QStringList>
#include <string>
#include <vector>

#include "app/FormScaling.h"
#include "app/LanguageTexts.h"
#include "tests/ui/touch/TouchTestSupport.h"
#include "ui/aux/DriveVolumes.h"

// The classic window (and, on request, the touch window) with a small job folder: files of
// mixed-case extensions, one without an extension, and a subfolder. The drive box lists the
// volumes the test gives.
class FileDialogTest : public TouchWindowTest {
 protected:
  void SetUp() override {
    TouchWindowTest::SetUp();
    TouchUiActive = false;
    FormScalingOn = 0;
    MonitorWidth = TFNewQuorvex::kDesignWidth;
    MonitorHeight = TFNewQuorvex::kDesignHeight;
    folder = QString::fromStdString(qvtest::MakeTempDir("jobs"));
    while (folder.endsWith('/')) folder.chop(1);
    for (const char* name : {"a.plt", "B.PLT", "c.Nc", "d.cnc", "e.DXF", "f.txt", "g.QVI", "h.qvw", "p.QVMS",
                             "t.qvmts", "m.MES", "x.Eps", "y.gcode", "z.las", "noext"})
      Touch(name);
    QDir(folder).mkdir("sub");
    Touch("sub/inner.plt");
    volumes = {{QStringLiteral("/"), false}};
    SetDriveVolumeProvider([this] { return volumes; });
    // The main window's never-shown system dialogs hold the start folders.
    classic->OpenDialog = new QFileDialog(classic.get());
    classic->OpenDialog->setDirectory(folder);
    classic->SaveDialogP = new QFileDialog(classic.get());
    classic->SaveDialogP->setDirectory(folder);
  }
  void TearDown() override {
    SetDriveVolumeProvider(nullptr);
    TouchWindowTest::TearDown();
  }
  QString Touch(const QString& name) {
    const QString path = folder + '/' + name;
    qvtest::WriteFile(path.toStdString(), "x");
    return path;
  }
  static QStringList Rows(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text().trimmed();
    return out;
  }
  static QString Str(const char* s) { return QString::fromUtf8(s); }
  // Scaled creation by the screen-size rule needs the reference size.
  static void ScaledLayoutOn() {
    FormScalingOn = 1;
    DesignWidth = 1110;
    DesignHeight = 800;
  }

  QString folder;
  std::vector<DriveVolume> volumes;
};
