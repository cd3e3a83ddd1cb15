/*
 * Builds the About dialog in code at a fixed size: the logo at left, three labels at right holding
 * placeholders until the caller fills them, and an OK button that accepts. The destructor clears
 * the global AboutBox only when it points at the box being destroyed.
 */
#include "ui/aux/AboutBox.h"

#include <QLabel>
#include <QPushButton>

#include "components/Image.h"
#include "ui/main/ButtonPictures.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
  setObjectName("AboutBox");
  setWindowTitle(QStringLiteral("Info"));
  setFixedSize(360, 200);
  Image1 = new TImage(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(16, 16, 96, 96);
  // The logo is made at the image's size, so the geometry has to be set first.
  Image1->SetPicture(ProgramLogo(Image1->size()));
  // Each label is parented to the dialog at the same x and width; only y differs.
  auto label = [this](QLabel*& l, const char* name, const char* text, int y) {
    l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(name);
    l->setGeometry(128, y, 216, 22);
  };
  label(Label1, "Label1", "Quorvex", 20);
  label(Label10, "Label10", "xx.xx.xxxx", 52);
  label(Label11, "Label11", "x.xx.xx", 76);
  QFont title = Label1->font();
  title.setBold(true);
  // The title is four points larger than the default font.
  title.setPointSize(title.pointSize() + 4);
  Label1->setFont(title);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName("OKButton");
  OKButton->setGeometry(140, 150, 80, 30);
  // Enter presses OK.
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox::~TAboutBox() {
  if (AboutBox == this) AboutBox = nullptr;
}
