#include "ui/params/PagesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <utility>

#include "components/MillimetreFields.h"
#include "components/VarEdit.h"

TPagesDlg* PagesDlg = nullptr;

TPagesDlg::TPagesDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("PagesDlg");
  auto edit = [this](TVarEdit*& f, const char* name) {
    f = new TVarEdit(this);
    f->setObjectName(name);
  };
  auto choice = [this](QComboBox*& c, const char* name) {
    c = new QComboBox(this);
    c->setObjectName(name);
  };
  edit(auflx, "auflx"), edit(aufly, "aufly"), edit(auflz, "auflz");
  edit(auflwx, "auflwx"), edit(auflwy, "auflwy"), edit(auflwz, "auflwz");
  edit(gmaxx, "gmaxx"), edit(gmaxy, "gmaxy"), edit(gmaxz, "gmaxz");
  edit(gssx, "gssx"), edit(gssy, "gssy"), edit(gssz, "gssz");
  edit(rampx, "rampx"), edit(rampy, "rampy"), edit(rampz, "rampz");
  choice(richtx, "richtx"), choice(richty, "richty"), choice(richtz, "richtz");
  choice(refrichtx, "refrichtx"), choice(refrichty, "refrichty"), choice(refrichtz, "refrichtz");
  CreateOffsetAndZeroFields();
  CreateDataFormatButtons();
  for (auto [box, name] : {std::pair{&wartenaufstart, "wartenaufstart"}, std::pair{&wartenaufz, "wartenaufz"},
                           std::pair{&wartenaufspindel, "wartenaufspindel"},
                           std::pair{&wartenaufspannung, "wartenaufspannung"}}) {
    *box = new QCheckBox(this);
    (*box)->setObjectName(name);
  }
  PagesDlg = this;
}

// The work-offset fields and the current zero point, by their names; the page places them.
void TPagesDlg::CreateOffsetAndZeroFields() {
  CreateWorkOffsetFields(this, *this);
  TVarEdit** const zero[] = {&nullx, &nully, &nullz, &x4null};
  const char* const zeroNames[] = {"nullx", "nully", "nullz", "x4null"};
  for (int i = 0; i < 4; ++i) *zero[i] = NewMillimetreField(this, zeroNames[i]);
}

TPagesDlg::~TPagesDlg() {
  if (PagesDlg == this) PagesDlg = nullptr;
}
