/*
 * Runs the camera view: a top-level window that shows the live camera picture in a host window,
 * with marks painted on a transparent overlay above it and a settings panel for brightness,
 * contrast and mark sizes. The host, the overlay and the canvas they share are created at first
 * show, in FormShow. FormShow also loads the saved settings and geometry and looks for cameras. It
 * then either starts the picture or sets NoCameraFound. While a camera is in use, Timer1 repaints
 * the marks every 100 ms; with no camera, its first tick switches the camera option off.
 */
#include "ui/aux/CameraForm2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "platform/VirtualKeys.h"
#include "settings/ParamFileSave.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/aux/CameraAuswahl.h"
#include "ui/aux/CameraOverlay.h"
#include "ui/aux/FormCamera.h"
#include "ui/main/Quorvex.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/touch/FNewQuorvex.h"

// The one view the rest of the program reaches; the destructor clears it only while it still
// points at this object, so a newer view stays registered.
TFCameraForm2* FCameraForm2 = nullptr;
// Written as 1 by FormShow when EnumerateCameras returns 0; OpenCameraView reads it right after
// show().
uint8_t NoCameraFound = 0;

namespace {
// The colour key of the view: where the view shows it, the video behind shows through.
const QColor kMoneyGreen(192, 220, 192);
// Gap in pixels around the host window and above and right of the settings panel; a 640x480 view
// gives a 632x472 host at (4, 4).
constexpr int kInset = 4;
// At the starting width of 640 the panel's left edge is 640 - 312 - 4 = 324.
constexpr int kPanelWidth = 312, kPanelHeight = 201;

// True for virtual keys from VK_PRIOR through VK_DOWN; the keypad flag is always passed as false
// here, unlike PassKeyToForm.
bool IsNavigationKey(int qtKey) {
  const int vk = VirtualKeyFromQtKey(qtKey, false);
  return vk >= VK_PRIOR && vk <= VK_DOWN;
}

// The range is set before the value, so Qt clamps pos into 0..max; its signals are connected only
// later, so the starting value runs no handler.
QSlider* MarkSlider(QWidget* parent, const char* name, int max, int pos) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setObjectName(name);
  s->setTickPosition(QSlider::NoTicks);
  s->setRange(0, max);
  s->setValue(pos);
  return s;
}

// Clears the box with its signals blocked, so its toggled handlers do not run; a null box is
// ignored.
void Uncheck(QCheckBox* box) {
  if (!box) return;
  const QSignalBlocker quiet(box);
  box->setChecked(false);
}

void HidePanel(QWidget* panel) {
  if (panel) panel->hide();
}

// Frees the global motion message box if one is open and nulls the pointer, so repeated calls do
// nothing.
void EndMotionBox() {
  if (!FahrMeldung) return;
  delete FahrMeldung;
  FahrMeldung = nullptr;
}
}  // namespace

// Builds a black 640x480 window that stays on top, with the Settings button and the hidden
// settings panel; both timers start out stopped.
TFCameraForm2::TFCameraForm2(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("FCameraForm2");
  setProperty("Tag", 40405);
  // Closing does not delete the view; CloseCameraView frees it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  setAutoFillBackground(true);
  resize(640, 480);

  bVideoSettings = new QPushButton(tr("Settings"), this);
  bVideoSettings->setObjectName("bVideoSettings");
  bVideoSettings->setProperty("Tag", 60142);
  bVideoSettings->setGeometry(4, 4, 80, 25);
  connect(bVideoSettings, &QPushButton::pressed, this, &TFCameraForm2::bVideoSettingsMouseDown);
  CreateSettingsPanel();

  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &TFCameraForm2::Timer1Timer);
  FrameTimer = new QTimer(this);
  FrameTimer->setInterval(30);
  connect(FrameTimer, &QTimer::timeout, this, &TFCameraForm2::ShowNextFrame);
  LoadTexte(this);
  // Only children that exist now get the filter; the host is created later, so FormShow installs
  // the filter on it separately.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// Lays out the panel at fixed pixel positions. It holds two 0..400 sliders and, for each mark, a
// check box beside a 0..100 size slider that starts at 10. Signals are connected only after all
// values are set, so building the panel redraws nothing.
void TFCameraForm2::CreateSettingsPanel() {
  pVideoSettings = new QWidget(this);
  pVideoSettings->setObjectName("pVideoSettings");
  QPalette pal = pVideoSettings->palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  pVideoSettings->setPalette(pal);
  pVideoSettings->setAutoFillBackground(true);
  // Assumes the constructor's width of 640; FormResize keeps the panel at the top-right after any
  // size change.
  pVideoSettings->setGeometry(640 - kPanelWidth - kInset, kInset, kPanelWidth, kPanelHeight);
  pVideoSettings->hide();
  auto label = [this](const char* name, int tag, const char* text, int y) {
    auto* l = new QLabel(text, pVideoSettings);
    l->setObjectName(name);
    l->setProperty("Tag", tag);
    l->setGeometry(8, y, 296, 16);
    return l;
  };
  auto check = [this](const char* name, int tag, const char* text, int y) {
    auto* c = new QCheckBox(text, pVideoSettings);
    c->setObjectName(name);
    c->setProperty("Tag", tag);
    c->setGeometry(8, y, 140, 24);
    return c;
  };
  Label1 = label("Label1", 40412, "Brightness", 4);
  TrackBar1 = MarkSlider(pVideoSettings, "TrackBar1", 400, 0);
  TrackBar1->setGeometry(8, 20, 296, 24);
  Label2 = label("Label2", 40408, "Contrast", 48);
  TrackBar2 = MarkSlider(pVideoSettings, "TrackBar2", 400, 0);
  TrackBar2->setGeometry(8, 64, 296, 24);
  cbUseRectangle = check("cbUseRectangle", 40409, "Use Rectangle", 96);
  tbUseRectangle = MarkSlider(pVideoSettings, "tbUseRectangle", 100, 10);
  tbUseRectangle->setGeometry(150, 96, 154, 24);
  cbUseCircle = check("cbUseCircle", 40410, "Use Circle", 128);
  tbUseCircle = MarkSlider(pVideoSettings, "tbUseCircle", 100, 10);
  tbUseCircle->setGeometry(150, 128, 154, 24);
  bOK = new QPushButton("OK", pVideoSettings);
  bOK->setObjectName("bOK");
  bOK->setGeometry(116, 168, 80, 25);
  connect(TrackBar1, &QSlider::valueChanged, this, &TFCameraForm2::TrackBar1Change);
  connect(TrackBar2, &QSlider::valueChanged, this, &TFCameraForm2::TrackBar2Change);
  connect(tbUseRectangle, &QSlider::valueChanged, this, &TFCameraForm2::tbUseRectangleChange);
  connect(tbUseCircle, &QSlider::valueChanged, this, &TFCameraForm2::tbUseCircleChange);
  connect(cbUseRectangle, &QCheckBox::toggled, this, &TFCameraForm2::cbUseRectangleClick);
  connect(cbUseCircle, &QCheckBox::toggled, this, &TFCameraForm2::cbUseCircleClick);
  connect(bOK, &QPushButton::clicked, this, &TFCameraForm2::bOKClick);
}

// A capture graph is released only when a camera was taken, that is, in state 1 or 2.
TFCameraForm2::~TFCameraForm2() {
  if (CameraState > 0) ReleaseCaptureGraph();
  if (FCameraForm2 == this) FCameraForm2 = nullptr;
}

void TFCameraForm2::PlaceHostInset() {
  if (FormCamera) FormCamera->setGeometry(kInset, kInset, width() - 2 * kInset, height() - 2 * kInset);
}

// Shown makes FormShow run once, so hiding and showing again creates no second host, overlay or
// camera search.
void TFCameraForm2::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (Shown) return;
  Shown = true;
  FormShow();
}

void TFCameraForm2::FormShow() {
  FormCamera = new TFormCamera(this);
  // The canvas takes the window's size at this moment; EraseOverlay replaces it when the size
  // later differs.
  OverlayCanvas = std::make_unique<QImage>(size(), QImage::Format_ARGB32_Premultiplied);
  OverlayCanvas->fill(Qt::transparent);
  Overlay = new TCameraOverlay(this);
  Overlay->setGeometry(rect());
  Overlay->show();
  // The overlay is lowered first and the host after it, so the order from back to front is host,
  // overlay, then the buttons and panel.
  Overlay->lower();
  FormCamera->lower();
  FormCamera->installEventFilter(this);

  // A stored value that differs from a slider's current one runs its change handler here, before
  // any camera is bound; setting a box checked runs ToggleMark.
  TrackBar1->setValue(ParamTable[P::CBRIGHTNESS].value);
  TrackBar2->setValue(ParamTable[P::CCONTRAST].value);
  tbUseRectangle->setValue(ParamTable[P::CRECTPOS].value);
  tbUseCircle->setValue(ParamTable[P::CCIRCPOS].value);
  RectangleShown = ParamTable[P::CQUADRATON].value != 0;
  cbUseRectangle->setChecked(RectangleShown);
  CircleShown = ParamTable[P::CCIRCLEON].value != 0;
  cbUseCircle->setChecked(CircleShown);

  int32_t left = x(), top = y(), h = height(), w = width();
  RegReadValue(RegValueId::CameraLeft, &left, nullptr, static_cast<std::string*>(nullptr));
  RegReadValue(RegValueId::CameraTop, &top, nullptr, static_cast<std::string*>(nullptr));
  RegReadValue(RegValueId::CameraHeight, &h, nullptr, static_cast<std::string*>(nullptr));
  RegReadValue(RegValueId::CameraWidth, &w, nullptr, static_cast<std::string*>(nullptr));
  move(left, top);
  // A saved size is used only when it leaves room for the inset on both sides; a width of 8 or
  // less is ignored.
  if (w > 2 * kInset && h > 2 * kInset) resize(w, h);

  const bool manualShown = ManuellPanel && ManuellPanel->isVisible();
  TFNewQuorvex* touch = FNewQuorvex;
  // In the touch UI with the manual panel hidden, the view covers the touch window's graphics
  // area. For example, with svManuell 200 wide, pOpenManuell 40 and pButtonsRight at x 900, the
  // view starts at x 240 and is 660 wide, as tall as pGrafik.
  if (TouchUiActive && !manualShown && touch && touch->svManuell && touch->pOpenManuell && touch->pButtonsRight &&
      touch->pGrafik) {
    // Placing keeps moveEvent from placing the host while setGeometry moves the window; the host
    // is placed once afterwards.
    Placing = 1;
    const int l = touch->svManuell->width() + touch->pOpenManuell->width();
    const QPoint at = touch->mapToGlobal(QPoint(l, touch->svManuell->y()));
    setGeometry(at.x(), at.y(), touch->pButtonsRight->x() - l, touch->pGrafik->height());
    PlaceHostInset();
    Placing = 0;
  } else {
    PlaceHostInset();
  }

  CameraName.clear();
  std::string remembered;
  // CameraName becomes the last camera stored in the registry, or stays empty when none was read.
  if (RegReadValue(RegValueId::LastCamera, nullptr, nullptr, &remembered)) CameraName = remembered;

  // The list dialog exists during EnumerateCameras and is deleted on each of the three branches
  // below.
  FCameraAuswahl = new TFCameraAuswahl(this);
  // When the main window's left panel is hidden, the list appears where the manual panel is.
  if (ManuellPanel && Quorvex && Quorvex->pLeft && !Quorvex->pLeft->isVisible())
    FCameraAuswahl->move(ManuellPanel->pos());
  CameraState = EnumerateCameras();

  // State 1: the motion box is ended, then the list opens modally with its first row selected, and
  // ChosenName becomes the camera.
  if (CameraState == 1) {
    EndMotionBox();
    FCameraAuswahl->ListBox1->setCurrentRow(0);
    ShowModalForm(FCameraAuswahl);
    delete FCameraAuswahl;
    FCameraAuswahl = nullptr;
    CameraName = ChosenName;
    StartPicture();
  } else if (CameraState == 2) {
    delete FCameraAuswahl;
    FCameraAuswahl = nullptr;
    CameraName = FoundName;
    StartPicture();
  } else {
    delete FCameraAuswahl;
    FCameraAuswahl = nullptr;
    // State 0: no camera.
    NoCameraFound = 1;
    // Unchecked without running the option's handler: it would free this view while it is
    // being shown; the opener and the first timer tick close it.
    if (TouchUiActive && FNewQuorvex)
      Uncheck(FNewQuorvex->cbUseMessgeraet);
    else if (Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisible())
      Uncheck(Quorvex->cbUseMessgeraet);
    HidePanel(Quorvex ? Quorvex->pSucheKamera : nullptr);
    HidePanel(FNewQuorvex ? FNewQuorvex->pSucheKamera : nullptr);
    HidePanel(ManuellPanel ? ManuellPanel->pSucheKamera : nullptr);
    EndMotionBox();
    // Asks question 20 over the view, then starts Timer1, whose first tick sees CameraState 0 and
    // switches the option off.
    AskOwnQuestion(this, 20);
    Timer1->start();
  }
}

void TFCameraForm2::StartPicture() {
  // The name is written before the graph is built; FormShow reads it back at the next opening.
  RegWriteValue(RegValueId::LastCamera, 0, 0, CameraName.c_str());
  BuildCaptureGraph();
  QWidget* const panels[] = {Quorvex ? Quorvex->pSucheKamera : nullptr,
                            FNewQuorvex ? FNewQuorvex->pSucheKamera : nullptr,
                            ManuellPanel ? ManuellPanel->pSucheKamera : nullptr};
  for (QWidget* p : panels)
    if (p && p->isVisible()) {
      p->hide();
      break;
    }
  EndMotionBox();
  if (FormCamera) FormCamera->show();
  raise();
  // Appends " - " and the camera name to the window title.
  setWindowTitle(windowTitle() + " - " + QString::fromStdString(CameraName));
  Timer1->start();
}

// With a camera, each tick raises the settings panel and paints the shown marks and the crosshair
// onto the canvas without erasing it.
void TFCameraForm2::Timer1Timer() {
  if (CameraState != 0) {
    pVideoSettings->raise();
    if (RectangleShown) DrawRectangleMark();
    if (CircleShown) DrawCircleMark();
    DrawCrosshair();
    return;
  }
  // Stopped before the option is switched off, because that handler may close and free this view.
  Timer1->stop();
  OptionOffInFirstWindow();
}

// Acts in the first place that shows the option: the visible manual panel, the touch window, or
// the main window with its left panel visible. In each, the box is cleared silently and the option
// handler is then called directly. In the touch case, that handler is the manual panel's.
void TFCameraForm2::OptionOffInFirstWindow() {
  if (ManuellPanel && ManuellPanel->isVisible()) {
    ManuellPanel->DeviceClickBusy = 0;
    Uncheck(ManuellPanel->cbUseMessgeraet);
    ManuellPanel->cbUseMessgeraetClick();
  } else if (TouchUiActive) {
    if (FNewQuorvex) Uncheck(FNewQuorvex->cbUseMessgeraet);
    if (ManuellPanel) ManuellPanel->cbUseMessgeraetClick();
  } else if (Quorvex && Quorvex->pLeft && Quorvex->pLeft->isVisible()) {
    Uncheck(Quorvex->cbUseMessgeraet);
    Quorvex->cbUseMessgeraetClick();
  }
}

void TFCameraForm2::bVideoSettingsMouseDown() {
  pVideoSettings->show();
  pVideoSettings->raise();
}

// Hides the panel and copies all six settings into ParamTable. They are saved through the main
// window's save action, or through SaveParamFiles when there is no main window. The marks are then
// redrawn.
void TFCameraForm2::bOKClick() {
  pVideoSettings->hide();
  ParamTable[P::CBRIGHTNESS].value = TrackBar1->value();
  ParamTable[P::CCONTRAST].value = TrackBar2->value();
  ParamTable[P::CRECTPOS].value = tbUseRectangle->value();
  ParamTable[P::CCIRCPOS].value = tbUseCircle->value();
  ParamTable[P::CQUADRATON].value = cbUseRectangle->isChecked() ? 1 : 0;
  ParamTable[P::CCIRCLEON].value = cbUseCircle->isChecked() ? 1 : 0;
  if (Quorvex)
    Quorvex->ParamSichernClick();
  else
    SaveParamFiles("");
  if (cbUseRectangle->isChecked()) {
    EraseOverlay();
    DrawRectangleMark();
    RectangleShown = 1;
  } else {
    RectangleShown = 0;
    EraseOverlay();
  }
  // The circle is handled after the rectangle branch, so that branch's erase cannot remove it.
  if (cbUseCircle->isChecked()) {
    DrawCircleMark();
    CircleShown = 1;
  }
}

void TFCameraForm2::TrackBar1Change() { ApplyAmplifierSettings(); }
void TFCameraForm2::TrackBar2Change() { ApplyAmplifierSettings(); }

// With the rectangle ticked, the canvas is cleared and the rectangle drawn at the new size; the
// circle, when ticked, is drawn again on top either way.
void TFCameraForm2::tbUseRectangleChange() {
  if (cbUseRectangle->isChecked()) {
    EraseOverlay();
    DrawRectangleMark();
  }
  if (cbUseCircle->isChecked()) DrawCircleMark();
}

void TFCameraForm2::tbUseCircleChange() {
  if (cbUseCircle->isChecked()) {
    EraseOverlay();
    DrawCircleMark();
  }
  if (cbUseRectangle->isChecked()) DrawRectangleMark();
}

// The rectangle takes the first role and the circle the other; cbUseCircleClick swaps them.
void TFCameraForm2::cbUseRectangleClick() {
  ToggleMark(cbUseRectangle, &TFCameraForm2::DrawRectangleMark, RectangleShown, cbUseCircle,
             &TFCameraForm2::DrawCircleMark, CircleShown);
}

void TFCameraForm2::cbUseCircleClick() {
  ToggleMark(cbUseCircle, &TFCameraForm2::DrawCircleMark, CircleShown, cbUseRectangle,
             &TFCameraForm2::DrawRectangleMark, RectangleShown);
}

// One mark's box changed: the overlay is drawn again with that mark on or off, and the other
// mark is drawn again when its box is ticked.
void TFCameraForm2::ToggleMark(QCheckBox* box, MarkDraw draw, uint8_t& shown, QCheckBox* otherBox, MarkDraw otherDraw,
                               uint8_t& otherShown) {
  // Clearing first removes a mark whose box was just unticked.
  EraseOverlay();
  shown = box->isChecked() ? 1 : 0;
  if (shown) (this->*draw)();
  // The erase above also removed the other mark, so it is drawn again when its box is ticked.
  if (otherBox->isChecked()) {
    (this->*otherDraw)();
    otherShown = 1;
  }
}

void TFCameraForm2::EraseOverlay() {
  if (!OverlayCanvas) return;
  // After a resize, a fresh image of the view's new size replaces the canvas, so the marks centre
  // on the current size.
  if (OverlayCanvas->size() != size()) *OverlayCanvas = QImage(size(), QImage::Format_ARGB32_Premultiplied);
  OverlayCanvas->fill(Qt::transparent);
  if (Overlay) Overlay->update();
}

void TFCameraForm2::DrawRectangleMark() {
  if (!OverlayCanvas) return;
  // The centre uses integer halves; on 640x480 with size 10 the rectangle's corners are (310, 230)
  // and (330, 250).
  const int cx = width() / 2, cy = height() / 2, r = tbUseRectangle->value();
  QPainter p(OverlayCanvas.get());
  p.setPen(QColor(0, 255, 0));
  p.setBrush(Qt::NoBrush);
  // A one-pixel frame from (cx - r, cy - r) to (cx + r, cy + r), both corners inside.
  p.drawRect(cx - r, cy - r, 2 * r, 2 * r);
  if (Overlay) Overlay->update();
}

void TFCameraForm2::DrawCircleMark() {
  if (!OverlayCanvas) return;
  const int cx = width() / 2, cy = height() / 2, r = tbUseCircle->value();
  QPainter p(OverlayCanvas.get());
  p.setPen(QColor(255, 255, 0));
  p.setBrush(Qt::NoBrush);
  // r is the radius: a size of 10 draws a circle 20 pixels across around the centre.
  p.drawEllipse(cx - r, cy - r, 2 * r, 2 * r);
  if (Overlay) Overlay->update();
}

void TFCameraForm2::DrawCrosshair() {
  if (!OverlayCanvas) return;
  const int cw = width(), ch = height(), cx = cw / 2, cy = ch / 2;
  QPainter p(OverlayCanvas.get());
  p.setPen(QColor(255, 0, 0));
  // On 640x480 the vertical line is at x 320 and the horizontal line at y 240, each running from
  // coordinate 1 to the full width or height.
  p.drawLine(cx, 1, cx, ch);
  p.drawLine(1, cy, cw, cy);
  if (Overlay) Overlay->update();
}

void TFCameraForm2::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FormResize();
}

// Before FormShow creates the host, only the panel and the overlay move. After that, the host is
// placed and the video resized. The canvas is then replaced with a blank one, and the marks return
// on the next timer tick.
void TFCameraForm2::FormResize() {
  pVideoSettings->move(width() - kPanelWidth - kInset, kInset);
  if (Overlay) Overlay->setGeometry(rect());
  if (!FormCamera) return;
  PlaceHostInset();
  ResizeVideo();
  if (OverlayCanvas) EraseOverlay();
}

void TFCameraForm2::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  // The host is a child of the view, so it moves with it; the inset is kept all the same.
  if (!Placing) PlaceHostInset();
}

void TFCameraForm2::closeEvent(QCloseEvent* e) {
  FormClose();
  QWidget::closeEvent(e);
}

// Stores the geometry that FormShow reads at the next opening.
void TFCameraForm2::FormClose() {
  RegWriteValue(RegValueId::CameraLeft, x(), 0, nullptr);
  RegWriteValue(RegValueId::CameraTop, y(), 0, nullptr);
  RegWriteValue(RegValueId::CameraHeight, height(), 0, nullptr);
  RegWriteValue(RegValueId::CameraWidth, width(), 0, nullptr);
  // VideoWindow is cleared when it points at the host, so it does not keep the freed host.
  if (VideoWindow == FormCamera) VideoWindow = nullptr;
  delete FormCamera;
  FormCamera = nullptr;
}

void TFCameraForm2::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  // Only the view's own surface: a release on one of its controls is the control's.
  QWidget* under = childAt(e->position().toPoint());
  // The overlay lets mouse input pass through, so a release over it counts as the view's surface;
  // it applies and hides the settings like OK.
  if (!under || under == Overlay) bOKClick();
}

void TFCameraForm2::keyPressEvent(QKeyEvent* e) {
  // Navigation keys are accepted and dropped.
  if (IsNavigationKey(e->key())) return e->accept();
  QWidget::keyPressEvent(e);
}

bool TFCameraForm2::eventFilter(QObject* watched, QEvent* e) {
  // Returning true stops the key press before the child or host receives it.
  if (e->type() == QEvent::KeyPress && IsNavigationKey(static_cast<QKeyEvent*>(e)->key())) return true;
  return QWidget::eventFilter(watched, e);
}
