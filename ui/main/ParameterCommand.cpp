#include <QAction>

#include "app/ModalForms.h"
#include "ui/main/CommandBinding.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

// The Parameter menu's page items show the parameters dialog; which page each opens comes
// with the settings commands.
void TQuorvex::CreateParameterCommand() {
  for (QAction* item : {Koordinaten1, Sonstige1, Technologie1, Maschine1, Werkzeuge1, ParameterFormat, Makro1})
    if (item) BindCommand(item, [this] { ParameterClick(); });
}

void TQuorvex::ParameterClick() {
  if (PagesDlg) ShowModalForm(PagesDlg);
}
