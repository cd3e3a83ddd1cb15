#include "settings/ProfilSelect.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ErrorDisplay.h"
#include "app/LanguageTexts.h"
#include "ui/main/Quorvex.h"

namespace {
QString Text(int section, int id, const char* fallback) {
  const std::string text = GetText(section, id);
  return QString::fromStdString(text.empty() ? fallback : text);
}
}  // namespace

TFProfilSelect::TFProfilSelect(QWidget* owner) : QDialog(owner) {
  setObjectName("FProfilSelect");
  setWindowTitle(Text(1, 138, "Profil sichern selektiv"));
  auto* layout = new QVBoxLayout(this);
  auto box = [this, layout](QCheckBox*& b, const char* name, const QString& caption) {
    b = new QCheckBox(caption, this);
    b->setObjectName(name);
    layout->addWidget(b);
    connect(b, &QCheckBox::clicked, this, [this, b] { Choose(b); });
  };
  box(cbAlles, "cbAlles", Text(1, 135, "Alles"));
  box(cbVorlagen, "cbVorlagen", Text(1, 137, "Vorlagen"));
  FileListBoxVorlagen = new QListWidget(this);
  FileListBoxVorlagen->setObjectName("FileListBoxVorlagen");
  layout->addWidget(FileListBoxVorlagen);
  const QString inUse = Quorvex ? Quorvex->TemplateName.section('\n', 0, 0) : QString();
  box(cbSelectiveProfile, "cbSelectiveProfile", Text(1, 136, "Selektives Profil") + ' ' + inUse);
  B1Frage = new QPushButton(QStringLiteral("OK"), this);
  B1Frage->setObjectName("B1Frage");
  B3Frage = new QPushButton(Text(3, 3, "Abbrechen"), this);
  B3Frage->setObjectName("B3Frage");
  layout->addWidget(B1Frage);
  layout->addWidget(B3Frage);
  connect(B1Frage, &QPushButton::clicked, this, [this] { B1FrageClick(); });
  connect(B3Frage, &QPushButton::clicked, this, [this] { B3FrageClick(); });
  cbAlles->setChecked(true);
}

void TFProfilSelect::SetTemplateFolder(const QString& folder) {
  FileListBoxVorlagen->clear();
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.TEMPLATE"), QStringLiteral("*.template")}, QDir::Files))
    FileListBoxVorlagen->addItem(name);
}

void TFProfilSelect::Choose(QCheckBox* chosen) {
  for (QCheckBox* b : {cbAlles, cbVorlagen, cbSelectiveProfile}) b->setChecked(b == chosen);
}

void TFProfilSelect::B1FrageClick() {
  if (!Quorvex) return;
  int32_t kind = -1;
  if (cbAlles->isChecked())
    kind = 0;
  else if (cbVorlagen->isChecked() && FileListBoxVorlagen->currentItem())
    kind = 1;
  else if (cbSelectiveProfile->isChecked())
    kind = 2;
  if (kind < 0) {
    Quorvex->SelectiveSaveConfirmed = 0;
    ShowError(70);
    done(QDialog::Rejected);
    return;
  }
  Quorvex->ProfileSaveKind = kind;
  Quorvex->SelectiveSaveConfirmed = 1;
  done(QDialog::Accepted);
}

void TFProfilSelect::B3FrageClick() {
  if (Quorvex) Quorvex->SelectiveSaveConfirmed = 0;
  done(QDialog::Rejected);
}
