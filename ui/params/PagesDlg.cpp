#include "ui/params/PagesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <utility>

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
  CreateWorkOffsetFields();
  for (auto [box, name] : {std::pair{&wartenaufstart, "wartenaufstart"}, std::pair{&wartenaufz, "wartenaufz"},
                           std::pair{&wartenaufspindel, "wartenaufspindel"},
                           std::pair{&wartenaufspannung, "wartenaufspannung"}}) {
    *box = new QCheckBox(this);
    (*box)->setObjectName(name);
  }
  PagesDlg = this;
}

// The work-offset fields and the current zero point, by their names; the page places them.
void TPagesDlg::CreateWorkOffsetFields() {
  TVarEdit** const offsets[] = {
      &vNull1X, &vNull1Y, &vNull1Z, &vNull14, &vNull2X, &vNull2Y, &vNull2Z, &vNull24,
      &vNull3X, &vNull3Y, &vNull3Z, &vNull34, &vNull4X, &vNull4Y, &vNull4Z, &vNull44,
      &vNull5X, &vNull5Y, &vNull5Z, &vNull54, &vNull6X, &vNull6Y, &vNull6Z, &vNull64};
  const char axes[] = {'X', 'Y', 'Z', '4'};
  for (int i = 0; i < 24; ++i) {
    auto* f = new TVarEdit(this);
    f->setObjectName(QStringLiteral("vNull%1%2").arg(i / 4 + 1).arg(QChar(axes[i % 4])));
    f->SetVorzeichen(true);
    f->SetNachKommaStellen(3);
    *offsets[i] = f;
  }
  TVarEdit** const zero[] = {&nullx, &nully, &nullz, &x4null};
  const char* const zeroNames[] = {"nullx", "nully", "nullz", "x4null"};
  for (int i = 0; i < 4; ++i) {
    auto* f = new TVarEdit(this);
    f->setObjectName(zeroNames[i]);
    f->SetVorzeichen(true);
    f->SetNachKommaStellen(3);
    *zero[i] = f;
  }
}

TPagesDlg::~TPagesDlg() {
  if (PagesDlg == this) PagesDlg = nullptr;
}
