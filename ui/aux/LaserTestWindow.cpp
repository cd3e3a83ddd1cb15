/*
 * Base of the laser test windows on top of TTestWindow: it builds the common rows of typed fields
 * and the bar with its pictures and text buttons, and it switches the bar's pictures. Construct
 * sizes the window, then builds, connects and fills it. Only then does it record the selector and
 * push the special-functions state; the destructor clears Quorvex's LaserTestOpened. LayOut
 * chooses between the picture bar, used with form scaling, and the text buttons. With the text
 * buttons, the pictures are moved onto a hidden shelf.
 */
#include "ui/aux/LaserTestWindow.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/ProgramStateStack.h"
#include "app/LanguageTexts.h"
#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "platform/VirtualKeys.h"
#include "ui/aux/LaserDialogParts.h"
#include "ui/aux/ServiceFunctions.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/DialogControls.h"
#include "ui/touch/FNewQuorvex.h"

TLaserTestWindow::TLaserTestWindow(QWidget* owner, const char* name, int helpTag)
    : TTestWindow(owner, name, helpTag) {}

TLaserTestWindow::~TLaserTestWindow() {
  // The flag is cleared only when the main window exists.
  if (Quorvex) Quorvex->LaserTestOpened = 0;
}

void TLaserTestWindow::Construct(int width, int height, int32_t selector) {
  resize(width, height);
  BuildControls();
  WireHandlers();
  FormCreate();
  // The selector is set and the state pushed only after FormCreate has run.
  SpecialFunctionSelector = selector;
  ZustandOp(PUSH, ZsSpecialFunctions);
}

void TLaserTestWindow::BuildFieldRows(QWidget* page, std::initializer_list<FieldRow> afterLength,
                                      std::initializer_list<FieldRow> afterFreeMove, RowCaption line,
                                      RowCaption speed) {
  // Three rows always lead: lowest speed, highest speed and distance. The caller's afterLength
  // rows follow, then free-move X and Y, the afterFreeMove rows, and last the line number and
  // speed rows.
  std::vector<FieldRow> rows = {
      {&vTestGMin, "vTestGMin", "lMinGeschwindigkeit", "min.Geschwindigkeit", 30053, 6, 2, false,
       &lMinGeschwindigkeitAchseXUnit, "lMinGeschwindigkeitAchseXUnit"},
      {&vTestGMax, "vTestGMax", "lMaxGeschwindigkeit", "max.Geschwindigkeit", 30054, 6, 2, false,
       &lMaxGeschwindigkeitAchseXUnit, "lMaxGeschwindigkeitAchseXUnit"},
      {&vWeg, "vWeg", "lWegstrecke", "Wegstrecke", 30055, 4, 3, false, &lWegstreckeUnit, "lWegstreckeUnit"}};
  rows.insert(rows.end(), afterLength);
  rows.push_back({&vFreiFahrWegX, "vFreiFahrWegX", "lFreifahrStrecke", "Freifahrstrecke", 30056, 4, 3, true,
                  &lFreifahrStreckeUnit, "lFreifahrStreckeUnit"});
  // The Y field has an empty label name, so it gets no caption and sits on its own row under X.
  rows.push_back({&vFreiFahrWegY, "vFreiFahrWegY", "", "", 0, 4, 3, true, nullptr, nullptr});
  rows.insert(rows.end(), afterFreeMove);
  // Line number: two digits and no decimals, hence an integer field.
  rows.push_back({&vGeschwindigkeitTest2, "vGeschwindigkeitTest2", line.label, line.text, line.tag, 2, 0, false,
                  nullptr, nullptr});
  rows.push_back({&vGeschwindigkeitTest2a, "vGeschwindigkeitTest2a", speed.label, speed.text, speed.tag, 4, 2, false,
                  &lLaserGeschwindigkeitUnit, "lLaserGeschwindigkeitUnit"});
  constexpr int kLabelX = 10, kLabelWidth = 180, kFieldX = 194, kUnitX = 296;
  int y = 40;
  // Rows are 30 pixels apart from y = 40: the fourth row is at 130.
  for (const FieldRow& r : rows) {
    // label must not be null; an empty one skips the caption.
    if (r.label[0]) LaserRowLabel(page, r.label, r.caption, r.tag, kLabelX, y, kLabelWidth);
    *r.field = LaserField(page, r.name, kFieldX, y, r.beforePoint, r.afterPoint, r.sign);
    // Unit captions are created with the text "mm".
    if (r.unit) *r.unit = Caption(page, r.unitName, "mm", kUnitX, y, 60);
    y += kLaserRowHeight + 4;
  }
  vGeschwindigkeitTest2->SetInitialWert(0);
}

QLabel* TLaserTestWindow::TitleLabel(QWidget* page, const char* name, const char* text, int tag, int width) {
  // The title sits at the top left, at 10 by 8, in bold.
  QLabel* title = LaserRowLabel(page, name, text, tag, 10, 8, width);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  return title;
}

void TLaserTestWindow::LayOut(RegValueId left, RegValueId top, const std::function<void()>& placeInTouch,
                              std::initializer_list<QPushButton*> textButtons) {
  LoadTexte(this);
  SetVarEditFont(this, "Arial");
  // Read before the branch, but only the text-button bar uses it.
  const bool zero = ParamTable[P::KLHOEHENERM].value != 0;
  if (FormScalingOn) {
    ImageStart->SetHint(QString::fromStdString(GetText(3, 23)));
    // With form scaling the picture bar is used: in the touch interface placeInTouch places the
    // window, otherwise it is scaled and its stored place restored.
    if (TouchUiActive && FNewQuorvex) {
      placeInTouch();
    } else {
      ScaleFormBySizeRule(this);
      ReadLaserWindowPlace(this, left, top);
    }
    // Pictures stand in for the text buttons, so those and Z-Null are hidden.
    for (QPushButton* b : textButtons) b->hide();
    bZNull->hide();
  } else {
    ReadLaserWindowPlace(this, left, top);
    // Without form scaling every direct picture of the bar except the manual pair is put aside.
    QList<TImage*> pictures = pLaserMenue->findChildren<TImage*>(Qt::FindDirectChildrenOnly);
    pictures.removeAll(ManuellBtn);
    pictures.removeAll(ManuellBtnEnabled);
    // Z-Null shows only when KLHOEHENERM is set and the bar has the bMainNullenZ picture.
    bZNull->setVisible(zero && pictures.contains(bMainNullenZ));
    // The shelf is hidden, so the pictures moved into it keep their place and visibility flag but
    // are never drawn.
    auto* shelf = new QWidget(pLaserMenue);
    shelf->setObjectName("PictureShelf");
    shelf->hide();
    for (TImage* picture : pictures) {
      const bool hidden = picture->isHidden();
      const QRect place = picture->geometry();
      picture->setParent(shelf);
      picture->setGeometry(place);
      picture->setVisible(!hidden);
    }
    for (QPushButton* b : textButtons) b->show();
    // The bar's text buttons share a picture's width: a smaller face keeps "Übernehmen" whole.
    for (QPushButton* b : pLaserMenue->findChildren<QPushButton*>()) {
      QFont small = b->font();
      small.setPixelSize(11);
      b->setFont(small);
    }
    // An empty Z-Null caption gets its default text.
    if (bZNull->text().trimmed().isEmpty()) bZNull->setText(QStringLiteral("Z-Null"));
  }
  // The manual picture shows in both layouts.
  ManuellBtn->show();
}

void TLaserTestWindow::AddLaserBarPictures() {
  ImageUebernehmen = AddBarPicture("ImageUebernehmen", "ImageUebernehmen", 0, 0);
  // The three accept pictures share one picture name and differ only in the last argument; the
  // manual pair likewise.
  ImageUebernehmenEnabled = AddBarPicture("ImageUebernehmenEnabled", "ImageUebernehmen", 0, 1);
  ImageUebernehmenDisabled = AddBarPicture("ImageUebernehmenDisabled", "ImageUebernehmen", 0, 2);
  ManuellBtn = AddBarPicture("ManuellBtn", "ManuellBtn", 0, 0);
  ManuellBtnEnabled = AddBarPicture("ManuellBtnEnabled", "ManuellBtn", 0, 1);
  ManuellBtn->SetHint(QStringLiteral("Manuell fahren"));
  ManuellBtnEnabled->SetHint(QStringLiteral("Manuell fahren"));
  AddBarButton(bbAbbrechen, "bbAbbrechen", "Abbrechen", 30001);
  AddBarButton(bbUebernehmen, "bbUebernehmen", "Übernehmen", 30050);
  AddBarButton(bZNull, "bZNull", "Z-Null", 30049);
}

void TLaserTestWindow::AddBarButton(QPushButton*& button, const char* name, const char* text, int tag) {
  // Bar buttons are created hidden; LayOut shows them for the text-button bar.
  button = Button(pLaserMenue, name, text, 0, 0, 64, 28);
  button->setProperty("Tag", tag);
  button->setAutoDefault(false);
  button->hide();
}

void TLaserTestWindow::PlaceStacks(std::initializer_list<std::initializer_list<QWidget*>> stacks) {
  int slot = 0;
  for (const auto& stack : stacks) {
    // Every widget of a stack takes the same slot, and the slot count is the number of stacks:
    // {{a, b}, {c}} puts a and b in slot 0 of 2 and c in slot 1.
    for (QWidget* w : stack) PlaceInBarSlot(w, slot, static_cast<int>(stacks.size()));
    ++slot;
  }
}

void TLaserTestWindow::ApplyLook(std::initializer_list<TImage*> shown, std::initializer_list<TImage*> hidden) {
  SwitchImages(shown, hidden);
  // FollowPictures runs after every switch.
  FollowPictures();
}

void TLaserTestWindow::ShowAcceptPicture(bool lit) {
  // Exactly one of the three accept pictures shows: the plain one when lit, the disabled one
  // otherwise.
  if (lit)
    ApplyLook({ImageUebernehmen}, {ImageUebernehmenDisabled, ImageUebernehmenEnabled});
  else
    ApplyLook({ImageUebernehmenDisabled}, {ImageUebernehmen, ImageUebernehmenEnabled});
}

void TLaserTestWindow::ShowPollLook() {
  // Halt mode 2 shows both red pictures; otherwise the pause picture is enabled and stop stays
  // red.
  if (TestHaltMode == 2)
    ApplyLook({ImagePauseRot, ImageStopRot}, {ImagePause, ImagePauseEnabled, ImageStop});
  else
    ApplyLook({ImagePauseEnabled, ImageStopRot}, {ImagePause, ImagePauseRot, ImageStop});
}

bool TLaserTestWindow::SenderIn(const QObject* sender, std::initializer_list<const QObject*> all) {
  // Compares pointers only.
  return std::find(all.begin(), all.end(), sender) != all.end();
}

// Null counts as not shown.
bool TLaserTestWindow::Shown(const TImage* picture) { return picture && !picture->isHidden(); }

void TLaserTestWindow::keyPressEvent(QKeyEvent* event) {
  // Keypad keys are mapped with their keypad flag; key 112 opens help and is accepted, so it goes
  // no further.
  if (VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier) == 112) {
    OpenHelp();
    event->accept();
    return;
  }
  // Every other key goes to the dialog's default handling.
  QDialog::keyPressEvent(event);
}
