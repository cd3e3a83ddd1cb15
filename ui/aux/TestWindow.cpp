/*
 * Shared base of the test dialogs: builds a bottom bar of stacked pictures per command (resting,
 * lit, greyed or red-framed) with hidden text-button twins. Clicks on the chosen pictures and on
 * the twins go to the derived class's BitBtnClick. The bar builders must run before WireButtonBar
 * and ScaleAndShowPictures, which use the pictures they create. Hover handlers swap a resting
 * picture with its lit twin unless the touch window's swap lock is set, and SwitchImages holds
 * that lock while it changes sets. Keys go through FormKeyDown: Esc to EscapeKey, F1 to help and
 * Enter to the red stop picture. PreviewKeys extends this to keys pressed in child controls.
 */
#include "ui/aux/TestWindow.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "app/FormScaling.h"
#include "app/HelpDocument.h"
#include "app/ProgramGlobals.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "platform/VirtualKeys.h"
#include "app/LanguageTexts.h"
#include "ui/main/ButtonPictures.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/DialogControls.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchDialogPlace.h"

namespace {

// A language text by section and id.
QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

// The bar is 76 pixels high. Its pictures are 56 pixels square at y 10, 14 pixels apart.
constexpr int kBarHeight = 76, kPicture = 56, kPictureTop = 10, kPictureGap = 14;

// A red-framed picture: the state "requested" or "available to stop".
QPixmap RedFramed(const QString& command, QSize size) {
  // Draws a 4-pixel red rounded frame, inset 2 pixels, on the highlighted picture. The corner
  // radius is width / 7, so 8 for a 56-pixel picture.
  QPixmap picture = CommandPicture(command, PictureLook::Highlight, size);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(210, 20, 20), 4));
  p.setBrush(Qt::NoBrush);
  const double radius = size.width() / 7.0;
  p.drawRoundedRect(QRectF(2, 2, size.width() - 4.0, size.height() - 4.0), radius, radius);
  return picture;
}

// A negative look selects the red frame; any other look is cast to PictureLook. The painter keeps
// its own copy of the command name, so the picture can be repainted at any size after scaling.
TImage* BarPicture(QWidget* bar, const char* name, const char* command, int x, int look) {
  auto* image = Make<TImage>(bar, name, x, kPictureTop, kPicture, kPicture);
  image->setProperty("VclClass", QStringLiteral("TImage"));
  const QString base = QString::fromLatin1(command);
  if (look < 0)
    image->SetPicturePainter([base](QSize size) { return RedFramed(base, size); });
  else
    image->SetPicturePainter(
        [base, look](QSize size) { return CommandPicture(base, static_cast<PictureLook>(look), size); });
  image->hide();
  return image;
}

// The look numbers BarPicture takes; kRed, -1, selects the red-framed painter.
constexpr int kResting = static_cast<int>(PictureLook::Resting);
constexpr int kLit = static_cast<int>(PictureLook::Highlight);
constexpr int kGrey = static_cast<int>(PictureLook::Disabled);
constexpr int kRed = -1;

}  // namespace

// helpTag is both the Tag property and the name of the help PDF.
TTestWindow::TTestWindow(QWidget* owner, const char* name, int helpTag) : QDialog(owner), helpTag_(helpTag) {
  setObjectName(name);
  setProperty("Tag", helpTag);
}

namespace {
// The bar spans the window's width at the time of the call. Strong focus lets the bar itself hold
// the keyboard focus.
QWidget* BarPanel(QWidget* window, int top) {
  auto* bar = Make<QWidget>(window, "pLaserMenue", 0, top, window->width(), kBarHeight);
  bar->setProperty("VclClass", QStringLiteral("TPanel"));
  bar->setFocusPolicy(Qt::StrongFocus);
  bar->setAutoFillBackground(true);
  return bar;
}
}  // namespace

// A single centred slot: x = (width - 56) / 2.
void TTestWindow::BuildEndBar(int top) {
  pLaserMenue = BarPanel(this, top);
  const int x = (width() - kPicture) / 2;
  ImageEnde = BarPicture(pLaserMenue, "ImageEnde", "ImageEnde", x, kResting);
  ImageEndeEnabled = BarPicture(pLaserMenue, "ImageEndeEnabled", "ImageEnde", x, kLit);
}

// Four slots centred as a block of 4 * 56 + 3 * 14 = 266 pixels. A 400-pixel window gives x0 = 67
// and a step of 70. The slots hold start (resting, lit, greyed), pause (greyed, resting, red),
// stop (greyed, red) and end (resting, lit, greyed), all at the same place so that shown and
// hidden sets overlap.
void TTestWindow::BuildButtonBar(int top) {
  pLaserMenue = BarPanel(this, top);
  const int x0 = (width() - 4 * kPicture - 3 * kPictureGap) / 2;
  const int step = kPicture + kPictureGap;
  ImageStart = BarPicture(pLaserMenue, "ImageStart", "ImageStart", x0, kResting);
  ImageStartEnabled = BarPicture(pLaserMenue, "ImageStartEnabled", "ImageStart", x0, kLit);
  ImageStartDisabled = BarPicture(pLaserMenue, "ImageStartDisabled", "ImageStart", x0, kGrey);
  ImagePause = BarPicture(pLaserMenue, "ImagePause", "ImagePause", x0 + step, kGrey);
  ImagePauseEnabled = BarPicture(pLaserMenue, "ImagePauseEnabled", "ImagePause", x0 + step, kResting);
  ImagePauseRot = BarPicture(pLaserMenue, "ImagePauseRot", "ImagePause", x0 + step, kRed);
  ImageStop = BarPicture(pLaserMenue, "ImageStop", "ImageStop", x0 + 2 * step, kGrey);
  ImageStopRot = BarPicture(pLaserMenue, "ImageStopRot", "ImageStop", x0 + 2 * step, kRed);
  ImageEnde = BarPicture(pLaserMenue, "ImageEnde", "ImageEnde", x0 + 3 * step, kResting);
  ImageEndeEnabled = BarPicture(pLaserMenue, "ImageEndeEnabled", "ImageEnde", x0 + 3 * step, kLit);
  ImageEndeDisabled = BarPicture(pLaserMenue, "ImageEndeDisabled", "ImageEnde", x0 + 3 * step, kGrey);
  const struct {
    QPushButton** button;
    const char* name;
    const char* text;
    int tag;
  } twins[] = {{&FahrBtn, "FahrBtn", "Fahren", 30006},
               {&HaltBtn, "HaltBtn", "Pause", 30047},
               {&StopBtn, "StopBtn", "Stop", 30001},
               {&EndeBtn, "EndeBtn", "Ende", 30004}};
  // Each text twin sits 4 pixels left of its slot at y 24, 64 by 28. autoDefault is off so Enter
  // never presses one. The twins stay hidden.
  for (int i = 0; i < 4; ++i) {
    *twins[i].button = Button(pLaserMenue, twins[i].name, twins[i].text, x0 + i * step - 4, 24, 64, 28);
    (*twins[i].button)->setProperty("Tag", twins[i].tag);
    (*twins[i].button)->setAutoDefault(false);
    (*twins[i].button)->hide();
  }
}

TImage* TTestWindow::AddBarPicture(const char* name, const char* command, int x, int look) {
  return BarPicture(pLaserMenue, name, command, x, look);
}

// Only the listed pictures become clickable. The twins pass themselves as sender. Hover is wired
// in pairs: entering the resting picture and leaving its lit twin.
void TTestWindow::WireButtonBar(std::initializer_list<TImage*> clickable) {
  for (TImage* image : clickable) image->OnClick = [this](QObject* sender) { BitBtnClick(sender); };
  for (QPushButton* b : {FahrBtn, HaltBtn, StopBtn, EndeBtn})
    connect(b, &QPushButton::clicked, this, [this, b] { BitBtnClick(b); });
  ImageStart->OnMouseEnter = [this](QObject*) { ImageStartMouseEnter(); };
  ImageStartEnabled->OnMouseLeave = [this](QObject*) { ImageStartEnabledMouseLeave(); };
  ImageEnde->OnMouseEnter = [this](QObject*) { ImageEndeMouseEnter(); };
  ImageEndeEnabled->OnMouseLeave = [this](QObject*) { ImageEndeEnabledMouseLeave(); };
}

// Hints are set before the layout changes. In the touch window the dialog is placed in its menu
// area, otherwise it is scaled by the size rule. Afterwards start, stop, end and, optionally, the
// greyed pause show, and the twins are hidden.
void TTestWindow::ScaleAndShowPictures(bool withPause) {
  ImageStart->SetHint(Text(3, 23));
  ImageStartEnabled->SetHint(Text(3, 23));
  if (withPause) ImagePauseEnabled->SetHint(Text(3, 47));
  ImageStopRot->SetHint(Text(6, 191));
  ImageEnde->SetHint(Text(7, 34));
  ImageEndeEnabled->SetHint(Text(7, 34));
  if (TouchUiActive && FNewQuorvex)
    PlaceInTouchWindow();
  else
    ScaleFormBySizeRule(this);
  for (TImage* image : {ImageStart, ImageStop, ImageEnde}) image->show();
  if (withPause) ImagePause->show();
  for (QPushButton* b : {FahrBtn, HaltBtn, StopBtn, EndeBtn}) b->hide();
}

// The derived window's FormShow runs before the base class handles the show.
void TTestWindow::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

// Closing by icon or dialog rejection does not close here: it becomes a click on the end picture,
// and BitBtnClick decides.
void TTestWindow::reject() { BitBtnClick(ImageEnde); }

namespace {
// The lock counts only in the touch interface with a touch window present.
bool SwapLocked() { return TouchUiActive && FNewQuorvex && FNewQuorvex->ImageSwapLock; }
}  // namespace

void TTestWindow::ImageStartMouseEnter() {
  if (SwapLocked()) return;
  ImageStart->hide();
  ImageStartEnabled->show();
  ImageStartEnabled->raise();
}

// While the greyed start is visible, leaving does nothing, so the resting start never comes up
// over it.
void TTestWindow::ImageStartEnabledMouseLeave() {
  if (SwapLocked() || !ImageStartDisabled->isHidden()) return;
  ImageStartEnabled->hide();
  ImageStart->show();
  ImageStart->raise();
}

// The end pair has no lock check and swaps whenever hovered.
void TTestWindow::ImageEndeMouseEnter() {
  ImageEnde->hide();
  ImageEndeEnabled->show();
  ImageEndeEnabled->raise();
}

void TTestWindow::ImageEndeEnabledMouseLeave() {
  ImageEndeEnabled->hide();
  ImageEnde->show();
  ImageEnde->raise();
}

// The lock is set only in the touch interface and is cleared to 0 afterwards. Shown pictures are
// raised above the others stacked at their place before the other set is hidden.
void TTestWindow::SwitchImages(std::initializer_list<TImage*> shown, std::initializer_list<TImage*> hidden) {
  const bool lock = TouchUiActive && FNewQuorvex;
  if (lock) FNewQuorvex->ImageSwapLock = 1;
  for (TImage* image : shown) {
    image->show();
    image->raise();
  }
  for (TImage* image : hidden) image->hide();
  if (lock) FNewQuorvex->ImageSwapLock = 0;
}

// Every alternative look is hidden first, then the resting set is shown, with pause in its greyed
// look when asked for.
void TTestWindow::ShowIdleLook(bool withPause) {
  SwitchImages({}, {ImageStartEnabled, ImagePauseRot, ImageEndeDisabled, ImageStartDisabled, ImagePauseEnabled,
                    ImageStopRot});
  if (withPause)
    SwitchImages({ImageStart, ImagePause, ImageStop, ImageEnde}, {});
  else
    SwitchImages({ImageStart, ImageStop, ImageEnde}, {});
}

// Becomes frameless; the area placement gets the bar's bottom as the height to keep.
void TTestWindow::PlaceInTouchWindow() {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  PlaceDialogInMenuArea(this, pLaserMenue->y() + pLaserMenue->height());
}

// Does nothing outside the touch interface or without a touch window.
void TTestWindow::GiveGraphicBack() {
  if (!TouchUiActive || !FNewQuorvex) return;
  FNewQuorvex->PlaceGraphicPanel(FNewQuorvex->MenuWindowPlace());
  FNewQuorvex->RefreshMainView();
}

// Records the current tick and sets the main window's dialog guard.
void TTestWindow::SetClickGuard() {
  GuardTick = Tick;
  if (Quorvex) Quorvex->DialogGuard = 1;
}

// The PDF is named after the help tag, for a tag of 50030 PdfDir + "50030.pdf". The manual path
// stays empty when there is no main window.
void TTestWindow::OpenHelp() {
  const std::string manual = Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string();
  OpenHelpOrAsk(PdfDir + std::to_string(helpTag_) + ".pdf", manual, this);
}

// Codes are virtual keys: 27 Esc, 112 F1, 13 Enter. Esc leaves the key as it is, so EscapeKey
// alone decides. F1 and Enter are consumed by setting the key to 0.
void TTestWindow::FormKeyDown(uint16_t& key) {
  switch (key) {
    case 27: EscapeKey(); break;
    case 112:
      OpenHelp();
      key = 0;
      break;
    case 13:
      BitBtnClick(ImageStopRot);
      key = 0;
      break;
    default: break;
  }
}

// The key is first translated to a virtual key, with the keypad modifier kept.
void TTestWindow::keyPressEvent(QKeyEvent* event) {
  uint16_t key = static_cast<uint16_t>(VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier));
  const uint16_t pressed = key;
  FormKeyDown(key);
  // Esc and Enter never reach the dialog's own close and default-button rules.
  if (key == 0 || pressed == 27 || pressed == 13) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Only children that exist at the time of the call get the filter; controls added later do not.
void TTestWindow::PreviewKeys() {
  previewKeys_ = true;
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Returns true, swallowing the key, when FormKeyDown consumed it or it was Esc. Every other key
// still reaches the focused control.
bool TTestWindow::eventFilter(QObject* watched, QEvent* event) {
  if (!previewKeys_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* keyEvent = static_cast<QKeyEvent*>(event);
  uint16_t key =
      static_cast<uint16_t>(VirtualKeyFromQtKey(keyEvent->key(), keyEvent->modifiers() & Qt::KeypadModifier));
  const uint16_t pressed = key;
  FormKeyDown(key);
  return key == 0 || pressed == 27;
}

// Worked example: "__12,5" loses its padding and becomes "12.5", so 12.5. Text that does not
// parse, or parses to infinity or NaN, gives 0.
double FieldNumber(const TVarEdit* field) {
  // The field pads its digits with '_' before the point.
  QString text = field->text();
  text.remove(QLatin1Char('_'));
  text.remove(QLatin1Char(' '));
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}
