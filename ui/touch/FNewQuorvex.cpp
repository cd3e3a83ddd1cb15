#include "ui/touch/FNewQuorvex.h"

#include <QLabel>
#include <QRadioButton>

#include "components/VarEdit.h"

TFNewQuorvex* FNewQuorvex = nullptr;

TFNewQuorvex::TFNewQuorvex(QWidget* parent) : QMainWindow(parent) {
  setObjectName("FNewQuorvex");
  FNewQuorvex = this;
  CreateReadoutControls();
  CreateStateControls();
}

// The readouts, targeted-move fields, collet pictures and work-offset fields, by their
// names; the window's layout places them.
void TFNewQuorvex::CreateReadoutControls() {
  auto label = [this](QLabel*& l, const char* name) {
    l = new QLabel(this);
    l->setObjectName(name);
  };
  auto edit = [this](TVarEdit*& f, const QString& name) {
    f = new TVarEdit(this);
    f->setObjectName(name);
    f->SetVorzeichen(true);
    f->SetNachKommaStellen(3);
  };
  label(RPosX, "RPosX"), label(RPosY, "RPosY"), label(RPosZ, "RPosZ"), label(RPos4, "RPos4");
  label(lBigPosX, "lBigPosX"), label(lBigPosY, "lBigPosY"), label(lBigPosZ, "lBigPosZ"), label(lBigPosA, "lBigPosA");
  label(lMenuePosX, "lMenuePosX"), label(lMenuePosY, "lMenuePosY"), label(lMenuePosZ, "lMenuePosZ");
  label(lMenuePos4, "lMenuePos4"), label(Label19, "Label19");
  label(lVorchubGeschwindigkeit, "lVorchubGeschwindigkeit"), label(lSpindelDrehzahl, "lSpindelDrehzahl");
  label(ImageSpannzange, "ImageSpannzange"), label(ImageSpannzangeEnabled, "ImageSpannzangeEnabled");
  edit(VarEdit1, "VarEdit1"), edit(VarEdit2, "VarEdit2"), edit(VarEdit3, "VarEdit3"), edit(VarEdit4, "VarEdit4");
  RadioButton4 = new QRadioButton(this);
  RadioButton4->setObjectName("RadioButton4");
  RadioButton5 = new QRadioButton(this);
  RadioButton5->setObjectName("RadioButton5");
  TVarEdit** const offsets[] = {
      &vNull1X, &vNull1Y, &vNull1Z, &vNull14, &vNull2X, &vNull2Y, &vNull2Z, &vNull24,
      &vNull3X, &vNull3Y, &vNull3Z, &vNull34, &vNull4X, &vNull4Y, &vNull4Z, &vNull44,
      &vNull5X, &vNull5Y, &vNull5Z, &vNull54, &vNull6X, &vNull6Y, &vNull6Z, &vNull64};
  const char axes[] = {'X', 'Y', 'Z', '4'};
  for (int i = 0; i < 24; ++i)
    edit(*offsets[i], QStringLiteral("vNull%1%2").arg(i / 4 + 1).arg(QChar(axes[i % 4])));
}

TFNewQuorvex::~TFNewQuorvex() {
  if (FNewQuorvex == this) FNewQuorvex = nullptr;
}
