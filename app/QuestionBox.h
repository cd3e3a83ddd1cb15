#pragma once
#include <QString>
#include <cstdint>

#include "app/BoxForm.h"

class QLabel;
class QPushButton;
class QTimer;
class TBoxImage;

// The results of TFrage::Ask.
enum QuestionResult : int32_t { QuestionOk = 1, QuestionCancel = 2, QuestionNo = 7 };

// The program-wide modal question box: one numbered question kind per Ask, with up to three
// answer pictures (OK, No, Cancel). While it is open program state 14 is on the stack, so an
// outside program can answer it through the registry value ErrorQuit.
class TFrage : public TBoxForm {
  Q_OBJECT
 public:
  explicit TFrage(QWidget* owner);
  ~TFrage() override;

  // Asks the question kind and returns the answer (QuestionResult). The asker creates the
  // box, keeps it in Frage, sets the question line itself for kinds 10 and 25, frees it and
  // sets Frage to null.
  int32_t Ask(int32_t kind);
  // An answer from outside (ErrorQuit): 1 OK, 2 No, 3 Cancel, each when the box offers it;
  // any other value OK. Only while program state 14 is current.
  void RemoteAnswer(int32_t value);
  void ArrangeAnswerImages();

  void B1FrageClick();  // OK
  void B2FrageClick();  // No
  void B3FrageClick();  // Cancel

  // Which answers the box offers (either picture of the answer shown).
  bool OffersOk() const;
  bool OffersNo() const;
  bool OffersCancel() const;

  QLabel* LFrage = nullptr;
  QLabel* Label2 = nullptr;
  TBoxImage *ImageOK = nullptr, *ImageOKEnabled = nullptr;
  TBoxImage *ImageNo = nullptr, *ImageNoEnabled = nullptr;
  TBoxImage *ImageCancel = nullptr, *ImageCancelEnabled = nullptr;
  QPushButton *B1Frage = nullptr, *B2Frage = nullptr, *B3Frage = nullptr;
  QTimer* SetInvisible = nullptr;
  // While the box is hidden for "-nomw" it watches ErrorQuit itself: a question asked inside
  // a heartbeat cannot count on the dispatcher, whose nested beats are skipped.
  QTimer* RemoteTimer = nullptr;

  int32_t Kind = 0;
  uint8_t PushedQuestionState = 0;
  // "section,id" of a detail text the caller put into the question line (kind 25).
  QString DetailTextId;

  void SetInvisibleTimer();
  void RemoteTimerTimer();

 protected:
  void showEvent(QShowEvent* e) override;
  void FormClose() override;
  bool FormKeyDown(int virtualKey) override;
  void FormMouseMove() override;

 private:
  // The keypads' keys as the original's child-key message carried them; true when acted on.
  bool ChildKey(int code);
  void OpenHelp();
  void ApplyKind(int32_t kind, QString& protocol);
  void PlaceBox(int32_t kind);
  // The answer the keypads' select key picks: the focused answer picture, else OK.
  int32_t FocusedAnswer() const;
};

// The open question box (the asker's), null while none is asked.
extern TFrage* Frage;
// Set while a question box, motion message box, text viewer or welcome window exists.
extern uint8_t BoxFormExists;

// Asks a question kind in a box of its own, over any question that is open; that one is the
// open question again afterwards.
int32_t AskOwnQuestion(QWidget* owner, int32_t kind);
