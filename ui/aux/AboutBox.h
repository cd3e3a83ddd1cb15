#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class TImage;

// The About box: the program's logo, its title, release date and version. The caller fills
// the logo and the three labels, shows the box once and frees it.
class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* owner);
  ~TAboutBox() override;

  TImage* Image1 = nullptr;
  QLabel *Label1 = nullptr, *Label10 = nullptr, *Label11 = nullptr;
  QPushButton* OKButton = nullptr;
};

// The box while it is shown; null otherwise.
extern TAboutBox* AboutBox;
