// The manual move dialog's pictures, lamps, page labels and menus.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>

#include "components/HemisphereButton.h"
#include "manual/ManualMove.h"
#include "ui/manual/DialogControls.h"
#include "ui/manual/ManuellPanel.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/params/SignalOutputFlags.h"

namespace {

// A picture and its highlighted twin at one place; the twin is hidden and takes the same click.
void PicturePair(QWidget* parent, const char* name, QRect at, TImage** normal, TImage** twin,
                 std::function<void()> click) {
  // The twin's name adds "Enabled" to the base name. An empty click leaves both pictures without a
  // handler.
  const QString n = QString::fromLatin1(name);
  *normal = Picture(parent, n, at.x(), at.y(), at.width(), at.height());
  *twin = Picture(parent, n + "Enabled", at.x(), at.y(), at.width(), at.height());
  (*twin)->hide();
  if (click) {
    (*normal)->OnClick = [click](QObject*) { click(); };
    (*twin)->OnClick = [click](QObject*) { click(); };
  }
}

// The picture starts hidden; its caller sets it at the same place as the picture it stands in for.
TImage* DisabledPicture(QWidget* parent, const char* name, QRect at) {
  TImage* image = Picture(parent, QString::fromLatin1(name), at.x(), at.y(), at.width(), at.height());
  image->hide();
  return image;
}

}  // namespace

// Set-zero rows are 50 px apart, so the sixth starts at y 254 and the P button at 304 sits below
// it. Move-to rows are 45 px apart, so the seventh starts at 274.
void TManuellPanel::BuildPictures() {
  // The set-zero and move-to columns; their clicks belong to the zero-point controls.
  struct Column {
    TImage **normal, **twin;
    const char* name;
  };
  const Column setZero[] = {{&b0SetzenX, &b0SetzenXEnabled, "b0SetzenX"},    {&b0SetzenY, &b0SetzenYEnabled, "b0SetzenY"},
                            {&b0SetzenZ, &b0SetzenZEnabled, "b0SetzenZ"},    {&b0Setzen4, &b0Setzen4Enabled, "b0Setzen4"},
                            {&b0SetzenXY, &b0SetzenXYEnabled, "b0SetzenXY"}, {&b0SetzenXYZ, &b0SetzenXYZEnabled, "b0SetzenXYZ"}};
  for (int i = 0; i < 6; ++i)
    PicturePair(p0Setzen, setZero[i].name, QRect(2, 4 + i * 50, 40, 40), setZero[i].normal, setZero[i].twin, {});
  b0SetzenP = Button(p0Setzen, "b0SetzenP", "P", 2, 304, 40, 18);
  b0SetzenP->hide();
  const Column moveTo[] = {{&bFahrenX, &bFahrenXEnabled, "bFahrenX"},    {&bFahrenY, &bFahrenYEnabled, "bFahrenY"},
                           {&bFahrenZ, &bFahrenZEnabled, "bFahrenZ"},    {&bFahren4, &bFahren4Enabled, "bFahren4"},
                           {&bFahrenXY, &bFahrenXYEnabled, "bFahrenXY"}, {&bFahrenP, &bFahrenPEnabled, "bFahrenP"},
                           {&bFahrenBlk, &bFahrenBlkEnabled, "bFahrenBlk"}};
  for (int i = 0; i < 7; ++i)
    PicturePair(p0Fahren, moveTo[i].name, QRect(2, 4 + i * 45, 40, 40), moveTo[i].normal, moveTo[i].twin, {});
  // Both of these lie hidden at the first move-to row's place.
  sbNulFahrenPic = DisabledPicture(p0Fahren, "sbNulFahrenPic", QRect(2, 4, 40, 40));
  sbNulFahrenPic->OnClick = [this](QObject*) { ManuellBtnClick(); };
  bFahrenXYZ = DisabledPicture(p0Fahren, "bFahrenXYZ", QRect(2, 4, 40, 40));
  // Hidden in the form until the enabling rules show them.
  b0Setzen4->hide();
  bFahrenBlk->hide();

  // The page buttons.
  struct PageButton {
    TImage **normal, **twin;
    const char* name;
    void (TManuellPanel::*open)();
  };
  const PageButton pages[kPages] = {
      {&ManuellBtn, &ManuellBtnEnabled, "ManuellBtn", &TManuellPanel::ManuellBtnClick},
      {&GezFahrBtn, &GezFahrBtnEnabled, "GezFahrBtn", &TManuellPanel::GezFahrBtnClick},
      {&HandradBtn, &HandradBtnEnabled, "HandradBtn", &TManuellPanel::HandradBtnClick},
      {&KantenTasterBtn, &KantenTasterBtnEnabled, "KantenTasterBtn", &TManuellPanel::KantenTasterBtnClick},
      {&SoftstickBtn, &SoftstickBtnEnabled, "SoftstickBtn", &TManuellPanel::SoftstickBtnClick},
      {&bAbtastPlatte, &bAbtastPlatteEnabled, "bAbtastPlatte", &TManuellPanel::bAbtastPlatteClick}};
  for (int i = 0; i < kPages; ++i) {
    // The member pointer is copied into the lambda because the pages array is gone once building
    // ends.
    auto open = pages[i].open;
    // Page buttons are 58 px apart, so the sixth starts at x 294.
    PicturePair(Panel5, pages[i].name, QRect(4 + i * 58, 4, 52, 44), pages[i].normal, pages[i].twin,
                [this, open] { (this->*open)(); });
  }
  HandradBtn->hide();

  // The actions: stop, approach, save, end.
  PicturePair(Panel5, "ImageStop", QRect(4, 52, 44, 44), &ImageStop, &ImageStopEnabled, [this] { BtnStopClick(); });
  // Stop and end each have a hidden disabled picture at the same place.
  ImageStopDisabled = DisabledPicture(Panel5, "ImageStopDisabled", QRect(4, 52, 44, 44));
  PicturePair(Panel5, "ImageAnfahren", QRect(52, 52, 44, 44), &ImageAnfahren, &ImageAnfahrenEnabled,
              [this] { AnfahrenButtonClick(); });
  PicturePair(Panel5, "ImageSpeichern", QRect(100, 52, 44, 44), &ImageSpeichern, &ImageSpeichernEnabled,
              [this] { SpeichernButtonClick(); });
  PicturePair(Panel5, "ImageEnde", QRect(308, 52, 44, 44), &ImageEnde, &ImageEndeEnabled, [this] { BitBtn1Click(); });
  ImageEndeDisabled = DisabledPicture(Panel5, "ImageEndeDisabled", QRect(308, 52, 44, 44));

  // The work offsets G54..G59; their choice belongs to the zero-point controls.
  pGXX = Make<QWidget>(Panel5, "pGXX", 150, 52, 154, 46);
  TImage** offsets[6] = {&bG54, &bG55, &bG56, &bG57, &bG58, &bG59};
  TImage** offsetTwins[6] = {&bG54Enabled, &bG55Enabled, &bG56Enabled, &bG57Enabled, &bG58Enabled, &bG59Enabled};
  for (int w = 0; w < 6; ++w) {
    const std::string name = "bG" + std::to_string(54 + w);
    // The offsets form a grid of three columns and two rows, so G57 sits at (0, 23).
    PicturePair(pGXX, name.c_str(), QRect((w % 3) * 50, (w / 3) * 23, 48, 22), offsets[w], offsetTwins[w], {});
    (*offsets[w])->SetHint(QString::fromUtf8("GXX Nullpunkt wählen"));
    (*offsetTwins[w])->SetHint(QString::fromUtf8("GXX Nullpunkt wählen"));
  }
  // This 1x1 button stays hidden.
  bMultipleZero = Button(Panel5, "bMultipleZero", "G54", 0, 0, 1, 1);
  bMultipleZero->hide();
  bNullpunktData = Button(this, "bNullpunktData", "D", 615, 300, 40, 24);

  // The page actions: the targeted move's start and the probe plate's start and take-over.
  PicturePair(GezFahrPanel, "ImageStartGezieltFahren", QRect(290, 262, 48, 48), &ImageStartGezieltFahren,
              &ImageStartGezieltFahrenEnabled, {});
  ImageStartGezieltFahrenDisabled = DisabledPicture(GezFahrPanel, "ImageStartGezieltFahrenDisabled", QRect(290, 262, 48, 48));
  PicturePair(pAbtastPplatte, "ImageStart", QRect(230, 262, 48, 48), &ImageStart, &ImageStartEnabled, {});
  ImageStartDisabled = DisabledPicture(pAbtastPplatte, "ImageStartDisabled", QRect(230, 262, 48, 48));
  PicturePair(pAbtastPplatte, "ImageUebernehmen", QRect(290, 262, 48, 48), &ImageUebernehmen,
              &ImageUebernehmenEnabled, {});
  ImageUebernehmenDisabled = DisabledPicture(pAbtastPplatte, "ImageUebernehmenDisabled", QRect(290, 262, 48, 48));
  ImageUebernehmen->hide();
}

void TManuellPanel::BuildOutputs() {
  struct Lamp {
    THemisphereButton** lamp;
    const char* name;
    QLabel** label;
    const char *labelName, *text;
  };
  const Lamp lamps[4] = {{&alSpindelSignal, "alSpindelSignal", &Label39, "Label39", "Spindel"},
                         {&alKuehlerSignal, "alKuehlerSignal", &Label40, "Label40", "Kühlung"},
                         {&alUseMessgeraet, "alUseMessgeraet", &lMessGeraetText, "lMessGeraetText", "Kamera"},
                         {&alUsePilotLaser, "alUsePilotLaser", &lUsePilotLaser, "lUsePilotLaser", "Pilotlaser"}};
  for (int i = 0; i < 4; ++i) {
    // The lamps form a two-by-two grid: the camera lamp, index 2, sits at column x 110 and row y
    // 6. Each label starts 26 px right of its lamp.
    const int x = (i / 2) * 110, y = 6 + (i % 2) * 28;
    *lamps[i].lamp = Make<THemisphereButton>(Panel14, lamps[i].name, x + 4, y, 22, 22);
    (*lamps[i].lamp)->SetFaceColor(QColor(Qt::blue));
    *lamps[i].label = Caption(Panel14, lamps[i].labelName, lamps[i].text, x + 30, y, 76);
  }
  // These 1x1 boxes are hidden and only hold the states; the lamps show them.
  SpindelSignal = Make<QCheckBox>(Panel14, "SpindelSignal", 0, 0, 1, 1);
  KuehlerSignal = Make<QCheckBox>(Panel14, "KuehlerSignal", 0, 0, 1, 1);
  cbUsePilotLaser = Make<QCheckBox>(Panel14, "cbUsePilotLaser", 0, 0, 1, 1);
  cbUseMessgeraet = Make<QCheckBox>(Panel14, "cbUseMessgeraet", 0, 0, 1, 1);
  for (QCheckBox* hidden : {SpindelSignal, KuehlerSignal, cbUsePilotLaser, cbUseMessgeraet}) hidden->hide();
  cbEndlosReset = Make<QCheckBox>(Panel14, "cbEndlosReset", 4, 64, 170, 22);
  cbEndlosReset->setText(QString::fromUtf8("endlos, Reset"));
  BuildRasterControls();
}

void TManuellPanel::ShowDeviceLamps() {
  // The pilot-laser lamp shows with the laser option and an assigned camera-pointer output, or
  // with the other laser option, a nonzero UL and an assigned dosing output.
  const bool laser = (OptionTicked(&TPagesDlg::cbLaser) && CameraPointerOutputAssigned) ||
                     (OptionTicked(&TPagesDlg::CBMLaser) && ParamTable[P::UL].value != 0 && DosingOutputAssigned);
  alUsePilotLaser->setVisible(laser);
  lUsePilotLaser->setVisible(laser);
  alUseMessgeraet->setVisible(OptionTicked(&TPagesDlg::cbKamera));
  // The label follows its lamp's visibility within the dialog.
  lMessGeraetText->setVisible(alUseMessgeraet->isVisibleTo(this));
}

void TManuellPanel::BuildPageLabels() {
  // Targeted move: the coordinate and speed units and the fourth-axis name.
  const char* const axes[4] = {"X", "Y", "Z", "U"};
  QLabel** units[4] = {&Label14, &Label16, &Label19, &Label27};
  const char* const unitNames[4] = {"Label14", "Label16", "Label19", "Label27"};
  for (int i = 0; i < 4; ++i) {
    // Only the fourth-axis name gets an object name and a field; the other names stay anonymous.
    QLabel* axis = Caption(GezFahrPanel, i == 3 ? "Label26" : "", axes[i], 20, 20 + i * 34, 24);
    if (i == 3) Label26 = axis;
    *units[i] = Caption(GezFahrPanel, unitNames[i], "mm", 170, 20 + i * 34, 60);
  }
  Label20 = Caption(GezFahrPanel, "Label20", "mm/s", 170, 160, 60);
  // Edge finder: probe diameter and probing speed.
  Label35 = Caption(KantenPanel, "Label35", "mm", 170, 20, 60);
  Label37 = Caption(KantenPanel, "Label37", "mm/s", 170, 54, 60);
}

void TManuellPanel::BuildMenus() {
  SpeichernMenu = new QMenu(this);
  SpeichernMenu->setObjectName("SpeichernMenu");
  AnfahrenMenu = new QMenu(this);
  AnfahrenMenu->setObjectName("AnfahrenMenu");
  struct Item {
    QAction** action;
    const char *name, *text;
    bool save;
    int32_t kind;
  };
  const Item items[] = {{&Nullpunkt1, "Nullpunkt1", "Nullpunkt XYZ", true, 0},
                        {&NullpunktXY1, "NullpunktXY1", "Nullpunkt XY", true, 1},
                        {&NullpunktX1, "NullpunktX1", "Nullpunkt X", true, 2},
                        {&NullpunktY1, "NullpunktY1", "Nullpunkt Y", true, 3},
                        {&NullpunktZ1, "NullpunktZ1", "Nullpunkt Z", true, 4},
                        {&Nullpunkt4, "Nullpunkt4", "Nullpunkt 4", true, 10},
                        {&Parkposition1, "Parkposition1", "Parkposition", true, 5},
                        {&ZTiefe, "ZTiefe", "Z-Tiefe", true, 6},
                        {&MaxZTiefe, "MaxZTiefe", "Max. Z-Tiefe", true, 7},
                        {&Nullpunkt2, "Nullpunkt2", "Nullpunkt XYZ", false, 0},
                        {&NullpunktXY2, "NullpunktXY2", "Nullpunkt XY", false, 1},
                        {&NullpunktX2, "NullpunktX2", "Nullpunkt X", false, 2},
                        {&NullpunktY2, "NullpunktY2", "Nullpunkt Y", false, 3},
                        {&NullpunktZ2, "NullpunktZ2", "Nullpunkt Z", false, 4},
                        {&Nullpunkt42, "Nullpunkt42", "Nullpunkt 4", false, 10},
                        {&Parkposition2, "Parkposition2", "Parkposition", false, 5},
                        {&SBNullpunktZ, "SBNullpunktZ", "Taster - Nullpunkt Z", false, 20},
                        {&SBTiefeZ, "SBTiefeZ", "Taster - Z-Tiefe", false, 22},
                        {&SBMaxZ, "SBMaxZ", "Taster - Max. Z-Tiefe", false, 21}};
  // Entries marked save go to the save menu and the rest to the approach menu. Each action carries
  // its kind in its data, using the numbers the key tables use.
  for (const Item& item : items) {
    QMenu* menu = item.save ? SpeichernMenu : AnfahrenMenu;
    *item.action = menu->addAction(QString::fromUtf8(item.text));
    (*item.action)->setObjectName(item.name);
    QAction* action = *item.action;
    action->setData(item.kind);
    // The action pointer is captured by value, so each handler passes its own action to
    // PopupClick.
    connect(action, &QAction::triggered, this, [this, action] { PopupClick(action); });
  }
}

