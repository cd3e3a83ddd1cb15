/*
 * Provides a plain-text editor dialog for job files. It has a top bar whose two buttons open
 * drop-down panels of commands, a QPlainTextEdit, and a bottom bar with an end picture. A file is
 * read as bytes and decoded, and its encoding is remembered so that a save writes the text back in
 * that encoding, atomically and with the file's old mode. A successful save flags the job for
 * reloading. The window title carries the file name, and an untitled text is recognised by
 * comparing the title. Closing always runs through closeEvent, which asks about unsaved changes
 * and stores the geometry outside the touch interface.
 */
#include "ui/aux/NcTextEditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <sys/stat.h>

#include "app/DocumentOpen.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "components/Image.h"
#include "components/KeyGrabber.h"
#include "core/host/Protocol.h"
#include "job/JobLoadFlags.h"
#include "platform/TextFile.h"
#include "run/RunControl.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/aux/DialogKeys.h"
#include "ui/manual/DialogControls.h"
#include "ui/touch/FNewQuorvex.h"

// Points at the open editor. The destructor clears it only when it points at that form.
TEditForm* EditForm = nullptr;
// Read from the text table in FormCreate. Untitled() compares the title against the caption built
// from it.
std::string UntitledName;

namespace {

constexpr int kDesignWidth = 800, kDesignHeight = 560;
constexpr int kTopBarHeight = 34, kBottomBarHeight = 50, kEdgeHeight = 2;
constexpr int kMenuButtonWidth = 92, kMenuButtonHeight = 28;
constexpr int kEditorFontPixels = 12;
// Used only to turn the 12-pixel font into points for printing: 12 * 72 / 96 = 9 pt.
constexpr double kScreenDpi = 96.0;
// The editor's font: the desktop's fixed-pitch font at 12 pixels.
constexpr QFontDatabase::SystemFont kEditorFont = QFontDatabase::FixedFont;
// A name longer than 40 characters is shown as ".." plus its last 38, which is exactly 40
// characters.
constexpr int kShownNameLength = 40, kShownNameTail = 38;

QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

QPushButton* MenuButton(QWidget* parent, const char* name, const char* text, int tag, int row) {
  // Menu buttons are 60 pixels wider than the bar buttons, which fits inside the panel that is 64
  // wider.
  QPushButton* b = Button(parent, name, text, 2, 2 + row * kMenuButtonHeight, kMenuButtonWidth + 60, kMenuButtonHeight);
  if (tag) b->setProperty("Tag", tag);
  b->setFlat(true);
  b->setAutoDefault(false);
  b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 6px;"));
  return b;
}

QWidget* DropDown(QWidget* parent, const char* name, int x, int rows) {
  // The panel height is rows * 28 + 4, so the seven-row file panel is 200 pixels. Panels start
  // hidden.
  auto* panel = Make<QWidget>(parent, name, x, kTopBarHeight, kMenuButtonWidth + 64, rows * kMenuButtonHeight + 4);
  panel->setProperty("VclClass", QStringLiteral("TPanel"));
  panel->setAutoFillBackground(true);
  panel->hide();
  return panel;
}

int32_t StoredNumber(RegValueId id, int32_t fallback) {
  // v is preset to the fallback, which is also returned when the read fails.
  int32_t v = fallback;
  return RegReadValue(id, &v, nullptr, static_cast<std::string*>(nullptr)) ? v : fallback;
}

// The mode of an existing file, so that a save through a new file keeps it.
unsigned FileMode(const std::string& path) {
  struct stat st {};
  // Only the permission bits are kept. A path that cannot be stat'ed, such as a new file, gets
  // 0644.
  return ::stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0644u;
}

}  // namespace

TEditForm::TEditForm(QWidget* owner) : QDialog(owner) {
  setObjectName("EditForm");
  setProperty("Tag", 0);
  setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  resize(kDesignWidth, kDesignHeight);
  // The controls must exist before the handlers are wired, and FormCreate moves and scales the
  // finished controls.
  BuildControls();
  WireHandlers();
  FormCreate();
}

TEditForm::~TEditForm() {
  if (EditForm == this) EditForm = nullptr;
  // The printer is created without a parent, so it is deleted here. The dialogs are children of
  // the form.
  delete Printer;
}

void TEditForm::BuildControls() {
  pFunktionen = Make<QWidget>(this, "pFunktionen", 0, 0, kDesignWidth, kTopBarHeight);
  pFunktionen->setProperty("VclClass", QStringLiteral("TPanel"));
  cbDatei = Button(pFunktionen, "cbDatei", "Datei", 4, 3, kMenuButtonWidth, kMenuButtonHeight);
  cbDatei->setProperty("Tag", 10027);
  cbBearbeiten = Button(pFunktionen, "cbBearbeiten", "Bearbeiten", 8 + kMenuButtonWidth, 3, kMenuButtonWidth,
                        kMenuButtonHeight);
  cbBearbeiten->setProperty("Tag", 10028);
  cbZeichen = Button(pFunktionen, "cbZeichen", "Zeichen", 12 + 2 * kMenuButtonWidth, 3, kMenuButtonWidth,
                     kMenuButtonHeight);
  cbZeichen->setProperty("Tag", 10029);
  // The "Zeichen" button stays hidden and has no handler.
  cbZeichen->hide();
  // This 1x1 grabber receives the focus in FormCreate, so keys reach FormKeyDown.
  KeyGrabber1 = Make<TKeyGrabber>(pFunktionen, "KeyGrabber1", kDesignWidth - 4, 0, 1, 1);

  Editor = Make<QPlainTextEdit>(this, "Editor", 0, kTopBarHeight, kDesignWidth,
                                kDesignHeight - kTopBarHeight - kBottomBarHeight - kEdgeHeight);
  QFont font = QFontDatabase::systemFont(kEditorFont);
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(kEditorFontPixels);
  Editor->setFont(font);
  Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Lines wrap at the widget's width, so the horizontal scroll bar stays off.
  Editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);

  pDatei = DropDown(this, "pDatei", cbDatei->x(), 7);
  cbNew1 = MenuButton(pDatei, "cbNew1", "&Neu", 10030, 0);
  cbOpen1 = MenuButton(pDatei, "cbOpen1", "&Öffnen...", 10031, 1);
  cbSave1 = MenuButton(pDatei, "cbSave1", "&Sichern", 10032, 2);
  cbSaveas1 = MenuButton(pDatei, "cbSaveas1", "Sichern &als...", 10033, 3);
  cbDrucken = MenuButton(pDatei, "cbDrucken", "Drucken", 10034, 4);
  cbPrintersetup1 = MenuButton(pDatei, "cbPrintersetup1", "Drucker einrichten", 10035, 5);
  cbExit1 = MenuButton(pDatei, "cbExit1", "Ende", 10036, 6);
  pBearbeiten = DropDown(this, "pBearbeiten", cbBearbeiten->x(), 6);
  // Undo gets tag 0, so MenuButton sets no Tag property for it.
  cbUndo1 = MenuButton(pBearbeiten, "cbUndo1", "&Undo", 0, 0);
  cbCut1 = MenuButton(pBearbeiten, "cbCut1", "&Ausschneiden", 10037, 1);
  cbCopy1 = MenuButton(pBearbeiten, "cbCopy1", "&Kopieren", 10038, 2);
  cbPaste1 = MenuButton(pBearbeiten, "cbPaste1", "&Einfügen", 10039, 3);
  cbDelete1 = MenuButton(pBearbeiten, "cbDelete1", "&Löschen", 10040, 4);
  cbSelectall1 = MenuButton(pBearbeiten, "cbSelectall1", "Alles &markieren", 10041, 5);

  const int bottom = kDesignHeight - kBottomBarHeight - kEdgeHeight;
  Panel2 = Make<QWidget>(this, "Panel2", 0, bottom, kDesignWidth, kBottomBarHeight);
  Panel2->setProperty("VclClass", QStringLiteral("TPanel"));
  // The end picture stays hidden unless form scaling is on, because FormCreate shows it only then.
  ImageEnde = Picture(Panel2, "ImageEnde", kDesignWidth - 52, 3, 44, 44);
  ImageEnde->hide();
  // Pictures of the bottom bar that carry no command.
  Image1 = Make<TImage>(Panel2, "Image1", 8, 3, 44, 44);
  Image2 = Make<TImage>(Panel2, "Image2", 56, 3, 44, 44);
  Image3 = Make<TImage>(Panel2, "Image3", 104, 3, 44, 44);
  pUntereFormGrenze = Make<QWidget>(this, "pUntereFormGrenze", 0, kDesignHeight - kEdgeHeight, kDesignWidth,
                                    kEdgeHeight);
  pUntereFormGrenze->setProperty("VclClass", QStringLiteral("TPanel"));
  // The edge panel is hidden, but its geometry still gives the form's bottom to PlaceForTouch and
  // resizeEvent.
  pUntereFormGrenze->hide();

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  auto item = [this](const char* name, const char* text, int tag) {
    QAction* a = PopupMenu1->addAction(QString::fromUtf8(text));
    a->setObjectName(name);
    a->setProperty("Tag", tag);
    return a;
  };
  Cut2 = item("Cut2", "&Ausschneiden", 10037);
  Copy2 = item("Copy2", "&Kopieren", 10038);
  Paste2 = item("Paste2", "&Einfügen", 10039);

  OpenFileDialog = new QFileDialog(this);
  OpenFileDialog->setObjectName("OpenFileDialog");
  OpenFileDialog->setOption(QFileDialog::DontUseNativeDialog, true);
  OpenFileDialog->setAcceptMode(QFileDialog::AcceptOpen);
  OpenFileDialog->setFileMode(QFileDialog::ExistingFile);
  // Both lower- and upper-case patterns are listed, so either spelling of an extension matches.
  OpenFileDialog->setNameFilters({QStringLiteral("CNC-Dateien (*.PLT, *.DIN, *.NC, *.CNC, *.DRL, *.SMM) "
                                                 "(*.plt *.din *.nc *.cnc *.drl *.smm *.PLT *.DIN *.NC *.CNC *.DRL *.SMM)"),
                                  QStringLiteral("Alle Dateien (*.*) (*)")});
  SaveFileDialog = new QFileDialog(this);
  SaveFileDialog->setObjectName("SaveFileDialog");
  SaveFileDialog->setOption(QFileDialog::DontUseNativeDialog, true);
  // Replacing a file is asked by the editor itself, in the program's own words.
  SaveFileDialog->setOption(QFileDialog::DontConfirmOverwrite, true);
  SaveFileDialog->setAcceptMode(QFileDialog::AcceptSave);
  SaveFileDialog->setFileMode(QFileDialog::AnyFile);
  // A name typed without an extension is saved with ".plt".
  SaveFileDialog->setDefaultSuffix(QStringLiteral("plt"));
  SaveFileDialog->setNameFilters({QStringLiteral("HPGL-Datei (*.PLT) (*.plt *.PLT)"),
                                  QStringLiteral("DIN-Datei (*.DIN) (*.din *.DIN)"),
                                  QStringLiteral("Bohr-Datei (*.SMM) (*.smm *.SMM)"),
                                  QStringLiteral("Andere Datei (*.*) (*)")});
}

void TEditForm::WireHandlers() {
  const std::pair<QPushButton*, void (TEditForm::*)()> buttons[] = {
      {cbDatei, &TEditForm::cbDateiClick},     {cbBearbeiten, &TEditForm::cbBearbeitenClick},
      {cbNew1, &TEditForm::New1Click},         {cbOpen1, &TEditForm::Open1Click},
      {cbSave1, &TEditForm::Save1Click},       {cbSaveas1, &TEditForm::Saveas1Click},
      {cbDrucken, &TEditForm::Print1Click},    {cbPrintersetup1, &TEditForm::Printersetup1Click},
      {cbExit1, &TEditForm::Exit1Click},       {cbUndo1, &TEditForm::Undo1Click},
      {cbCut1, &TEditForm::Cut1Click},         {cbCopy1, &TEditForm::Copy1Click},
      {cbPaste1, &TEditForm::Paste1Click},     {cbDelete1, &TEditForm::Delete1Click},
      {cbSelectall1, &TEditForm::Selectall1Click}};
  // Each button's click calls its member handler through the pointer-to-member captured by the
  // lambda.
  for (const auto& [button, handler] : buttons)
    connect(button, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
  // The pop-up actions go straight to the editor, not through EditCommand, so they hide no panel.
  connect(Cut2, &QAction::triggered, Editor, &QPlainTextEdit::cut);
  connect(Copy2, &QAction::triggered, Editor, &QPlainTextEdit::copy);
  connect(Paste2, &QAction::triggered, Editor, &QPlainTextEdit::paste);
  Editor->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Editor, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->exec(Editor->mapToGlobal(at)); });
  // The viewport is filtered so that a mouse press in the text can close the drop-down panels.
  Editor->viewport()->installEventFilter(this);
  ImageEnde->OnClick = [this](QObject*) { ImageEndeClick(); };
  KeyGrabber1->OnKeyDown = [this](QObject*, uint16_t& key, Qt::KeyboardModifiers) { FormKeyDown(key); };
}

// The caption is the text-table entry, " Editor [", the name and "]".
QString TEditForm::CaptionFor(const QString& name) { return Text(5, 12) + " Editor [" + name + "]"; }

void TEditForm::SetCaptionName(const QString& name) { setWindowTitle(CaptionFor(name)); }

bool TEditForm::Untitled() const { return windowTitle() == CaptionFor(QString::fromStdString(UntitledName)); }

bool TEditForm::Modified() const { return Editor->document()->isModified(); }

QString TEditForm::ShortenedName(const QString& name) {
  return name.size() > kShownNameLength ? ".." + name.right(kShownNameTail) : name;
}

void TEditForm::FormCreate() {
  // UntitledName is read again each time a form is created, and FileName starts as it.
  UntitledName = GetText(6, 23);
  const QString untitled = QString::fromStdString(UntitledName);
  FileName = untitled;
  LoadTexte(this);
  SetCaptionName(untitled);
  KeyGrabber1->setFocus();
  // Without form scaling the form keeps its design positions and the end picture stays hidden.
  if (!FormScalingOn) return;
  if (TouchUiActive)
    PlaceForTouch();
  else
    PlaceByStoredGeometry();
  ImageEnde->show();
  // After scaling, the drop-downs are placed again just under their buttons.
  pDatei->move(cbDatei->x(), pFunktionen->height());
  pBearbeiten->move(cbBearbeiten->x(), pFunktionen->height());
}

void TEditForm::PlaceForTouch() {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // The pop-up menu's font follows the touch window's size, once per run.
  static bool menuFontSet = false;
  // This is the bottom of the edge panel, 560 at the design size.
  const int formHeight = pUntereFormGrenze->y() + pUntereFormGrenze->height();
  if (!menuFontSet && FNewQuorvex && formHeight > 0) {
    menuFontSet = true;
    QFont menuFont = QApplication::font("QMenu");
    const int size = menuFont.pointSize() > 0 ? menuFont.pointSize() : 9;
    menuFont.setFamily(QStringLiteral("Arial"));
    // The multiplication comes before the division. A 9 pt menu font with a 1120-pixel menu area
    // and a 560-pixel form gives 9 * 1120 / 560 - 1 = 17 pt, and 1 is the floor.
    menuFont.setPointSize(std::max(1, size * FNewQuorvex->MenuArea.height() / formHeight - 1));
    QApplication::setFont(menuFont, "QMenu");
  }
  resize(width(), formHeight);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // If there is no primary screen, the full screen size at the origin is used.
  const QRect work = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), PrimaryScreenSize());
  ScaleForm(this, true, work.width(), work.height(), width(), height());
  move(work.topLeft());
}

void TEditForm::PlaceByStoredGeometry() {
  // Each stored value falls back to the current size or position.
  resize(StoredNumber(RegValueId::EditWidth, width()), StoredNumber(RegValueId::EditHeight, height()));
  move(StoredNumber(RegValueId::EditLeft, x()), StoredNumber(RegValueId::EditTop, y()));
  static constexpr double kFactors[] = {1.0, 1.25, 1.5, 1.75, 2.0};
  const int32_t screenClass = ParamTable[P::SCREEN].value;
  // Above class 4 the window is scaled to the screen, not by a factor: its size is stored
  // as it is.
  ScaleFactor = screenClass >= 0 && screenClass <= 4 ? kFactors[screenClass] : 1.0;
  ScaleFormBySizeRule(this);
}

void TEditForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int w = width(), h = height();
  // The bars keep their heights and stretch to the new width, and the editor fills the space
  // between the top and bottom bars.
  const int edge = pUntereFormGrenze->height(), bottom = Panel2->height(), top = pFunktionen->height();
  pFunktionen->setGeometry(0, 0, w, top);
  pUntereFormGrenze->setGeometry(0, h - edge, w, edge);
  Panel2->setGeometry(0, h - edge - bottom, w, bottom);
  ImageEnde->move(w - ImageEnde->width() - 8, ImageEnde->y());
  // The height is at least 0 when the window is shorter than its bars.
  Editor->setGeometry(0, top, w, std::max(0, Panel2->y() - top));
}

void TEditForm::LoadFile(const QString& path) {
  // The name and title are set before the read, so a failed read still shows the path.
  FileName = path;
  SetCaptionName(QFileInfo(path).fileName());
  std::string bytes;
  const bool read = ReadFileBytes(path.toStdString(), bytes);
  // The conversion is made in memory only: the file changes when it is saved.
  const EditorText decoded = DecodeEditorFile(bytes);
  // A protocol line is written when the read fails or the file was not UTF-8, with or without a
  // mark.
  if (!read || (decoded.encoding != EditorEncoding::Utf8 && decoded.encoding != EditorEncoding::Utf8WithMark))
    ProtocolLine("Editor - Keine Konvertierung");
  // The encoding is kept so that WriteFile encodes the text the same way.
  FileEncoding = decoded.encoding;
  Editor->setPlainText(QString::fromStdString(decoded.text));
  Editor->moveCursor(QTextCursor::Start);
  // The freshly loaded text counts as unchanged.
  Editor->document()->setModified(false);
  // After a failed read the editor holds the decoding of empty bytes and a message names the path.
  if (!read) ShowPlainMessage(Text(2, 54) + ": " + path);
}

// One drop-down panel at a time: a click opens its own and closes the other, or closes its own.
void TEditForm::ToggleDropDown(QWidget* panel, QWidget* other) {
  if (panel->isHidden()) {
    panel->show();
    panel->raise();
    other->hide();
  } else {
    panel->hide();
  }
}

void TEditForm::cbDateiClick() { ToggleDropDown(pDatei, pBearbeiten); }

void TEditForm::cbBearbeitenClick() { ToggleDropDown(pBearbeiten, pDatei); }

void TEditForm::EditorClick() {
  pDatei->hide();
  pBearbeiten->hide();
}

bool TEditForm::AskToKeepChanges() {
  // Returns true when the command may go on. Yes saves first, No drops the changes, and Cancel
  // stops.
  if (!Modified()) return true;
  QMessageBox box(QMessageBox::NoIcon, windowTitle(), Text(6, 24) + FileName,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  const int answer = ShowModalForm(&box);
  if (answer == QMessageBox::Cancel) return false;
  if (answer != QMessageBox::Yes) return true;
  Save1Click();
  // A save that was cancelled or failed keeps the text and the command stops.
  return !Modified();
}

void TEditForm::New1Click() {
  if (!AskToKeepChanges()) return;
  // FileName is left as it was; only the title makes the text untitled, so the next Save goes
  // through Save as.
  SetCaptionName(QString::fromStdString(UntitledName));
  Editor->clear();
  Editor->document()->setModified(false);
  // A new text is saved as Cp1252.
  FileEncoding = EditorEncoding::Cp1252;
  pDatei->hide();
}

void TEditForm::Open1Click() {
  if (!AskToKeepChanges()) return;
  if (ShowModalForm(OpenFileDialog) == QDialog::Accepted && !OpenFileDialog->selectedFiles().isEmpty()) {
    // When EditForm is set, the file is loaded into that form rather than necessarily this one.
    if (EditForm)
      EditForm->LoadFile(OpenFileDialog->selectedFiles().first());
    else
      LoadFile(OpenFileDialog->selectedFiles().first());
  }
  pDatei->hide();
}

bool TEditForm::WriteFile() {
  const std::string path = FileName.toStdString();
  // The text is encoded in the encoding the file was read with, or Cp1252 for a new text.
  const std::string bytes = EncodeEditorFile(Editor->toPlainText().toStdString(), FileEncoding);
  // The file's old mode is passed, so writing through a new file keeps its permissions.
  if (!WriteFileAtomic(path, bytes, FileMode(path))) {
    ShowPlainMessage(Text(2, 56) + ": " + FileName);
    return false;
  }
  Editor->document()->setModified(false);
  // A successful save flags the job for reloading.
  JobReloadRequest = 1;
  NewJobMark = 1;
  ClearSaved();
  return true;
}

void TEditForm::Save1Click() {
  // An untitled text has no path yet, so it goes to Save as.
  if (Untitled())
    Saveas1Click();
  else
    WriteFile();
  pDatei->hide();
}

void TEditForm::Saveas1Click() {
  SaveFileDialog->selectFile(FileName);
  if (ShowModalForm(SaveFileDialog) == QDialog::Accepted && !SaveFileDialog->selectedFiles().isEmpty()) {
    const QString chosen = SaveFileDialog->selectedFiles().first();
    bool replace = true;
    // The dialog's own overwrite prompt is off, so replacing is asked here.
    if (QFileInfo::exists(chosen)) {
      QMessageBox ask(QMessageBox::Question, windowTitle(), Text(6, 330) + "\n" + chosen,
                      QMessageBox::Yes | QMessageBox::No, this);
      replace = ShowModalForm(&ask) == QMessageBox::Yes;
    }
    if (replace) {
      // The name changes only once the user agrees. A write that then fails leaves the new name in
      // place.
      FileName = chosen;
      SetCaptionName(QFileInfo(chosen).fileName());
      WriteFile();
    }
  }
  pDatei->hide();
}

void TEditForm::Print1Click() {
  // The printer is made on first use and shared by the print and page setup dialogs.
  if (!Printer) Printer = new QPrinter(QPrinter::HighResolution);
  if (!PrintDialog1) {
    PrintDialog1 = new QPrintDialog(Printer, this);
    PrintDialog1->setObjectName("PrintDialog1");
  }
  if (ShowModalForm(PrintDialog1) == QDialog::Accepted) {
    Printer->setDocName(FileName);
    // A font sized in pixels would print in printer pixels, far too small to read: the
    // print copy takes the screen size of the editor's font in points.
    QTextDocument copy;
    copy.setPlainText(Editor->toPlainText());
    QFont font = Editor->font();
    // 12 pixels at 96 dpi is 9 points.
    font.setPointSizeF(kEditorFontPixels * 72.0 / kScreenDpi);
    copy.setDefaultFont(font);
    copy.print(Printer);
    // On a printer error the job is aborted and a message is shown.
    if (Printer->printerState() == QPrinter::Error) {
      Printer->abort();
      ShowPlainMessage(Text(6, 331));
    }
  }
  pDatei->hide();
}

void TEditForm::Printersetup1Click() {
  if (!Printer) Printer = new QPrinter(QPrinter::HighResolution);
  if (!PrinterSetupDialog1) {
    PrinterSetupDialog1 = new QPageSetupDialog(Printer, this);
    PrinterSetupDialog1->setObjectName("PrinterSetupDialog1");
  }
  ShowModalForm(PrinterSetupDialog1);
  pDatei->hide();
}

// Exit goes through closeEvent, so unsaved changes are still asked about.
void TEditForm::Exit1Click() { close(); }

void TEditForm::Undo1Click() { EditCommand(&QPlainTextEdit::undo); }
void TEditForm::Cut1Click() { EditCommand(&QPlainTextEdit::cut); }
void TEditForm::Copy1Click() { EditCommand(&QPlainTextEdit::copy); }
void TEditForm::Paste1Click() { EditCommand(&QPlainTextEdit::paste); }
void TEditForm::Selectall1Click() { EditCommand(&QPlainTextEdit::selectAll); }

void TEditForm::Delete1Click() {
  // Only the selection is removed. Without a selection nothing changes.
  Editor->textCursor().removeSelectedText();
  pBearbeiten->hide();
}

void TEditForm::EditCommand(void (QPlainTextEdit::*command)()) {
  (Editor->*command)();
  pBearbeiten->hide();
}

void TEditForm::FormKeyDown(uint16_t& key) {
  // Key 27 is Escape and closes the editor. Key 112 opens the help file "0.pdf" from PdfDir.
  if (key == 27)
    close();
  else if (key == 112)
    OpenDocument(PdfDir + "0.pdf");
}

bool TEditForm::FormCloseQuery() {
  // Question 13 decides. OK saves and allows closing only if the save worked, Cancel keeps the
  // window open, and any other answer drops the changes.
  if (!Modified()) return true;
  Frage = new TFrage(this);
  Frage->Label2->setText(ShortenedName(FileName));
  const int32_t answer = Frage->Ask(13);
  // The question form is deleted right away and its global reset.
  delete Frage;
  Frage = nullptr;
  if (answer == QuestionCancel) return false;
  if (answer == QuestionOk) {
    Save1Click();
    return !Modified();
  }
  return true;
}

void TEditForm::FormClose() {
  // Touch placement follows the screen, so no geometry is stored then.
  if (TouchUiActive) return;
  // Width and height are stored unscaled, so 1200 at factor 1.5 is stored as 800. Left and top are
  // stored as they are.
  RegWriteValue(RegValueId::EditWidth, static_cast<int32_t>(width() / ScaleFactor), 0, nullptr);
  RegWriteValue(RegValueId::EditLeft, x(), 0, nullptr);
  RegWriteValue(RegValueId::EditHeight, static_cast<int32_t>(height() / ScaleFactor), 0, nullptr);
  RegWriteValue(RegValueId::EditTop, y(), 0, nullptr);
}

void TEditForm::closeEvent(QCloseEvent* event) {
  // closing_ turns away a close that arrives while done() is finishing this one.
  if (closing_ || !FormCloseQuery()) {
    event->ignore();
    return;
  }
  closing_ = true;
  FormClose();
  done(QDialog::Accepted);
  closing_ = false;
  event->accept();
}

// Escape's reject is routed to close, so the close query runs.
void TEditForm::reject() { close(); }

bool TEditForm::eventFilter(QObject* watched, QEvent* event) {
  // The press is only observed: the base filter's result is returned and the editor still gets the
  // click.
  if (watched == Editor->viewport() && event->type() == QEvent::MouseButtonPress) EditorClick();
  return QDialog::eventFilter(watched, event);
}

void TEditForm::keyPressEvent(QKeyEvent* event) {
  // Only keys 27 and 112 go to FormKeyDown. Any other key takes the dialog's usual handling.
  if (!PassKeyToForm(event, {27, 112}, [this](uint16_t& key) { FormKeyDown(key); })) QDialog::keyPressEvent(event);
}
