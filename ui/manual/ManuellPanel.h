#pragma once
#include <QDialog>

#include "components/MillimetreFields.h"

class QCheckBox;
class QLabel;
class QTimer;
class TVarEdit;

// The manual move dialog.
class TManuellPanel : public QDialog, public WorkOffsetFields {
  Q_OBJECT
 public:
  explicit TManuellPanel(QWidget* parent = nullptr);
  ~TManuellPanel() override;

  // Drives the dialog.
  QTimer* Timer1 = nullptr;

  // The measuring-device option with its camera-search notice; the click opens or closes
  // the camera view, also for the touch window's option. DeviceClickBusy is its guard.
  QCheckBox* cbUseMessgeraet = nullptr;
  QLabel* pSucheKamera = nullptr;
  uint8_t DeviceClickBusy = 0;
  void cbUseMessgeraetClick();
};

extern TManuellPanel* ManuellPanel;
