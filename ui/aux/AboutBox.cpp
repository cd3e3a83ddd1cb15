#include "ui/aux/AboutBox.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/ProgramGlobals.h"
#include "operations/CommandSequencer.h"
#include "operations/Macro.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/UserLevels.h"
#include "ui/aux/DialogKeys.h"
#include "ui/aux/OemRestrictionsLifted.h"
#include "ui/aux/SystemPageUnlocked.h"
#include "ui/main/ButtonPictures.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/DialogControls.h"
#include "ui/params/PagesDlg.h"

TAboutBox* AboutBox = nullptr;
int32_t LogoClickCount = 0;
int32_t LastLogoClickTick = 0;

namespace {

constexpr int kFormTag = 50002;
constexpr int kDesignWidth = 340, kDesignHeight = 222;
constexpr int kMinClientWidth = 310, kMinClientHeight = 203;
// A second Alt press within this time of the remembered one opens the door in OEM mode 6.
constexpr int64_t kAltPressWindow = 200;

void ShowMenuItem(QAction* item) {
  if (item) item->setVisible(true);
}

void ShowPage(const char* sheet) {
  if (PagesDlg) PagesDlg->SetTabVisible(PagesDlg->Sheet(sheet), true);
}

void EnableParameterMenus() {
  if (!Quorvex) return;
  if (Quorvex->Parameter1) {
    Quorvex->Parameter1->setEnabled(true);
    Quorvex->Parameter1->menuAction()->setEnabled(true);
  }
  if (Quorvex->ParameterBtn) Quorvex->ParameterBtn->setEnabled(true);
}

void RevealMachinePages() {
  if (Quorvex) ShowMenuItem(Quorvex->Maschine1);
  ShowPage("TSMaschine");
}

void RevealSystemPage() {
  ShowPage("TSSystem");
  SystemPageUnlocked = 1;
}

void RevealMacrosAndRehoming(bool macros) {
  if (macros) {
    if (Quorvex) ShowMenuItem(Quorvex->Makro1);
    ShowPage("TSMakro");
  }
  if (Quorvex && Quorvex->rehoming && !Quorvex->rehoming->isVisible()) Quorvex->rehoming->setVisible(true);
}

int32_t OemMode() { return ParamTable[P::OEM].value; }

QLabel* TextLabel(QWidget* parent, const char* name, const char* text, int x, int y, int w, int tag = 0) {
  QLabel* label = Caption(parent, name, text, x, y, w);
  if (tag) label->setProperty("Tag", tag);
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
  setObjectName("AboutBox");
  setWindowTitle(QString::fromUtf8("Über Quorvex"));
  setProperty("Tag", kFormTag);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  resize(kDesignWidth, kDesignHeight);
  BuildControls();
  FormCreate();
}

TAboutBox::~TAboutBox() {
  if (AboutBox == this) AboutBox = nullptr;
}

void TAboutBox::BuildControls() {
  Bevel1 = Make<QFrame>(this, "Bevel1", 8, 8, kDesignWidth - 16, 146);
  Bevel1->setProperty("VclClass", QStringLiteral("TBevel"));
  Bevel1->setFrameShape(QFrame::Box);
  Bevel1->setFrameShadow(QFrame::Sunken);

  Image1 = Make<TImage>(this, "Image1", 18, 18, 96, 96);
  Image1->SetPicturePainter([](QSize size) { return ProgramLogo(size); });
  Image1->installEventFilter(this);

  Label1 = TextLabel(this, "Label1", "Quorvex", 124, 16, 200);
  QFont bold = Label1->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  Label1->setFont(bold);
  Label2 = TextLabel(this, "Label2", "Steuerprogramm für CNC-", 124, 42, 200, 80023);
  Label3 = TextLabel(this, "Label3", "Werkzeugmaschinen", 124, 60, 200, 80024);
  Label4 = TextLabel(this, "Label4", "Version", 124, 86, 96, 80034);
  Label11 = TextLabel(this, "Label11", "", 222, 86, 104);
  Label12 = TextLabel(this, "Label12", "vom", 124, 104, 96, 80035);
  Label10 = TextLabel(this, "Label10", "", 222, 104, 104);
  Label23 = TextLabel(this, "Label23", "Hardware", 124, 122, 96, 80060);
  lUSBHardwareString = TextLabel(this, "lUSBHardwareString", "n/a", 222, 122, 104);

  ImageOK = Picture(this, "ImageOK", 142, 162, 56, 52);
  ImageOKEnabled = Picture(this, "ImageOKEnabled", 142, 162, 56, 52);
  ImageOKEnabled->hide();
  BitBtn1 = Button(this, "BitBtn1", "OK", 132, 174, 75, 28);
  BitBtn1->setProperty("VclClass", QStringLiteral("TBitBtn"));
  BitBtn1->setProperty("Tag", 30000);
  BitBtn1->hide();

  for (TImage* image : {ImageOK, ImageOKEnabled}) image->OnClick = [this](QObject*) { ImageOKClick(); };
  ImageOK->OnMouseEnter = [this](QObject*) { ImageOKMouseEnter(); };
  ImageOKEnabled->OnMouseLeave = [this](QObject*) { ImageOKEnabledMouseLeave(); };
  connect(BitBtn1, &QPushButton::clicked, this, [this] { ImageOKClick(); });
  // A double click releases the button twice, so it counts as two clicks.
  Image1->OnClick = [this](QObject*) { Image1Click(); };
}

void TAboutBox::FormCreate() {
  resize(std::max(width(), kMinClientWidth), std::max(height(), kMinClientHeight));
  LoadTexte(this);
  if (TextIdHintsOn) ShowTextIdHints(this);
  if (FormScalingOn) {
    if (TouchUiActive) {
      const QSize screen = PrimaryScreenSize();
      const int formWidth = width(), formHeight = height();
      const int targetHeight = static_cast<int>(std::lround(screen.height() * 0.4));
      const int targetWidth = targetHeight * formWidth / formHeight;
      ScaleForm(this, true, targetWidth, targetHeight, formWidth, formHeight);
      BitBtn1->hide();
      ImageOK->show();
      move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    } else {
      ScaleFormBySizeRule(this);
    }
  }
  lUSBHardwareString->setText(TSteuerung::HardwareText(ControllerHardwareNumber, ControllerIdNumber));
}

void TAboutBox::FormKeyDown(uint16_t& key) {
  if (key == 27) {
    ImageOKClick();
  } else if (key == 112) {
    OpenWindowHelp(kFormTag, this);
  }
}

void TAboutBox::ImageOKClick() { done(QDialog::Accepted); }

void TAboutBox::reject() { ImageOKClick(); }

void TAboutBox::ImageOKMouseEnter() {
  ImageOK->hide();
  ImageOKEnabled->show();
  ImageOKEnabled->raise();
}

void TAboutBox::ImageOKEnabledMouseLeave() {
  ImageOKEnabled->hide();
  ImageOK->show();
}

// The first click opens the door by the OEM mode; every click shows the macro and
// re-homing menus. The door asks for the user level first in every mode: it leads to the
// machine's set-up.
void TAboutBox::Image1Click() {
  const int32_t oem = OemMode();
  if (oem == 6) return;
  if (LogoClickCount == 0 && CheckUserLevelAccess() == 0) return;
  if (LogoClickCount++ == 0) {
    RevealSystemPage();
    if (oem == 7) {
      EnableParameterMenus();
      RevealMachinePages();
      ShowPage("TSMaschineUeberwachung");
      OemRestrictionsLifted = 1;
    } else if (oem == 5 || oem == 8) {
      RevealMachinePages();
    }
  }
  RevealMacrosAndRehoming(MacrosEnabled != 0);
}

// OEM mode 6 hides the door behind two Alt presses within 200 ms.
void TAboutBox::Image1MouseDown(Qt::KeyboardModifiers shift) {
  if (OemMode() != 6 || !(shift & Qt::AltModifier)) return;
  if (static_cast<int64_t>(Tick) - LastLogoClickTick >= kAltPressWindow) {
    LastLogoClickTick = Tick;
    return;
  }
  if (CheckUserLevelAccess() == 0) return;
  RevealSystemPage();
  EnableParameterMenus();
  RevealMachinePages();
  ShowPage("TSMaschineUeberwachung");
  RevealMacrosAndRehoming(true);
  OemRestrictionsLifted = 1;
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
    Image1MouseDown(static_cast<QMouseEvent*>(event)->modifiers());
  return QDialog::eventFilter(watched, event);
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
  if (!PassKeyToForm(event, {27, 112}, [this](uint16_t& key) { FormKeyDown(key); })) QDialog::keyPressEvent(event);
}
