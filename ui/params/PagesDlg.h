#pragma once
#include <QDialog>

#include "components/MillimetreFields.h"

class QCheckBox;
class QComboBox;
class TVarEdit;

// The parameters dialog.
class TPagesDlg : public QDialog, public WorkOffsetFields {
  Q_OBJECT
 public:
  explicit TPagesDlg(QWidget* parent = nullptr);
  ~TPagesDlg() override;

  // Axis data of X, Y and Z: steps and travel per turn, maximum and start speeds, ramps,
  // direction and reference-direction choices (the compact controller limits lock some).
  TVarEdit *auflx = nullptr, *aufly = nullptr, *auflz = nullptr;
  TVarEdit *auflwx = nullptr, *auflwy = nullptr, *auflwz = nullptr;
  TVarEdit *gmaxx = nullptr, *gmaxy = nullptr, *gmaxz = nullptr;
  TVarEdit *gssx = nullptr, *gssy = nullptr, *gssz = nullptr;
  TVarEdit *rampx = nullptr, *rampy = nullptr, *rampz = nullptr;
  QComboBox *richtx = nullptr, *richty = nullptr, *richtz = nullptr;
  QComboBox *refrichtx = nullptr, *refrichty = nullptr, *refrichtz = nullptr;

  // Waits of the job start (for start, Z, spindle, voltage); disabled while offline.
  QCheckBox *wartenaufstart = nullptr, *wartenaufz = nullptr, *wartenaufspindel = nullptr,
            *wartenaufspannung = nullptr;
  // The current zero point (millimetres).
  TVarEdit *nullx = nullptr, *nully = nullptr, *nullz = nullptr, *x4null = nullptr;
  // Read by the main window's heartbeat and first show.
  QCheckBox *cbKamera = nullptr, *cbLaser = nullptr, *CBMLaser = nullptr, *cbUseMultipleZeroPoints = nullptr;

 private:
  void CreateOffsetAndZeroFields();
};

extern TPagesDlg* PagesDlg;
