// The toolbars' hover: a picture lights when the mouse is over it, and a graphic-toolbar
// picture whose mode is on stays lit.
#include <QEvent>

#include "app/LanguageTexts.h"
#include "components/Image.h"
#include "operations/CommandSequencer.h"
#include "ui/main/Quorvex.h"

namespace {
// Shows and raises the picture; a null picture is ignored.
void Front(TImage* image) {
  if (!image) return;
  image->show();
  image->raise();
}
void Hide(TImage* image) {
  if (image) image->hide();
}

// Forwards a panel's mouse entry and click to the window.
class PanelEvents : public QObject {
 public:
  PanelEvents(QObject* parent, std::function<void()> enter, std::function<void()> click)
      : QObject(parent), enter_(std::move(enter)), click_(std::move(click)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Enter && enter_) enter_();
    if (e->type() == QEvent::MouseButtonRelease && click_) click_();
    // Returning false lets the panel still receive every event it forwards.
    return false;
  }

 private:
  std::function<void()> enter_, click_;
};
}  // namespace

void TQuorvex::ResetMainToolbarHover() {
  // Hiding every highlight leaves at most the one entered next lit, even when a leave event was
  // missed.
  for (TImage* highlight : {StartBtnEnabled, ExitBtnEnabled, RefBtnEnabled, sbParkPositionEnabled, SpannzangebtnEnabled,
                            werkwaehlenbtnEnabled, ParameterBtnEnabled, ManuellBtnEnabled, EditBtnEnabled, ProfilBtnEnabled,
                            bZuletztGeoeffnetEnabled, FileOpenBtnEnabled, sbNullFahrenEnabled, joystickbtnEnabled})
    Hide(highlight);
}

void TQuorvex::MainToolbarMouseEnter(TImage* resting) {
  ResetMainToolbarHover();
  // The highlight is found by name, so "RefBtn" pairs with "RefBtnEnabled". A resting picture
  // without a partner just does nothing.
  TImage* highlight = findChild<TImage*>(resting->objectName() + "Enabled");
  if (!highlight) return;
  // The Spannzangebtn hint is reset to its text on every entry.
  if (highlight == SpannzangebtnEnabled) highlight->SetHint(QString::fromStdString(GetText(6, 205)));
  Front(highlight);
}

void TQuorvex::MainToolbarMouseLeave(TImage* highlight) {
  // The Start highlight stays lit while a job runs.
  if (highlight == StartBtnEnabled && JobRunning) return;
  QString name = highlight->objectName();
  name.chop(static_cast<int>(qstrlen("Enabled")));
  // Stripping "Enabled" finds the resting picture, which is raised above the highlight.
  Front(findChild<TImage*>(name));
}

// The graphic toolbar reverses the naming: the highlight carries the plain name and the resting
// picture adds "Normal". Each highlight whose mode is on stays shown; the others are hidden.
void TQuorvex::ResetGraphicToolbarHover() {
  for (TImage* zero : {bMainNullenX, bMainNullenY, bMainNullenZ}) Front(zero);
  // The fourth-axis zero picture comes forward only with the fourth axis.
  if (FourthAxisOn) Front(bMainNullen4);
  Hide(vollbtn);
  if (!ZoomMode) Hide(zoombtn);
  if (!PanMode) Hide(cbMove);
  if (!OrbitMode) Hide(sbOrbit);
  if (!SideView && !ObliqueView && !FrontView) Hide(sbDrehenOben);
  Hide(sbBackColor);
  if (!GridOn) Hide(sbGitter);
  if (AxisMode == 0) Hide(sbZAxis);
  if (ViewMode == 0) Hide(ansichtbtn);
  Hide(drehbtn);
  if (!SetPositionMode) Hide(posbtn);
  if (!MoveToPointMode) Hide(movebtn);
  if (!MeasureMode) Hide(sbScale);
  for (TImage* view : {acenterbtn, a90btn, a100btn, aundobtn}) Hide(view);
  if (AngleScaleStep == 0) Hide(sbWinkelSkalierung);
}

void TQuorvex::GraphicToolbarMouseEnter(TImage* resting) {
  ResetGraphicToolbarHover();
  QString name = resting->objectName();
  // For example, "zoombtnNormal" becomes "zoombtn".
  name.chop(static_cast<int>(qstrlen("Normal")));
  Front(findChild<TImage*>(name));
}

void TQuorvex::GraphicToolbarMouseLeave(TImage* highlight) {
  // These conditions must match those in ResetGraphicToolbarHover, or a lit mode would flicker
  // off. vollbtn, sbBackColor, drehbtn and the four view pictures are never kept.
  const bool kept = (highlight == zoombtn && ZoomMode) || (highlight == cbMove && PanMode) ||
                    (highlight == sbOrbit && OrbitMode) ||
                    (highlight == sbDrehenOben && (SideView || ObliqueView || FrontView)) ||
                    (highlight == sbGitter && GridOn) || (highlight == sbZAxis && AxisMode > 0) ||
                    (highlight == ansichtbtn && ViewMode > 0) || (highlight == posbtn && SetPositionMode) ||
                    (highlight == movebtn && MoveToPointMode) || (highlight == sbScale && MeasureMode) ||
                    (highlight == sbWinkelSkalierung && AngleScaleStep != 0);
  if (kept) return;
  // When the mode is off, the resting picture is raised over the highlight.
  Front(findChild<TImage*>(highlight->objectName() + "Normal"));
}

void TQuorvex::Panel1MouseEnter() { ResetGraphicToolbarHover(); }

void TQuorvex::Panel2MouseEnter() {
  pZuletztGeoeffnet->hide();
  // Entering the left panel also closes the recent-files popup before the toolbar reset.
  ResetGraphicToolbarHover();
  // The left panel's own hover reset of its move-to-zero pictures.
  for (TImage* move : {bFahrenX, bFahrenY, bFahrenZ, bFahren4, bFahrenXY, bFahrenP}) Front(move);
  // bFahren4 is brought forward with the others, then hidden again without a fourth axis.
  if (!FourthAxisOn) Hide(bFahren4);
}

void TQuorvex::Panel3MouseEnter() { pZuletztGeoeffnet->hide(); }
void TQuorvex::Panel3Click() { pZuletztGeoeffnet->hide(); }

void TQuorvex::BindToolbarHover() {
  // Each resting picture's entry and its highlight's leave are wired, so the pair swaps as the
  // mouse crosses it.
  for (TImage* resting : {FileOpenBtn, bZuletztGeoeffnet, ProfilBtn, EditBtn, StartBtn, ManuellBtn, sbNullFahren,
                          sbParkPosition, ParameterBtn, werkwaehlenbtn, Spannzangebtn, joystickbtn, RefBtn, ExitBtn}) {
    resting->OnMouseEnter = [this, resting](QObject*) { MainToolbarMouseEnter(resting); };
    TImage* highlight = findChild<TImage*>(resting->objectName() + "Enabled");
    highlight->OnMouseLeave = [this, highlight](QObject*) { MainToolbarMouseLeave(highlight); };
  }
  for (TImage* highlight : {vollbtn, zoombtn, cbMove, sbOrbit, sbDrehenOben, sbBackColor, sbGitter, sbZAxis, ansichtbtn,
                            posbtn, drehbtn, movebtn, sbScale, acenterbtn, a90btn, a100btn, aundobtn, sbWinkelSkalierung}) {
    TImage* resting = findChild<TImage*>(highlight->objectName() + "Normal");
    resting->OnMouseEnter = [this, resting](QObject*) { GraphicToolbarMouseEnter(resting); };
    highlight->OnMouseLeave = [this, highlight](QObject*) { GraphicToolbarMouseLeave(highlight); };
  }
  // The filters are children of the window, so they live exactly as long as it does.
  Panel1->installEventFilter(new PanelEvents(this, [this] { Panel1MouseEnter(); }, nullptr));
  Panel2->installEventFilter(new PanelEvents(this, [this] { Panel2MouseEnter(); }, nullptr));
  Panel3->installEventFilter(new PanelEvents(this, [this] { Panel3MouseEnter(); }, [this] { Panel3Click(); }));
  // Its entries take their own clicks; only the free area reaches the panel.
  pZuletztGeoeffnet->installEventFilter(
      new PanelEvents(this, [this] { pZuletztGeoeffnetMouseEnter(); }, [this] { pZuletztGeoeffnetClick(); }));
}
