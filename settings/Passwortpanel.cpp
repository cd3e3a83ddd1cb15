/*
 * Builds a password prompt: a bold caption, a masked text field of up to 20 characters, and Ok and
 * Abbruch buttons wired to accept and reject. A global pointer tracks the live dialog; the
 * constructor sets it and the destructor clears it only while it still points to this one.
 * Construction ends in FormCreate, which applies the edit font, enforces a minimum size and
 * centres the dialog on its owner; each show then loads the form texts through FormShow after the
 * base show handling.
 */
#include "settings/Passwortpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "components/VarEdit.h"

TPasswortpanel* Passwortpanel = nullptr;

namespace {
constexpr int kMinClientWidth = 332;
constexpr int kMinClientHeight = 139;
}  // namespace

TPasswortpanel::TPasswortpanel(QWidget* owner) : QDialog(owner) {
  setObjectName("Passwortpanel");
  setWindowTitle(QStringLiteral("Passwort"));
  setProperty("Tag", 50032);
  Label1 = new QLabel(QString::fromUtf8("Passwort eingeben..."), this);
  Label1->setObjectName("Label1");
  Label1->setProperty("Tag", 60162);
  Label1->setAlignment(Qt::AlignCenter);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  VarEdit1 = new TVarEdit(this);
  VarEdit1->setObjectName("VarEdit1");
  VarEdit1->SetTyp(typString);
  VarEdit1->SetVorKommaStellen(20);
  VarEdit1->setMaxLength(20);
  VarEdit1->setEchoMode(QLineEdit::Password);
  VarEdit1->setProperty("PasswordChar", QChar('*'));
  VarEdit1->SetEingabeLeft(200);
  VarEdit1->SetEingabeTop(100);
  VarEdit1->SetEingabeWidth(750);
  VarEdit1->SetEingabeHeight(400);
  BitBtn2 = new QPushButton(QStringLiteral("Ok"), this);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setProperty("Tag", 30000);
  BitBtn2->setDefault(true);
  BitBtn3 = new QPushButton(QStringLiteral("Abbruch"), this);
  BitBtn3->setObjectName("BitBtn3");
  BitBtn3->setProperty("Tag", 30003);
  auto* column = new QVBoxLayout(this);
  column->addWidget(Label1);
  column->addWidget(VarEdit1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn3);
  column->addLayout(buttons);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  Passwortpanel = this;
  FormCreate();
}

TPasswortpanel::~TPasswortpanel() {
  // A later dialog may already have taken the pointer; it is then left alone.
  if (Passwortpanel == this) Passwortpanel = nullptr;
}

void TPasswortpanel::FormCreate() {
  SetVarEditFont(this, "Arial");
  setMinimumSize(kMinClientWidth, kMinClientHeight);
  // Keeps any larger size the layout already gave and grows only up to the minimum: 300x200
  // becomes 332x200.
  resize(std::max(width(), kMinClientWidth), std::max(height(), kMinClientHeight));
  // Centres by matching rectangle centres, before the first show; without an owner the dialog
  // keeps its position.
  if (QWidget* owner = parentWidget()) move(owner->geometry().center() - rect().center());
}

void TPasswortpanel::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TPasswortpanel::FormShow() {
  LoadTexte(this);
  ShowTextIdHints(this);
}
