#pragma once
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TImage;

// The touch interface's list of the recently loaded job files, newest first. The choice goes
// to the touch window's RecentFileChoice (-1 after Cancel), which then loads that entry.
class TFormZuletztGeoeffnet : public QDialog {
  Q_OBJECT
 public:
  explicit TFormZuletztGeoeffnet(QWidget* owner);

  QListWidget *ListBox1 = nullptr, *ListBox2 = nullptr;
  QWidget* pLaserMenue = nullptr;
  QLabel* lDateiNameKomplett = nullptr;
  TImage *ImageOK = nullptr, *ImageCancel = nullptr, *ImageOKEnabled = nullptr, *ImageCancelEnabled = nullptr;
  QPushButton *bOK = nullptr, *bCancel = nullptr;

  void ListBox1Click();
  void ListBox1DblClick();
  void bOKClick();
  void bCancelClick();
  void reject() override;

 private:
  void Place();
};
