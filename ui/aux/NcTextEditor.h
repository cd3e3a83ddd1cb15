#pragma once
#include <QDialog>
#include <QString>
#include <string>

#include "ui/aux/EditorTextEncoding.h"

class QAction;
class QFileDialog;
class QMenu;
class QPageSetupDialog;
class QPlainTextEdit;
class QPrintDialog;
class QPrinter;
class QPushButton;
class TImage;
class TKeyGrabber;

// The NC text editor: a plain-text editor for the job file, run modally by the main
// window's editor command. Saving marks the job for reloading, so the main window reads the
// file again when the editor closes. The file on disk changes only when it is saved, and
// keeps the encoding it was read in.
class TEditForm : public QDialog {
  Q_OBJECT
 public:
  explicit TEditForm(QWidget* owner);
  ~TEditForm() override;

  QPlainTextEdit* Editor = nullptr;
  TKeyGrabber* KeyGrabber1 = nullptr;
  QWidget* pFunktionen = nullptr;
  QPushButton *cbDatei = nullptr, *cbBearbeiten = nullptr, *cbZeichen = nullptr;
  QWidget* pDatei = nullptr;
  QPushButton *cbNew1 = nullptr, *cbOpen1 = nullptr, *cbSave1 = nullptr, *cbSaveas1 = nullptr,
              *cbDrucken = nullptr, *cbPrintersetup1 = nullptr, *cbExit1 = nullptr;
  QWidget* pBearbeiten = nullptr;
  QPushButton *cbUndo1 = nullptr, *cbCut1 = nullptr, *cbCopy1 = nullptr, *cbPaste1 = nullptr,
              *cbDelete1 = nullptr, *cbSelectall1 = nullptr;
  QWidget* Panel2 = nullptr;
  TImage *ImageEnde = nullptr, *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr;
  QWidget* pUntereFormGrenze = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction *Cut2 = nullptr, *Copy2 = nullptr, *Paste2 = nullptr;
  QFileDialog *OpenFileDialog = nullptr, *SaveFileDialog = nullptr;
  QPrinter* Printer = nullptr;
  QPrintDialog* PrintDialog1 = nullptr;
  QPageSetupDialog* PrinterSetupDialog1 = nullptr;

  QString FileName;
  double ScaleFactor = 1.0;
  // The encoding the text was read in, and is written back in.
  EditorEncoding FileEncoding = EditorEncoding::Cp1252;

  void LoadFile(const QString& path);
  void FormCreate();
  void cbDateiClick();
  void cbBearbeitenClick();
  void EditorClick();
  void New1Click();
  void Open1Click();
  void Save1Click();
  void Saveas1Click();
  void Print1Click();
  void Printersetup1Click();
  void Exit1Click();
  void ImageEndeClick() { Exit1Click(); }
  void Undo1Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  void Delete1Click();
  void Selectall1Click();
  void FormKeyDown(uint16_t& key);
  // False keeps the window open.
  bool FormCloseQuery();
  void FormClose();

  bool Modified() const;
  bool Untitled() const;
  // The caption for a file name (its folder left off).
  static QString CaptionFor(const QString& name);
  // The name as the close question shows it: the last 38 characters after "..", beyond 40.
  static QString ShortenedName(const QString& name);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Esc closes through the close question.
  void reject() override;

 private:
  void BuildControls();
  void WireHandlers();
  void PlaceForTouch();
  void PlaceByStoredGeometry();
  void SetCaptionName(const QString& name);
  // Yes saves first, No goes on, Cancel stops: false when the command is not to go on.
  bool AskToKeepChanges();
  bool WriteFile();
  // An edit command of the Bearbeiten panel, which then closes.
  void EditCommand(void (QPlainTextEdit::*command)());
  void ToggleDropDown(QWidget* panel, QWidget* other);
  bool closing_ = false;
};

// The editor while the main window runs it, null otherwise.
extern TEditForm* EditForm;
// The name of an untitled text: the language text (6, 23).
extern std::string UntitledName;
