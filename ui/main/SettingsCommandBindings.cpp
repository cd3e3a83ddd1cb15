// Binds the settings commands to the window's menus, pictures and buttons.
#include <QAction>
#include <QMenu>
#include <QTimer>

#include "components/ColorBut.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "ui/main/CommandBinding.h"
#include "ui/main/LevellingImages.h"
#include "ui/main/Quorvex.h"
#include "settings/UserLevels.h"
#include "ui/main/ToolGroupButton.h"

void TQuorvex::CreateSettingsCommands() {
  BindCommand(MaschineSichern, [this] { MaschineSichernClick(); });
  BindCommand(MaschineLadenSelektiv, [this] { MaschineLadenSelektivClick(); });
  BindCommand(MaschineLaden, [this] { MaschineLadenClick(); });
  BindPictures({ProfilBtn, ProfilBtnEnabled}, [this] { ProfilBtnClick(); });
  if (ProfilBtnDisabled) ProfilBtnDisabled->hide();
  if (ProfilBtn) ProfilBtn->raise();

  BindCommand(UeberQuorvex1, [this] { UeberQuorvex1Click(); });
  BindCommand(WasIstNeu, [this] { WasIstNeuClick(); });
  if (InfoBtn) connect(InfoBtn, &TSpeedButton::clicked, this, [this] { UeberQuorvex1Click(); });

  BindCommand(LadeMessdatenDatei, [this] { LadeMessdatenDateiClick(); });
  BindCommand(EntferneMessdaten, [this] { EntferneMessdatenClick(); });
  EntferneMessdaten->setEnabled(false);  // until a measuring file is loaded
  for (TImage* image : {imLevellingOff, imLevellingOn, imLevellingOnGitterOff})
    image->OnClick = [this](QObject* sender) { imLevellingOnClick(*this, sender); };
  for (TImage* image : {imKritischerBereichAn, imKritischerBereichAus, imKritischerBereichDeaktiviert})
    image->OnClick = [this](QObject*) { imKritischerBereichAnClick(); };

  for (TColorBut* button : {werk[0], werk[1], werk[2], werk[3], werk[4], werk[5], werk[6], werk[7], werk[8], werk[9],
                            werk[10], CBLeerWege})
    connect(button, &TColorBut::clicked, this, [this, button] { werk1Click(button); });
  connect(cbNextWerkzeugGroup, &TColorBut::clicked, this, [this] { cbNextWerkzeugGroupClick(*this, cbNextWerkzeugGroup); });

  // The menu headers show the notice when they open at the operator level; their items then
  // refuse too, so that no operator reaches them by a shortcut or a quick click. The page
  // items refuse on their own.
  // The notice comes once the menu has closed again, so that no box opens over a popup.
  connect(Parameter1, &QMenu::aboutToShow, this, [this] {
    if (UserLevelsOn && CurrentUserLevel == 0)
      QTimer::singleShot(0, this, [this] {
        Parameter1->close();
        Parameter1Click();
      });
  });
  connect(Sonderfunktionen1, &QMenu::aboutToShow, this, [this] {
    if (UserLevelsOn && CurrentUserLevel == 0)
      QTimer::singleShot(0, this, [this] {
        Sonderfunktionen1->close();
        Sonderfunktionen1Click();
      });
  });
  const QList<QAction*> pageItems = {Koordinaten1, Sonstige1, Technologie1, Maschine1, Werkzeuge1, ParameterFormat, Makro1};
  for (QMenu* menu : {Parameter1, Sonderfunktionen1})
    for (QAction* item : menu->actions())
      if (!item->isSeparator() && !pageItems.contains(item)) GateCommand(item, [this] { return RefusedAtOperatorLevel(); });
}
