#pragma once
#include <QDialog>
#include <cstdint>

#include "ui/aux/StatusInformationDialog.h"

class QFrame;
class QLabel;
class QPushButton;
class TImage;

// The About box: the program's name, version and date and the connected controller's
// hardware. Its logo is a service door: clicks on it reveal the menus and parameter pages
// that the OEM mode keeps hidden, for as long as the program runs. Its opener creates it,
// fills the name, version and date labels, shows it modally and frees it.
class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* owner);
  ~TAboutBox() override;

  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
  QLabel *Label4 = nullptr, *Label11 = nullptr;  // "Version" and the version
  QLabel *Label12 = nullptr, *Label10 = nullptr;  // "vom" and the date
  QLabel *Label23 = nullptr, *lUSBHardwareString = nullptr;
  TImage *Image1 = nullptr, *ImageOK = nullptr, *ImageOKEnabled = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QFrame* Bevel1 = nullptr;

  // The number with leading zeros up to five digits, as the status dialog shows it.
  static constexpr auto FormatHardwareNumber = &TSteuerung::FormatHardwareNumber;

  void FormCreate();
  void FormKeyDown(uint16_t& key);
  void ImageOKClick();
  void ImageOKMouseEnter();
  void ImageOKEnabledMouseLeave();
  void Image1Click();
  void Image1MouseDown(Qt::KeyboardModifiers shift);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Esc and the window's close icon close as OK does.
  void reject() override;

 private:
  void BuildControls();
};

// The box while its opener shows it, null otherwise.
extern TAboutBox* AboutBox;
// Logo clicks since the program started, and the tick of the last remembered Alt press.
extern int32_t LogoClickCount;
extern int32_t LastLogoClickTick;
