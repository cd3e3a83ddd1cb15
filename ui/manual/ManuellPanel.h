#pragma once
#include <QDialog>

class QTimer;
class TVarEdit;

// The manual move dialog.
class TManuellPanel : public QDialog {
  Q_OBJECT
 public:
  explicit TManuellPanel(QWidget* parent = nullptr);
  ~TManuellPanel() override;

  // The six work offsets G54..G59 (millimetres).
  TVarEdit *vNull1X = nullptr, *vNull1Y = nullptr, *vNull1Z = nullptr, *vNull14 = nullptr;
  TVarEdit *vNull2X = nullptr, *vNull2Y = nullptr, *vNull2Z = nullptr, *vNull24 = nullptr;
  TVarEdit *vNull3X = nullptr, *vNull3Y = nullptr, *vNull3Z = nullptr, *vNull34 = nullptr;
  TVarEdit *vNull4X = nullptr, *vNull4Y = nullptr, *vNull4Z = nullptr, *vNull44 = nullptr;
  TVarEdit *vNull5X = nullptr, *vNull5Y = nullptr, *vNull5Z = nullptr, *vNull54 = nullptr;
  TVarEdit *vNull6X = nullptr, *vNull6Y = nullptr, *vNull6Z = nullptr, *vNull64 = nullptr;

  // Drives the dialog.
  QTimer* Timer1 = nullptr;
};

extern TManuellPanel* ManuellPanel;
