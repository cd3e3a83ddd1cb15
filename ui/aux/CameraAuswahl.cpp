/*
 * The camera choice dialog: a single-selection list that the camera view's enumeration fills, and
 * an OK button that passes the selected name to the camera view and closes the dialog. The global
 * pointer is cleared only by the instance it names.
 */
#include "ui/aux/CameraAuswahl.h"

#include <QListWidget>
#include <QPushButton>

#include "app/FormTexts.h"
#include "ui/aux/CameraForm2.h"

TFCameraAuswahl* FCameraAuswahl = nullptr;

TFCameraAuswahl::TFCameraAuswahl(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("FCameraAuswahl");
  setProperty("Tag", 40413);
  resize(300, 220);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  QFont f("Arial");
  f.setPixelSize(16);
  ListBox1->setFont(f);
  ListBox1->setGeometry(8, 8, 284, 168);
  bOK = new QPushButton("OK", this);
  bOK->setObjectName("bOK");
  bOK->setGeometry(110, 184, 80, 28);
  connect(bOK, &QPushButton::clicked, this, &TFCameraAuswahl::bOKClick);
  // Called last, once every child widget exists.
  LoadTexte(this);
}

TFCameraAuswahl::~TFCameraAuswahl() {
  if (FCameraAuswahl == this) FCameraAuswahl = nullptr;
}

void TFCameraAuswahl::bOKClick() {
  const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
  // With no selection or no camera view, ChosenName stays as it was, but OK still closes.
  if (FCameraForm2 && !selected.isEmpty()) FCameraForm2->ChosenName = selected.first()->text().toStdString();
  accept();
}
