#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimer;
class QWidget;
class TImage;
class TKeyGrabber;
class TSpeedButton;
class TVarEdit;
class THemisphereButton;

// The phases of the digitizing dialog that the digitizing state sets.
enum class MessDisplay { Start, Running, WalkComplete, Idle, FileLoaded };

// The digitizing dialog: area, steps, heights, speed and options of a measuring run, the
// machine position, the probe lamp and the progress; starts, stops and ends the run, teaches
// the corners, loads and saves measuring files, writes the DIN/ISO program and transforms
// the grid.
class TMessForm : public QDialog {
  Q_OBJECT
 public:
  explicit TMessForm(QWidget* owner = nullptr);
  ~TMessForm() override;

  void FormCreate();
  void FormShow();
  void FormClose();
  // key: a Windows virtual-key number.
  void FormKeyDown(uint16_t& key);
  void KeyGrabber1KeyDown(uint16_t& key);
  void StartBtnClick();
  void StopBtnClick();
  void EndeBtnClick();
  void AnfahrBtn1Click();
  void AnfahrBtn2Click();
  void LadBtnClick();
  void SpeichBtn1Click();
  void SpeichBtn2Click();
  void minvertbtnClick(QObject* sender);
  void rbKreisClick();
  void rbQuadratClick();
  void minxExit(QObject* sender);
  void Timer1Timer();
  // Esc through the dialog's own handling: the end command.
  void reject() override;

  // The phase's pictures and controls.
  void ShowDisplay(MessDisplay display);
  // A length field in micrometres, and the speed field in micrometres per second.
  int32_t FieldMicrons(TVarEdit* field) const;
  void ShowMicrons(TVarEdit* field, int32_t microns);
  int32_t SpeedMicrons() const;
  void ShowSpeed(int32_t micronsPerSecond);
  // The probe lamp: red while the probe input is on.
  void ShowProbeLamp(bool on);
  // After a mirror: the corner field of the limit that moved.
  void ShowGridLimit(int32_t kind);
  // The grid's corners, steps and start height into the fields.
  void ShowGridFields();
  // The machine position of axis 0, 1 or 2 into its label.
  void ShowAxisPosition(int32_t axis);
  void ShowProgress(int32_t done, int64_t expected);
  // Columns x rows of the rectangle the fields give.
  int64_t ExpectedRectanglePoints() const;
  void EnableDialogTimer();

  QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr;
  QRadioButton *rbQuadrat = nullptr, *rbKreis = nullptr;
  TVarEdit *minx = nullptr, *miny = nullptr, *maxx = nullptr, *maxy = nullptr, *diffx = nullptr, *diffy = nullptr,
           *startz = nullptr, *hochz = nullptr, *vmess = nullptr;
  QCheckBox *cbmvorrueck = nullptr, *cbkreuz = nullptr, *cbvorrueck = nullptr;
  TImage *ManuellBtnLeftCorner = nullptr, *ManuellBtnLeftCornerEnabled = nullptr,
         *ManuellBtnLeftCornerDisabled = nullptr;
  TImage *ManuellBtnRightCorner = nullptr, *ManuellBtnRightCornerEnabled = nullptr,
         *ManuellBtnRightCornerDisabled = nullptr;
  THemisphereButton* led = nullptr;
  QLabel *Label11 = nullptr, *Label24 = nullptr, *Label1 = nullptr;
  QLabel *Label15 = nullptr, *Label16 = nullptr, *Label19 = nullptr, *Label20 = nullptr, *Label21 = nullptr,
         *Label23 = nullptr;
  QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
         *Label7 = nullptr, *Label9 = nullptr, *Label13 = nullptr, *Label22 = nullptr;
  TImage *FileOpenBtn = nullptr, *FileOpenBtnEnabled = nullptr, *FileOpenBtnDisabled = nullptr;
  TImage *ImageMessDateiSave = nullptr, *ImageMessDateiSaveEnabled = nullptr, *ImageMessDateiSaveDisabled = nullptr;
  TImage *ImageDinIsoSave = nullptr, *ImageDinIsoSaveEnabled = nullptr, *ImageDinIsoSaveDisabled = nullptr;
  QWidget *Panel1 = nullptr, *Panel2 = nullptr;
  QLabel *AbsPosX = nullptr, *AbsPosY = nullptr, *AbsPosZ = nullptr;
  TImage *StartBtn = nullptr, *StartBtnEnabled = nullptr, *StartBtnDisabled = nullptr;
  TImage *ImageManuellStop = nullptr, *ImageManuellStopDisabled = nullptr;
  TImage *ImageEnde = nullptr, *ImageEndeEnabled = nullptr, *ImageEndeDisabled = nullptr;
  TSpeedButton *minvertbtn = nullptr, *mduprebtn = nullptr, *mduplibtn = nullptr, *mdupobbtn = nullptr,
               *mdupunbtn = nullptr;
  QFileDialog *SaveDialogM = nullptr, *OpenDialogM = nullptr;
  QTimer* Timer1 = nullptr;
  TKeyGrabber* KeyGrabber1 = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void WireHandlers();
  void SetCornerCaptions();
  // The folder of LastMessDir for the file dialogs; empty when the value cannot be read.
  QString LastFolder() const;
  // Runs a file dialog through the modal helper; the chosen file, or empty.
  QString ChooseFile(QFileDialog* dialog, const QString& proposed, const QString& suffix);
};

// The one digitizing dialog while it exists, else null.
extern TMessForm* MessForm;

// The dialog timer's body: shows the dialog modally once the digitizing state asks for it
// and no controller error is pending, then frees it.
void ShowDigitizeDialog();
