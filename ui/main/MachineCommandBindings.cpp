// The menu items, pictures and joystick events of the start, reference, manual and machine
// commands.
#include <QAction>
#include <QCheckBox>
#include <QFrame>

#include "components/Image.h"
#include "components/Joystick.h"
#include "ui/main/CommandBinding.h"
#include "ui/main/Quorvex.h"

namespace {
// Pictures whose command asks who clicked it; the unbound look is taken back.
void BindSenderPictures(std::initializer_list<TImage*> clickable, TImage* disabled,
                        std::function<void(QObject*)> handler) {
  // Each listed picture is enabled and given the same handler; a null entry is skipped, so a
  // picture missing from the design does not stop the others from being bound.
  for (TImage* image : clickable) {
    if (!image) continue;
    image->setEnabled(true);
    image->OnClick = handler;
  }
  // The joystick pair passes nullptr here and so has no disabled picture to hide.
  if (disabled) disabled->hide();
  // The first picture is raised over the others only when the list is not empty and its first
  // entry is not null; for example, RefBtn comes to the front over RefBtnEnabled.
  if (clickable.size() && *clickable.begin()) (*clickable.begin())->raise();
}
}  // namespace

void TQuorvex::CreateMachineCommands() {
  // The start items are enabled by the job loads.
  BindCommand(Start1, [this] { Start1Click(); });
  BindCommand(StartEinzelschritt1, [this] { StartEinzelschritt1Click(); });
  // This reads JobLoaded at the moment of binding, so a job loaded later must enable these items
  // itself.
  for (QAction* item : {Start1, StartEinzelschritt1}) item->setEnabled(JobLoaded != 0);
  BindCommand(Startab1, [this] { Startab1Click(); });
  Startab1->setEnabled(JobLoaded != 0);
  // Both start pictures ignore their sender and run the same command as the menu item.
  StartBtn->OnClick = [this](QObject*) { Start1Click(); };
  StartBtnEnabled->OnClick = [this](QObject*) { Start1Click(); };
  // The menu item passes itself as the sender, while the reference pictures at the
  // BindSenderPictures call pass whichever picture was clicked.
  BindCommand(Referenz1, [this] { Referenz1Click(Referenz1); });
  BindCommand(rehoming, [this] { rehomingClick(); });
  BindCommand(Manuell1, [this] { Manuell1Click(); });
  BindCommand(JoystickFahren1, [this] { joystickbtnClick(); });
  BindCommand(joycal1, [this] { joycal1Click(); });
  BindCommand(NullpunktXY1, [this] { NullpunktXY1Click(NullpunktXY1); });
  BindCommand(Parken1, [this] { Parken1Click(); });
  BindCommand(Werkzeugwaehlen1, [this] { werkwaehlenbtnClick(); });
  BindCommand(flaeche, [this] { flaecheClick(); });
  BindCommand(teachin, [this] { teachinClick(); });
  BindCommand(Steuerung1, [this] { Steuerung1Click(); });
  BindCommand(SIGNALTEST1, [this] { SIGNALTEST1Click(); });
  BindCommand(Motortest1, [this] { Motortest1Click(); });
  BindCommand(SpindelWarmlauf, [this] { SpindelWarmlaufClick(); });
  BindCommand(Lasertest1, [this] { Lasertest1Click(); });
  BindCommand(Laserschneidtest1, [this] { Laserschneidtest1Click(); });
  // The reference, zero and park pictures hand on the picture that was clicked, because their
  // commands treat toolbar senders differently. The manual, joystick, collet and tool pictures
  // drop the sender.
  BindSenderPictures({RefBtn, RefBtnEnabled}, RefBtnDisabled, [this](QObject* s) { Referenz1Click(s); });
  BindSenderPictures({ManuellBtn, ManuellBtnEnabled}, ManuellBtnDisabled, [this](QObject*) { Manuell1Click(); });
  BindSenderPictures({joystickbtn, joystickbtnEnabled}, nullptr, [this](QObject*) { joystickbtnClick(); });
  BindSenderPictures({sbNullFahren, sbNullFahrenEnabled}, sbNullFahrenDisabled,
                     [this](QObject* s) { sbNullFahrenClick(s); });
  BindSenderPictures({sbParkPosition, sbParkPositionEnabled}, sbParkPositionDisabled,
                     [this](QObject* s) { sbParkPositionClick(s); });
  BindSenderPictures({Spannzangebtn, SpannzangebtnEnabled}, SpannzangebtnDisabled,
                     [this](QObject*) { SpannzangebtnClick(); });
  BindSenderPictures({werkwaehlenbtn, werkwaehlenbtnEnabled}, werkwaehlenbtnDisabled,
                     [this](QObject*) { werkwaehlenbtnClick(); });
  // The joystick events are bound only when the component exists. The move event receives x and y
  // by reference and passes them on to JoystickJoyMove.
  if (Joystick1) {
    Joystick1->OnButton1 = [this](QObject*, bool pushed) { JoystickButton1(pushed); };
    Joystick1->OnButton2 = [this](QObject*, bool pushed) { JoystickButton2(pushed); };
    Joystick1->OnJoyMove = [this](QObject*, int32_t& x, int32_t& y) { JoystickJoyMove(x, y); };
  }

  // The left panel's job-page and output boxes, placed with the left panel's own work.
  QWidget* jobPage = pLeftJob ? static_cast<QWidget*>(pLeftJob) : this;
  // When there is no job page, the window itself becomes the parent, so the box still exists for
  // the commands that read it.
  CBEinzelschritt = new QCheckBox(QStringLiteral("Einzelschritt"), jobPage);
  CBEinzelschritt->setObjectName("CBEinzelschritt");
  // toggled also fires when the state is changed by code (setChecked), not only by a click.
  connect(CBEinzelschritt, &QCheckBox::toggled, this, [this] { CBEinzelschrittClick(); });
  QWidget* manualPage = pLeftManuell ? static_cast<QWidget*>(pLeftManuell) : this;
  SpindelSignal = new QCheckBox(manualPage);
  SpindelSignal->setObjectName("SpindelSignal");
  // SIGNALTEST1Click unchecks this box. If it was checked, that triggers SpindelSignalClick before
  // the signal test is pushed.
  connect(SpindelSignal, &QCheckBox::toggled, this, [this] { SpindelSignalClick(SpindelSignal); });
  KuehlerSignal = new QCheckBox(manualPage);
  KuehlerSignal->setObjectName("KuehlerSignal");
  connect(KuehlerSignal, &QCheckBox::toggled, this, [this] { KuehlerSignalClick(KuehlerSignal); });
  // Until the left panel gives them their places they work unseen.
  for (QCheckBox* box : {CBEinzelschritt, SpindelSignal, KuehlerSignal}) box->hide();
}
