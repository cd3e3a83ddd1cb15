#pragma once
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class TBoxImage;
class TFahrMeldung;
class TThreadedTimer;

// The language and machine-type dialog of program state 17: the user picks both, the
// program sends the type's core settings to the controller, loads its parameter file and
// marks the list used. Its own 2 ms timer does the work and keeps the main window's
// heartbeat running while it is open modally.
class TTypwahlForm : public QDialog {
  Q_OBJECT
 public:
  explicit TTypwahlForm(QWidget* owner);
  ~TTypwahlForm() override;

  void FormCreate();
  void CBMaschineChange();
  void OkBtnClick();
  void CancelBtnClick();
  bool FormCloseQuery() const { return closeAllowed_ != 0; }
  void MTTimerTimer();

  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
         *Label6 = nullptr;
  QComboBox *CBSprache = nullptr, *CBMaschine = nullptr;
  QPushButton *OkBtn = nullptr, *CancelBtn = nullptr;
  TBoxImage *ImageOK = nullptr, *ImageOKEnabled = nullptr, *ImageCancel = nullptr, *ImageCancelEnabled = nullptr;
  TThreadedTimer* MTTimer = nullptr;

  void done(int r) override;
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void StepAside();
  void Prepare();
  void SendNext();
  void WaitForReply();
  void LoadTypeParameters();
  void StoreLanguageAndMarkUsed();
  void Finish();
  bool BuildCommandList(const std::string& sysFile);
  uint8_t closeAllowed_ = 0;
};

// Null while no dialog exists.
extern TTypwahlForm* TypwahlForm;

// 0 idle, 2 prepare, 3 send the next line, 4 wait for the reply, 5 load the parameter file,
// 6 store the language and mark the list used, 8 mark the list used after Cancel, 9 finish.
extern int32_t MTState;
// The lines to send, "#W" last; the next one to send; the number before "#W".
extern std::vector<std::string> MTCommandList;
extern int32_t MTCommandIndex;
extern int32_t MTCommandCount;
// The files of the chosen type (empty when its line names none).
extern std::string MachineSysFileName, MachineParamFileName, MachinePictureName;

// QUORVEX.MAT beside the program (else in its MAT folder) and its name once used (.MA).
std::string MachineTypeFile();
std::string MachineTypeDoneFile();
