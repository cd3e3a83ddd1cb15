/*
 * Builds and runs the dialog that picks what a selective profile save writes: three check boxes
 * (everything, a template, the selective profile in use) and a list of template files.
 * SetTemplateFolder must fill the list before the dialog is shown, because FormShow reads the
 * list's count to choose the default tick. FormShow sets showing_ while it ticks boxes, so the
 * click handlers stay idle. Afterwards, ticking any box unticks the other two, so at most one
 * stays ticked. OK writes ProfileSaveKind and SelectiveSaveConfirmed to the main window and closes
 * only while a box is ticked; every cancel path clears SelectiveSaveConfirmed.
 */
#include "settings/ProfilSelect.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/BoxImage.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/HelpDocument.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "platform/VirtualKeys.h"
#include "settings/MachineSetupFile.h"
#include "settings/SettingsDialogParts.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {
constexpr int kFormTag = 10138;
constexpr const char* kHelpFile = "50035.pdf";

// Creates a named check box that carries its number in the Tag property, appends it to the
// vertical layout and leaves it owned by the dialog.
QCheckBox* NewBox(QWidget* owner, QVBoxLayout* layout, const char* name, int tag, const char* caption) {
  auto* b = new QCheckBox(QString::fromUtf8(caption), owner);
  b->setObjectName(name);
  b->setProperty("Tag", tag);
  layout->addWidget(b);
  return b;
}

}  // namespace

TFProfilSelect::TFProfilSelect(QWidget* owner) : QDialog(owner) {
  setObjectName("FProfilSelect");
  setProperty("Tag", kFormTag);
  setWindowTitle(QStringLiteral("Profil sichern selektiv"));
  auto* layout = new QVBoxLayout(this);
  cbAlles = NewBox(this, layout, "cbAlles", 10135, "Alles");
  cbVorlagen = NewBox(this, layout, "cbVorlagen", 10137, "Vorlagen");
  FileListBoxVorlagen = new QListWidget(this);
  FileListBoxVorlagen->setObjectName("FileListBoxVorlagen");
  FileListBoxVorlagen->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(FileListBoxVorlagen);
  cbSelectiveProfile = NewBox(this, layout, "cbSelectiveProfile", 10136, "Selektives Profil");
  // As the original's check boxes: a change of Checked from code runs the click.
  connect(cbAlles, &QCheckBox::toggled, this, [this] { cbAllesClick(); });
  connect(cbVorlagen, &QCheckBox::toggled, this, [this] { cbVorlagenClick(); });
  connect(cbSelectiveProfile, &QCheckBox::toggled, this, [this] { cbSelectiveProfileClick(); });
  auto* buttons = new QHBoxLayout();
  layout->addLayout(buttons);
  B1Frage = new QPushButton(QStringLiteral("OK"), this);
  B1Frage->setObjectName("B1Frage");
  B1Frage->setProperty("Tag", 30000);
  B3Frage = new QPushButton(QStringLiteral("Abbruch"), this);
  B3Frage->setObjectName("B3Frage");
  B3Frage->setProperty("Tag", 30003);
  // The OK and Cancel images each come as a plain and an enabled twin of the same size.
  // PairWithLitTwin links each pair, and a click on either twin reaches the same handler as the
  // matching push button.
  ImageOK = NewDialogImage(this, "ImageOK", QRect(0, 0, 44, 44), QStyle::SP_DialogOkButton);
  ImageOKEnabled = NewDialogImage(this, "ImageOKEnabled", QRect(0, 0, 44, 44), QStyle::SP_DialogYesButton);
  ImageCancel = NewDialogImage(this, "ImageCancel", QRect(0, 0, 44, 44), QStyle::SP_DialogCancelButton);
  ImageCancelEnabled = NewDialogImage(this, "ImageCancelEnabled", QRect(0, 0, 44, 44), QStyle::SP_DialogNoButton);
  // All six controls go into one horizontal row, the push buttons and their images side by side.
  for (QWidget* w : {static_cast<QWidget*>(B1Frage), static_cast<QWidget*>(ImageOK),
                     static_cast<QWidget*>(ImageOKEnabled), static_cast<QWidget*>(B3Frage),
                     static_cast<QWidget*>(ImageCancel), static_cast<QWidget*>(ImageCancelEnabled)})
    buttons->addWidget(w);
  connect(B1Frage, &QPushButton::clicked, this, &TFProfilSelect::B1FrageClick);
  connect(B3Frage, &QPushButton::clicked, this, &TFProfilSelect::B3FrageClick);
  for (TBoxImage* i : {ImageOK, ImageOKEnabled}) connect(i, &TBoxImage::clicked, this, &TFProfilSelect::B1FrageClick);
  for (TBoxImage* i : {ImageCancel, ImageCancelEnabled})
    connect(i, &TBoxImage::clicked, this, &TFProfilSelect::B3FrageClick);
  PairWithLitTwin(ImageOK, ImageOKEnabled);
  PairWithLitTwin(ImageCancel, ImageCancelEnabled);
  // Runs last because FormCreate reads the selective box's caption and hides or shows widgets that
  // must already exist.
  FormCreate();
}

void TFProfilSelect::FormCreate() {
  LoadTexte(this);
  QFont font = this->font();
  font.setFamily(QStringLiteral("Arial"));
  setFont(font);
  // Keeps the caption as loaded by LoadTexte, so each FormShow appends the template name to the
  // base text and names never pile up across showings.
  selectiveCaption_ = cbSelectiveProfile->text();
  // With form scaling on, the image buttons replace the push buttons.
  if (FormScalingOn) {
    ScaleFormBySizeRule(this);
    B1Frage->hide();
    B3Frage->hide();
    ImageOK->show();
    ImageCancel->show();
  }
}

// Lists only plain files, sorted by name regardless of case. A missing or empty folder leaves the
// list empty, so the template choice is disabled on the next show.
void TFProfilSelect::SetTemplateFolder(const QString& folder) {
  folder_ = folder;
  FileListBoxVorlagen->clear();
  FileListBoxVorlagen->addItems(
      QDir(folder).entryList({QStringLiteral("*.TEMPLATE")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void TFProfilSelect::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TFProfilSelect::FormShow() {
  // setChecked below emits toggled for each box; the flag keeps the handlers from unticking the
  // other boxes while the defaults are set.
  showing_ = 1;
  FileListBoxVorlagen->setEnabled(false);
  // Only the first line of the template name counts: the text is cut at the first LF, then at the
  // first CR. It is empty when the main window does not exist.
  const QString inUse = Quorvex ? Quorvex->TemplateName.section('\n', 0, 0).section('\r', 0, 0) : QString();
  // With no template in use, the template box is ticked if any template file exists, otherwise the
  // everything box. For example, with zero files the template box is disabled and unticked, and
  // the everything box is ticked.
  if (inUse.isEmpty()) {
    const bool templates = FileListBoxVorlagen->count() > 0;
    cbVorlagen->setEnabled(templates);
    cbVorlagen->setChecked(templates);
    FileListBoxVorlagen->setEnabled(templates);
    cbAlles->setChecked(!templates);
    cbSelectiveProfile->setChecked(false);
    cbSelectiveProfile->setEnabled(false);
  } else {
    // A template is in use: only the selective box is ticked, its caption becomes the base
    // caption, a space and the name, and the list stays disabled from above.
    cbVorlagen->setChecked(false);
    cbAlles->setChecked(false);
    cbSelectiveProfile->setChecked(true);
    cbSelectiveProfile->setText(selectiveCaption_ + ' ' + inUse);
  }
  showing_ = 0;
}

// The list follows the template box both ways. Unticking only disables the list; ticking also
// clears the other two boxes.
void TFProfilSelect::cbVorlagenClick() {
  if (showing_) return;
  FileListBoxVorlagen->setEnabled(cbVorlagen->isChecked());
  if (!cbVorlagen->isChecked()) return;
  cbAlles->setChecked(false);
  cbSelectiveProfile->setChecked(false);
}

void TFProfilSelect::cbSelectiveProfileClick() {
  // Unticking this box does nothing. The unticks issued by the other handlers land here and return
  // at once.
  if (showing_ || !cbSelectiveProfile->isChecked()) return;
  FileListBoxVorlagen->setEnabled(false);
  cbAlles->setChecked(false);
  cbVorlagen->setChecked(false);
}

void TFProfilSelect::cbAllesClick() {
  if (showing_ || !cbAlles->isChecked()) return;
  FileListBoxVorlagen->setEnabled(false);
  cbVorlagen->setChecked(false);
  cbSelectiveProfile->setChecked(false);
}

bool TFProfilSelect::FormCloseQuery() const {
  return cbAlles->isChecked() || cbVorlagen->isChecked() || cbSelectiveProfile->isChecked();
}

void TFProfilSelect::B1FrageClick() {
  if (!Quorvex) return;
  // The template path: all profile items are first unmarked. Only when a list entry is current
  // does its full path go to the pages dialog, and all items are then marked again. With no entry
  // current the items stay unmarked, yet the kind is still 1.
  if (cbVorlagen->isChecked()) {
    MarkAllProfileItems(false);
    if (QListWidgetItem* chosen = FileListBoxVorlagen->currentItem()) {
      // A slash is added only when folder_ lacks one: "/data/t" and "A.TEMPLATE" give
      // "/data/t/A.TEMPLATE".
      const QString folder = folder_.endsWith('/') ? folder_ : folder_ + '/';
      if (PagesDlg) PagesDlg->TemplateFile = folder + chosen->text();
      MarkAllProfileItems(true);
    }
    Quorvex->ProfileSaveKind = 1;
  } else if (cbSelectiveProfile->isChecked()) {
    Quorvex->ProfileSaveKind = 2;
  } else if (cbAlles->isChecked()) {
    Quorvex->ProfileSaveKind = 0;
  }
  // The confirmation and the guard are set before the close check. With no box ticked the dialog
  // stays open and ProfileSaveKind keeps its earlier value.
  Quorvex->SelectiveSaveConfirmed = 1;
  SetDialogGuard();
  if (FormCloseQuery()) done(QDialog::Accepted);
}

// Also reached from the reject override (Escape or closing the window). done() does not call
// reject(), so the override does not loop back here.
void TFProfilSelect::B3FrageClick() {
  SetDialogGuard();
  if (Quorvex) Quorvex->SelectiveSaveConfirmed = 0;
  done(QDialog::Rejected);
}

// Escape cancels and zeroes the key, so keyPressEvent does not pass it on to QDialog. F1 opens
// this form's help PDF, and the second path is offered in its place.
void TFProfilSelect::FormKeyDown(uint16_t& key) {
  if (key == VK_ESCAPE) {
    B3FrageClick();
    key = 0;
  } else if (key == VK_F1) {
    OpenHelpOrAsk(PdfDir + kHelpFile, ExeDir + "Quorvex.pdf", this);
  }
}

void TFProfilSelect::keyPressEvent(QKeyEvent* e) {
  // The keypad modifier goes along so that keypad keys map to their own virtual keys. A key that
  // FormKeyDown zeroes is swallowed.
  uint16_t key = static_cast<uint16_t>(VirtualKeyFromQtKey(e->key(), e->modifiers() & Qt::KeypadModifier));
  FormKeyDown(key);
  if (key != 0) QDialog::keyPressEvent(e);
}
