// The manual dialog's handwheel page buttons: they raise the handwheel's requests, which the
// handwheel mode acts on.
#include <QCheckBox>
#include <QPushButton>

#include "manual/HandwheelInput.h"
#include "ui/manual/DialogControls.h"
#include "ui/manual/ManuellPanel.h"
#include "components/VclEvents.h"

void TManuellPanel::BuildHandwheelButtons() {
  struct PageButton {
    QPushButton** button;
    const char *name, *text;
    int x, y;
    void (TManuellPanel::*click)();
  };
  const PageButton buttons[] = {{&BtnAx1, "BtnAx1", "X", 10, 10, &TManuellPanel::BtnAx1Click},
                                {&BtnAx2, "BtnAx2", "Y", 60, 10, &TManuellPanel::BtnAx1Click},
                                {&BtnAx3, "BtnAx3", "Z", 110, 10, &TManuellPanel::BtnAx1Click},
                                {&BtnAx4, "BtnAx4", "4", 160, 10, &TManuellPanel::BtnAx1Click},
                                {&HRRefBtn, "HRRefBtn", "Ref", 10, 60, &TManuellPanel::HRRefBtnClick},
                                {&Set0Btn, "Set0Btn", "Set0", 80, 60, &TManuellPanel::Set0BtnClick},
                                {&Set000Btn, "Set000Btn", "Set000", 150, 60, &TManuellPanel::Set000BtnClick},
                                {&Goto0Btn, "Goto0Btn", "Goto000", 220, 60, &TManuellPanel::Goto0BtnClick}};
  for (const PageButton& b : buttons) {
    *b.button = Button(HandradPanel, b.name, b.text, b.x, b.y, b.name[3] == 'A' ? 44 : 64, 40);
    auto click = b.click;
    VclEvents::OnClick(*b.button, [this, click](QObject*) { (this->*click)(); });
  }
}

void TManuellPanel::HRRefBtnClick() { HandwheelInput.HRGOTOREF = 1; }
void TManuellPanel::Set0BtnClick() { HandwheelInput.HRSETAX0 = 1; }
void TManuellPanel::Set000BtnClick() { HandwheelInput.HRSET0 = 1; }
void TManuellPanel::Goto0BtnClick() { HandwheelInput.HRGOTO0 = 1; }

// The axis is chosen only by the handwheel's selector: the focus goes to its button.
void TManuellPanel::BtnAx1Click() {
  QPushButton* const axes[4] = {BtnAx1, BtnAx2, BtnAx3, BtnAx4};
  const int32_t axis = HandwheelInput.Axis;
  if (axis >= 0 && axis <= 3) axes[axis]->setFocus();
}
