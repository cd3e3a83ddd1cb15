#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;

// The camera choice window: the names of the cameras found; OK takes the selected one
// into the camera view's ChosenName.
class TFCameraAuswahl : public QDialog {
  Q_OBJECT
 public:
  explicit TFCameraAuswahl(QWidget* owner);
  ~TFCameraAuswahl() override;

  QListWidget* ListBox1 = nullptr;
  QPushButton* bOK = nullptr;

  void bOKClick();
};

extern TFCameraAuswahl* FCameraAuswahl;
