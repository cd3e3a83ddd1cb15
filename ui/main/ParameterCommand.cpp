#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/ModalForms.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

// The Parameter menu with the command that shows the parameters dialog.
void TQuorvex::CreateParameterCommand() {
  Parameter1->setTitle(QStringLiteral("Parameter"));
  menuBar()->addMenu(Parameter1);
  QAction* open = Parameter1->addAction(QStringLiteral("Parameter"));
  connect(open, &QAction::triggered, this, &TQuorvex::ParameterClick);
}

void TQuorvex::ParameterClick() {
  if (PagesDlg) ShowModalForm(PagesDlg);
}
