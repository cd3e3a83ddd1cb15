#include "ui/aux/FileOpenDialog.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/main/Quorvex.h"

TFOpen* FOpen = nullptr;
TFSave* FSave = nullptr;

namespace {
// Masks of each kind; a job's entries follow the system dialog's file-type list.
const char* const kJobTypes[][2] = {
    {"Job", "*.PLT *.DIN *.SMM *.EXC *.DRL *.CNC *.GC *.OPT *.AI *.EPS *.NCP *.DXF *.NC *.TAP *.GCODE *.LAS"},
    {"HPGL", "*.PLT *.OPT"},
    {"2D", "*.PLT *.DXF *.EPS *.AI *.OPT"},
    {"PostScript", "*.EPS *.AI"},
    {"NCP", "*.NCP"},
    {"DXF", "*.DXF"},
    {"Drill", "*.SMM *.EXC *.DRL"},
    {"G-Code", "*.NC *.CNC *.TAP *.GC *.GCODE *.DIN *.LAS"},
    {"*.*", "*"},
};

QStringList MasksOf(int kind, int type) {
  QString masks;
  switch (kind) {
    case 1: masks = kJobTypes[type < 0 || type > 8 ? 0 : type][1]; break;
    case 2: masks = "*.QVI *.QVW"; break;
    case 3: masks = "*.QVMS *.QVMTS *.QMS *.QMTS"; break;
    case 4: masks = "*.MES"; break;
    default: masks = "*"; break;
  }
  return masks.split(' ');
}
}  // namespace

TFOpen::TFOpen(QWidget* owner, const QString& folder, const QString& title) : QDialog(owner), Folder(folder) {
  setObjectName("FOpen");
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  FileTypes = new QComboBox(this);
  FileTypes->setObjectName("FileTypes");
  for (const auto& t : kJobTypes) FileTypes->addItem(QString::fromLatin1(t[0]));
  layout->addWidget(FileTypes);
  Files = new QListWidget(this);
  Files->setObjectName("Files");
  layout->addWidget(Files);
  auto* ok = new QPushButton("OK", this);
  auto* cancel = new QPushButton("Cancel", this);
  layout->addWidget(ok);
  layout->addWidget(cancel);
  const int kind = Quorvex ? Quorvex->OpenDialogKind : 1;
  FileTypes->setVisible(kind == 1);
  if (kind == 1 && Quorvex && Quorvex->OpenFilterIndex >= 0 && Quorvex->OpenFilterIndex < 9)
    FileTypes->setCurrentIndex(Quorvex->OpenFilterIndex);
  connect(FileTypes, &QComboBox::activated, this, [this] { FillList(); });
  connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(Files, &QListWidget::itemDoubleClicked, this, [this] { OkClick(); });
  FillList();
}

void TFOpen::FillList() {
  Files->clear();
  const int kind = Quorvex ? Quorvex->OpenDialogKind : 1;
  QDir dir(Folder);
  QStringList masks = MasksOf(kind, FileTypes->currentIndex());
  for (const QString& m : QStringList(masks)) masks << m.toLower();
  dir.setNameFilters(masks);
  dir.setFilter(QDir::Files | QDir::Readable);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  Files->addItems(dir.entryList());
}

void TFOpen::OkClick() {
  if (Quorvex) {
    QListWidgetItem* item = Files->currentItem();
    if (item && Quorvex->OpenDialogToFile) Quorvex->OpenDialogFile = QDir(Folder).filePath(item->text());
    Quorvex->OpenDialogResult = 1;
  }
  accept();
}

TFSave::TFSave(QWidget* owner, const QString& folder, const QString& title) : QDialog(owner), Folder(folder) {
  setObjectName("FSave");
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  Name = new QLineEdit(this);
  Name->setObjectName("Name");
  if (Quorvex) Name->setText(Quorvex->SaveNameProposal);
  layout->addWidget(Name);
  auto* ok = new QPushButton("OK", this);
  auto* cancel = new QPushButton("Cancel", this);
  layout->addWidget(ok);
  layout->addWidget(cancel);
  connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSave::OkClick() {
  if (Quorvex && !Name->text().isEmpty()) {
    QString name = Name->text();
    // The parameter kind's files end in QVI.
    if (Quorvex->SaveDialogKind == 4 && !name.endsWith(".QVI", Qt::CaseInsensitive)) name += ".QVI";
    Quorvex->SaveDialogFile = QDir(Folder).filePath(name);
    Quorvex->OpenDialogResult = 1;
  }
  accept();
}
