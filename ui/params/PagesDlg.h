#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class TVarEdit;

// The parameters dialog.
class TPagesDlg : public QDialog {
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

  // The six work offsets G54..G59 (millimetres).
  TVarEdit *vNull1X = nullptr, *vNull1Y = nullptr, *vNull1Z = nullptr, *vNull14 = nullptr;
  TVarEdit *vNull2X = nullptr, *vNull2Y = nullptr, *vNull2Z = nullptr, *vNull24 = nullptr;
  TVarEdit *vNull3X = nullptr, *vNull3Y = nullptr, *vNull3Z = nullptr, *vNull34 = nullptr;
  TVarEdit *vNull4X = nullptr, *vNull4Y = nullptr, *vNull4Z = nullptr, *vNull44 = nullptr;
  TVarEdit *vNull5X = nullptr, *vNull5Y = nullptr, *vNull5Z = nullptr, *vNull54 = nullptr;
  TVarEdit *vNull6X = nullptr, *vNull6Y = nullptr, *vNull6Z = nullptr, *vNull64 = nullptr;
  // Waits of the job start (for start, Z, spindle, voltage); disabled while offline.
  QCheckBox *wartenaufstart = nullptr, *wartenaufz = nullptr, *wartenaufspindel = nullptr,
            *wartenaufspannung = nullptr;
  // The current zero point (millimetres).
  TVarEdit *nullx = nullptr, *nully = nullptr, *nullz = nullptr, *x4null = nullptr;

 private:
  void CreateOffsetAndZeroFields();
};

extern TPagesDlg* PagesDlg;
