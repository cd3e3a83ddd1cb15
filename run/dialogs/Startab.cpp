/*
 * Builds the "Start ab..." dialog in code: four radio choices, three of them with a numeric field,
 * on an upper panel, and Start and Cancel below, either as push buttons or as picture pairs. The
 * constructor lays everything out at the design size, then FormCreate loads the texts. With the
 * graphic button design it either scales the dialog frameless over the touch window's menu area
 * and swaps the buttons for the pictures, or scales it by the size rule. Both button paths set
 * GuardTick and the main window's DialogGuard before ending with mrOk or mrCancel, and F1 opens
 * the dialog's help PDF.
 */
#include "run/dialogs/Startab.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <string>

#include "app/ButtonDesign.h"
#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/HelpDocument.h"
#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "platform/VirtualKeys.h"
#include "ui/aux/DialogControls.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
// The choice panel fills the space between the title label and the button strip: 229 - 34 - 48 - 6
// = 141 pixels high.
constexpr int kWidth = 392, kHeight = 229;
constexpr int kButtonsHeight = 48;

// A choice sits at the panel's left; top is the row's y, which it shares with the field beside it.
QRadioButton* Choice(QWidget* parent, const char* name, const QString& text, int top) {
  auto* b = new QRadioButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(12, top, 250, 24);
  return b;
}

// A field sits at x 270, on the same row as its choice. typ, before and after go to the TVarEdit
// setters in that order, before the initial value is set.
TVarEdit* Field(QWidget* parent, const char* name, int typ, int before, int after, const QVariant& value, int top) {
  auto* f = new TVarEdit(parent);
  f->setObjectName(name);
  f->SetTyp(typ);
  f->SetVorKommaStellen(before);
  f->SetNachKommaStellen(after);
  f->SetInitialWert(value);
  f->setGeometry(270, top, 96, 24);
  return f;
}
}  // namespace

Tstartab::Tstartab(QWidget* owner) : QDialog(owner) {
  setObjectName("startab");
  setWindowTitle(QStringLiteral("Start ab..."));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(kWidth, kHeight);

  Label1 = new QLabel(QStringLiteral("Starte Job ab Programmstelle..."), this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(12, 8, kWidth - 24, 22);

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setProperty("VclClass", QStringLiteral("TPanel"));
  Panel1->setFrameShape(QFrame::StyledPanel);
  Panel1->setGeometry(8, 34, kWidth - 16, kHeight - 34 - kButtonsHeight - 6);
  // Rows are 34 apart (8, 42, 76, 110). The second choice has no field; VarEdit1 and VarEdit2 are
  // reals set with 3 and 2, VarEdit3 is an integer set with 6 and 0.
  RadioButton1 = Choice(Panel1, "RadioButton1", QStringLiteral("Prozent %"), 8);
  VarEdit1 = Field(Panel1, "VarEdit1", typReal, 3, 2, 0.0, 8);
  RadioButton2 = Choice(Panel1, "RadioButton2", QStringLiteral("Markierte Zeile in Echtzeitfenster"), 42);
  RadioButton3 = Choice(Panel1, "RadioButton3", QStringLiteral("Abbruchstelle minus Prozent"), 76);
  VarEdit2 = Field(Panel1, "VarEdit2", typReal, 3, 2, 0.0, 76);
  RadioButton4 = Choice(Panel1, "RadioButton4", QStringLiteral("Abbruchstelle minus Zeilen"), 110);
  VarEdit3 = Field(Panel1, "VarEdit3", typInteger, 6, 0, 0, 110);
  // The first choice is checked at creation, so a choice is set even if the operator picks none.
  RadioButton1->setChecked(true);

  Panel2 = new QFrame(this);
  Panel2->setObjectName("Panel2");
  Panel2->setProperty("VclClass", QStringLiteral("TPanel"));
  Panel2->setGeometry(0, kHeight - kButtonsHeight, kWidth, kButtonsHeight);
  BitBtn1 = new QPushButton(QStringLiteral("Start"), Panel2);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setProperty("VclClass", QStringLiteral("TBitBtn"));
  // Start is 200 from the right edge and Cancel 100, both 90 wide. As the default button, Start is
  // pressed by Enter in the dialog.
  BitBtn1->setGeometry(kWidth - 200, 10, 90, 28);
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("Abbruch"), Panel2);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setProperty("VclClass", QStringLiteral("TBitBtn"));
  BitBtn2->setGeometry(kWidth - 100, 10, 90, 28);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  // Each pair is created at one rectangle in the button strip, with the same handler as the
  // matching push button.
  MakeDialogPicturePair(ImageStart, ImageStartEnabled, Panel2, QStringLiteral("ImageStart"),
                        QStyle::SP_DialogOkButton, QRect(kWidth - 94, 4, 40, 40), [this] { BitBtn1Click(); });
  MakeDialogPicturePair(ImageCancel, ImageCancelEnabled, Panel2, QStringLiteral("ImageCancel"),
                        QStyle::SP_DialogCancelButton, QRect(kWidth - 47, 4, 40, 40), [this] { BitBtn2Click(); });
  // Hover swap: entering the plain picture shows and raises the lit one, and leaving the lit one
  // raises the plain one back over it.
  ImageStart->OnMouseEnter = [this](QObject*) { ImageStartMouseEnter(); };
  ImageStartEnabled->OnMouseLeave = [this](QObject*) { ImageStartEnabledMouseLeave(); };
  ImageCancel->OnMouseEnter = [this](QObject*) { ImageCancelMouseEnter(); };
  ImageCancelEnabled->OnMouseLeave = [this](QObject*) { ImageCancelEnabledMouseLeave(); };
  // All four pictures start hidden; only the touch branch of FormCreate shows them.
  for (TImage* image : {ImageStart, ImageStartEnabled, ImageCancel, ImageCancelEnabled}) image->hide();
  FormCreate();
}

void Tstartab::FormCreate() {
  LoadTexte(this);
  ShowTextIdHints(this);
  // After the texts are loaded the form is never smaller than its design size.
  resize(std::max(width(), kWidth), std::max(height(), kHeight));
  SetVarEditFont(this, "Arial");
  // Without the graphic button design, the dialog keeps its unscaled layout and its push buttons.
  if (!GraphicButtonDesign) return;
  if (TouchUiActive && FNewQuorvex) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    const QRect area = FNewQuorvex->MenuArea;
    const int newHeight = area.height();
    // The width is scaled by the same factor as the height to keep the aspect. For example, a menu
    // area 458 high gives 392 * 458 / 229 = 784 wide. The zero check guards the division.
    const int newWidth = height() > 0 ? width() * newHeight / height() : width();
    ScaleForm(this, true, newWidth, newHeight, width(), height());
    const QPoint origin = FNewQuorvex->mapToGlobal(QPoint(0, 0));
    // The dialog is centred horizontally in the menu area and aligned to its top, in global
    // coordinates taken from the touch window's origin.
    move(origin.x() + area.left() + area.width() / 2 - newWidth / 2, origin.y() + area.top());
    BitBtn1->hide();
    BitBtn2->hide();
    // Each picture is raised in turn, so the last raised of each pair lies on top. This puts the
    // plain ImageStart and ImageCancel above their lit partners until the pointer enters them.
    for (TImage* image : {ImageStartEnabled, ImageStart, ImageCancelEnabled, ImageCancel}) {
      image->show();
      image->raise();
    }
  } else {
    ScaleFormBySizeRule(this, true);
  }
}

void Tstartab::BitBtn1Click() {
  // The time of closing goes to GuardTick, and the main window, when present, gets DialogGuard 1
  // before the modal loop ends.
  GuardTick = Tick;
  if (Quorvex) Quorvex->DialogGuard = 1;
  done(mrOk);
}

void Tstartab::BitBtn2Click() {
  GuardTick = Tick;
  if (Quorvex) Quorvex->DialogGuard = 1;
  done(mrCancel);
}

void Tstartab::ImageStartMouseEnter() {
  ImageStartEnabled->show();
  ImageStartEnabled->raise();
}
void Tstartab::ImageStartEnabledMouseLeave() { ImageStart->raise(); }
void Tstartab::ImageCancelMouseEnter() {
  ImageCancelEnabled->show();
  ImageCancelEnabled->raise();
}
void Tstartab::ImageCancelEnabledMouseLeave() { ImageCancel->raise(); }

void Tstartab::FormKeyDown(int key) {
  // Only F1 (virtual key 112) is handled; every other key returns without effect.
  if (key != 112) return;
  // The name is built from the form's Tag only, never from outside text.
  const std::string manual = Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string();
  // The help file is PdfDir, then the form's tag number, then ".pdf"; the manual path is empty
  // when there is no main window.
  OpenHelpOrAsk(PdfDir + std::to_string(ComponentTag(this)) + ".pdf", manual, this);
}

void Tstartab::keyPressEvent(QKeyEvent* e) {
  // The Qt key is turned into a virtual-key number, keeping the keypad flag. Keys other than F1 go
  // to QDialog, so Escape reaches reject and Enter the default button.
  const int key = VirtualKeyFromQtKey(e->key(), e->modifiers() & Qt::KeypadModifier);
  if (key == 112) {
    FormKeyDown(key);
    return;
  }
  QDialog::keyPressEvent(e);
}

// Unlike BitBtn2Click, this close leaves GuardTick and DialogGuard untouched.
void Tstartab::reject() { done(mrCancel); }
