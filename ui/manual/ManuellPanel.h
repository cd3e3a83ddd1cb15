#pragma once
#include <QDialog>

#include "components/MillimetreFields.h"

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
};

extern TManuellPanel* ManuellPanel;
