/*
 * Runs the modal profile manager. It lists the profile files in ProfileDir whose extensions match
 * a mask chosen by ControllerVariant and three radio buttons, and loads the chosen file on OK or
 * double-click. The constructor builds the widgets, registers the dialog in the global Profilform
 * and runs FormCreate, which sets the full mask and a touch or scaled layout. Each show runs
 * FormShow, which loads the texts and selects the first entry. A successful load refreshes the
 * pages dialog and the main window's profile name, clears ProfileModified and accepts the dialog.
 * Destruction saves the window position and returns the working directory to ExeDir.
 */
#include "settings/Profilform.h"

#include <unistd.h>

#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "app/BoxImage.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/HelpDocument.h"
#include "app/ProgramGlobals.h"
#include "components/KeyGrabber.h"
#include "core/host/Protocol.h"
#include "job/JobLoadFlags.h"
#include "operations/CommandSequencer.h"
#include "platform/VirtualKeys.h"
#include "settings/MachineSetupFile.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "settings/SettingsDialogParts.h"
#include "settings/SetupFileFormat.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

// Set by the constructor and cleared by the destructor only if it still points at that dialog.
TProfilform* Profilform = nullptr;
uint8_t ProfileModified = 0;

namespace {
constexpr int kFormTag = 50034;
// Rows moved by one step of the up or down images.
constexpr int kScrollLines = 10;

// Radio buttons start hidden.
QRadioButton* NewRadio(QWidget* owner, const char* name, int tag, const QString& caption) {
  auto* b = new QRadioButton(caption, owner);
  b->setObjectName(name);
  b->setProperty("Tag", tag);
  b->hide();
  return b;
}

QPushButton* NewButton(QWidget* owner, const char* name, int tag, const QString& caption, QRect place) {
  auto* b = new QPushButton(caption, owner);
  b->setObjectName(name);
  b->setProperty("Tag", tag);
  b->setGeometry(place);
  return b;
}

}  // namespace

TProfilform::TProfilform(QWidget* owner) : QDialog(owner) {
  setObjectName("Profilform");
  setWindowTitle(QStringLiteral("Profil-Verwaltung"));
  setProperty("Tag", kFormTag);
  resize(380, 300);
  FileListBox1 = new QListWidget(this);
  FileListBox1->setObjectName("FileListBox1");
  FileListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  FileListBox1->setGeometry(8, 8, 300, 240);
  // A double-click also makes the entry current, so BitBtn1Click loads that entry.
  connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this] { BitBtn1Click(); });
  rbAllFiles = NewRadio(this, "rbAllFiles", 10139, QStringLiteral("Alle Profile"));
  rb = NewRadio(this, "rb", 10133, QStringLiteral("Profile"));
  RadioButton3 = NewRadio(this, "RadioButton3", 10134, QStringLiteral("Selektive Profile"));
  // As the original's radio buttons: ticking one from code runs its click.
  connect(rbAllFiles, &QRadioButton::toggled, this, [this](bool on) { if (on) rbAllFilesClick(); });
  connect(rb, &QRadioButton::toggled, this, [this](bool on) { if (on) rbClick(); });
  connect(RadioButton3, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton3Click(); });
  BitBtn1 = NewButton(this, "BitBtn1", 30000, QStringLiteral("OK"), QRect(60, 258, 100, 32));
  BitBtn2 = NewButton(this, "BitBtn2", 30003, QStringLiteral("Abbruch"), QRect(220, 258, 100, 32));
  connect(BitBtn1, &QPushButton::clicked, this, &TProfilform::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TProfilform::BitBtn2Click);
  // Each image sits over its push button's area, and the plain and enabled twins overlap at the
  // same rectangle.
  ImageOK = NewDialogImage(this, "ImageOK", QRect(80, 252, 44, 44), QStyle::SP_DialogOkButton);
  ImageOKEnabled = NewDialogImage(this, "ImageOKEnabled", QRect(80, 252, 44, 44), QStyle::SP_DialogYesButton);
  ImageCancel = NewDialogImage(this, "ImageCancel", QRect(240, 252, 44, 44), QStyle::SP_DialogCancelButton);
  ImageCancelEnabled = NewDialogImage(this, "ImageCancelEnabled", QRect(240, 252, 44, 44), QStyle::SP_DialogNoButton);
  ImageUp = NewDialogImage(this, "ImageUp", QRect(318, 8, 44, 44), QStyle::SP_ArrowUp);
  ImageUpEnabled = NewDialogImage(this, "ImageUpEnabled", QRect(318, 8, 44, 44), QStyle::SP_ArrowUp);
  ImageDown = NewDialogImage(this, "ImageDown", QRect(318, 204, 44, 44), QStyle::SP_ArrowDown);
  ImageDownEnabled = NewDialogImage(this, "ImageDownEnabled", QRect(318, 204, 44, 44), QStyle::SP_ArrowDown);
  for (TBoxImage* i : {ImageOK, ImageOKEnabled}) connect(i, &TBoxImage::clicked, this, &TProfilform::BitBtn1Click);
  // The Cancel images go to ImageCancelClick, which, unlike BitBtn2Click, does not set the dialog
  // guard.
  for (TBoxImage* i : {ImageCancel, ImageCancelEnabled}) connect(i, &TBoxImage::clicked, this, &TProfilform::ImageCancelClick);
  // Down runs Button1Click and Up runs Button2Click.
  for (TBoxImage* i : {ImageDown, ImageDownEnabled}) connect(i, &TBoxImage::clicked, this, &TProfilform::Button1Click);
  for (TBoxImage* i : {ImageUp, ImageUpEnabled}) connect(i, &TBoxImage::clicked, this, &TProfilform::Button2Click);
  PairWithLitTwin(ImageOK, ImageOKEnabled);
  PairWithLitTwin(ImageCancel, ImageCancelEnabled);
  PairWithLitTwin(ImageUp, ImageUpEnabled);
  PairWithLitTwin(ImageDown, ImageDownEnabled);
  KeyGrabber1 = new TKeyGrabber(this);
  KeyGrabber1->setObjectName("KeyGrabber1");
  // The key grabber hands its key-down events to FormKeyDown; the modifiers are ignored.
  KeyGrabber1->OnKeyDown = [this](QObject*, uint16_t& key, Qt::KeyboardModifiers) { FormKeyDown(key); };
  // Registered before FormCreate, so code reached from it already finds the global set.
  Profilform = this;
  FormCreate();
}

TProfilform::~TProfilform() {
  // The dialog's last position goes into the registry values ProfilLeft and ProfilTop.
  RegWriteValue(RegValueId::ProfilLeft, x(), 0, nullptr);
  RegWriteValue(RegValueId::ProfilTop, y(), 0, nullptr);
  ProtocolLine("Profile dialog end");
  // The working directory returns to ExeDir; a failure is only written to the protocol.
  if (!ExeDir.empty() && ::chdir(ExeDir.c_str()) != 0) ProtocolLine("*** chdir " + ExeDir);
  // A newer dialog that has replaced the global keeps its registration.
  if (Profilform == this) Profilform = nullptr;
}

void TProfilform::FormCreate() {
  // Enforces a minimum of 380×300 per side; for example, 300×320 becomes 380×320.
  if (width() < 380 || height() < 300) resize(std::max(width(), 380), std::max(height(), 300));
  ProtocolLine("Profile dialog");
  // Controller variant 0 uses the QVMS/QVMTS extensions, every other variant QMS/QMTS. Ticking
  // rbAllFiles emits toggled, which sets the same mask again.
  SetMask(ControllerVariant == 0 ? "*.QVMS;*.QVMTS" : "*.QMTS;*.QMS");
  rbAllFiles->setChecked(true);
  // The touch layout takes precedence; scaling by the size rule applies only without touch.
  if (TouchUiActive)
    TouchLayout();
  else if (FormScalingOn)
    ScaleFormBySizeRule(this);
  // Independent of touch: with form scaling on, the images replace the push buttons.
  if (FormScalingOn) {
    BitBtn1->hide();
    BitBtn2->hide();
    ImageOK->show();
    ImageCancel->show();
    ImageUp->show();
    ImageDown->show();
  }
}

// Over the touch window's menu area, at its height.
void TProfilform::TouchLayout() {
  // The window turns frameless even when no menu area is found. Its height becomes the menu's
  // height and its width keeps the aspect ratio, through a 64-bit product: for 380×300 and a menu
  // 600 high, the width is 600·380/300 = 760.
  TFNewQuorvex* const t = FNewQuorvex;
  setWindowFlag(Qt::FramelessWindowHint, true);
  if (!t || !t->pMenueWindow || height() <= 0) return;
  const QRect menu = t->pMenueWindow->geometry();
  if (menu.height() <= 0) return;
  const int newWidth = static_cast<int>(static_cast<int64_t>(menu.height()) * width() / height());
  ScaleForm(this, true, newWidth, menu.height(), width(), height());
  // The menu's top-left corner is in the touch window's coordinates, so it is mapped to screen
  // coordinates before the move.
  move(t->mapToGlobal(menu.topLeft()));
}

void TProfilform::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TProfilform::FormShow() {
  LoadTexte(this);
  // Pressing OK without a click therefore loads the first entry.
  if (FileListBox1->count() > 0) FileListBox1->setCurrentRow(0);
}

void TProfilform::SetMask(const QString& mask) {
  // masks_ keeps the split list that Mask() joins again.
  masks_ = mask.split(';');
  FileListBox1->clear();
  // Extensions match in any letter case.
  const QStringList names = QDir(QString::fromStdString(ProfileDir)).entryList(masks_, QDir::Files, QDir::Name | QDir::IgnoreCase);
  FileListBox1->addItems(names);
  // The list has been replaced, so scrolling starts again from the top.
  topLine_ = 0;
}

// rbAllFiles shows both extensions, rb only QVMS/QMS and RadioButton3 only QVMTS/QMTS.
void TProfilform::rbAllFilesClick() { SetMask(ControllerVariant == 0 ? "*.QVMS;*.QVMTS" : "*.QMTS;*.QMS"); }
void TProfilform::rbClick() { SetMask(ControllerVariant == 0 ? "*.QVMS" : "*.QMS"); }
void TProfilform::RadioButton3Click() { SetMask(ControllerVariant == 0 ? "*.QVMTS" : "*.QMTS"); }

void TProfilform::BitBtn1Click() {
  // With no current entry, only MATINST and the guard below are set, and the dialog stays open.
  QListWidgetItem* const chosen = FileListBox1->currentItem();
  if (chosen) {
    // ProfileDir is prefixed as it stands, so it must end with a separator.
    const std::string path = ProfileDir + chosen->text().toStdString();
    ProtocolLine("Load machine setting");
    ProtocolLine(path);
    LoadMachineSetupFile(path);
    // A failed load leaves the dialog open and the names untouched.
    if (!ProfileLoadFailed) {
      if (PagesDlg) PagesDlg->FillAllPages();
      const std::string name = FileStem(path);
      if (Quorvex) {
        Quorvex->WriteProfileTemplate(QString::fromStdString(path));
        Quorvex->ProfileName = QString::fromStdString(name);
        Quorvex->ShowProfileText(Quorvex->ProfileName);
        if (Quorvex->FileStatusBar) Quorvex->FileStatusBar->repaint();
      }
      ProfileModified = 0;
      // The stem is stored with eight spaces appended.
      RegWriteValue(RegValueId::LastOpenedProfile, 0, 0, (name + "        ").c_str());
      done(QDialog::Accepted);
    }
    // Set whenever an entry was chosen, whether or not the load succeeded.
    JobReloadRequest = 1;
  }
  // Set on every OK, even with no entry chosen or after a failed load.
  ParamTable[P::MATINST].value = 2;
  SetDialogGuard();
}

void TProfilform::BitBtn2Click() {
  SetDialogGuard();
  done(QDialog::Rejected);
}

// Used by Escape and the Cancel images; it closes without setting the dialog guard.
void TProfilform::ImageCancelClick() { done(QDialog::Rejected); }

void TProfilform::Button1Click() {
  // The row is capped at the last entry. With 25 entries, 10 goes to 20, then to min(30, 24) = 24.
  // An empty list yields row 0 with no item, so nothing scrolls.
  topLine_ = std::min(topLine_ + kScrollLines, std::max(0, FileListBox1->count() - 1));
  if (QListWidgetItem* item = FileListBox1->item(topLine_)) FileListBox1->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void TProfilform::Button2Click() {
  // Never goes below row 0.
  topLine_ = std::max(0, topLine_ - kScrollLines);
  if (QListWidgetItem* item = FileListBox1->item(topLine_)) FileListBox1->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void TProfilform::FormKeyDown(uint16_t& key) {
  if (key == VK_ESCAPE) {
    ImageCancelClick();
    key = 0;
  } else if (key == VK_F1) {
    // F1 opens "50034.pdf" from PdfDir; the main window's manual in ExeDir is the second path, and
    // it is empty without a main window.
    const std::string manual = Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string();
    OpenHelpOrAsk(PdfDir + std::to_string(kFormTag) + ".pdf", manual, this);
  }
}

void TProfilform::keyPressEvent(QKeyEvent* e) {
  // The same key translation and swallowing as in the selective save dialog.
  uint16_t key = static_cast<uint16_t>(VirtualKeyFromQtKey(e->key(), e->modifiers() & Qt::KeypadModifier));
  FormKeyDown(key);
  if (key != 0) QDialog::keyPressEvent(e);
}
