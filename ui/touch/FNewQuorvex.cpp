#include "ui/touch/FNewQuorvex.h"

#include <QLabel>
#include <QRadioButton>

#include "components/MillimetreFields.h"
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
  auto edit = [this](TVarEdit*& f, const QString& name) { f = NewMillimetreField(this, name); };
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
  CreateWorkOffsetFields(this, *this);
}

TFNewQuorvex::~TFNewQuorvex() {
  if (FNewQuorvex == this) FNewQuorvex = nullptr;
}
