// Wires the left panel's controls to their handlers once the window's controls exist.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "components/HemisphereButton.h"
#include "components/Image.h"
#include "components/Softstick.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "manual/LeftManuell.h"
#include "operations/ConnectionFacts.h"
#include "ui/main/Quorvex.h"

namespace {

// The events that Qt delivers to the controls rather than to handlers: the jog buttons' press,
// release, leave, space key and focus loss, the step box's keys and
// double click, the graphic toolbar's appearing, and the window losing the mouse.
class LeftPanelEvents : public QObject {
 public:
  // Connects the left panel's controls to TQuorvex handlers. A single LeftPanelEvents filter is
  // installed on the window, on Panel2, on each FahrPanel push button tagged with the JogButton
  // property, and on RasterBox's line edit. The filter sorts events by the object watched: window
  // deactivation or blocking stops a held jog, tagged buttons turn press, release, leave, focus
  // loss and the space key into jog calls, the line edit passes on keys and double clicks, and
  // showing or hiding Panel2 realigns the panels. All other controls get click, enter, leave,
  // change or exit handlers through OnImages, VclEvents or TImage handler members, and each
  // handler forwards to a TQuorvex method, often passing the sender so one method serves several
  // controls.
  explicit LeftPanelEvents(TQuorvex& w) : QObject(&w), w_(w) {}

  bool eventFilter(QObject* watched, QEvent* e) override {
    // The window is tested first. Every branch returns false except the space key, so Qt still
    // handles the events normally.
    if (watched == &w_) return WindowEvent(e);
    if (auto* jog = JogButton(watched)) return JogEvent(jog, e);
    // The double-click test reads `e->type()` again, so a single event can match only one of the
    // two calls.
    if (w_.RasterBox && watched == w_.RasterBox->lineEdit()) {
      if (e->type() == QEvent::KeyPress) w_.RasterBoxKeyDown();
      if (e->type() == QEvent::MouseButtonDblClick) w_.RasterBoxDblClick();
      return false;
    }
    if (watched == w_.Panel2 && (e->type() == QEvent::Show || e->type() == QEvent::Hide)) w_.AlignPanels();
    return false;
  }

 private:
  QPushButton* JogButton(QObject* o) const {
    // Only buttons tagged in CreateLeftPanelCommands count as jog buttons. Other push buttons fall
    // through.
    auto* b = qobject_cast<QPushButton*>(o);
    return b && b->property("JogButton").toBool() ? b : nullptr;
  }

  bool JogEvent(QPushButton* b, QEvent* e) {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        // The mouse button is passed on so the handler can tell which button started the jog.
        w_.BtnXPlusFastMouseActivate(b, static_cast<QMouseEvent*>(e)->button());
        return false;
      case QEvent::MouseButtonRelease: w_.ManStoppen(b); return false;
      case QEvent::Leave: w_.tasetMouseLeave(b); return false;
      // Losing focus stops a held jog, so the jog cannot go on after the release goes elsewhere.
      case QEvent::FocusOut: w_.StopHeldJog("focus lost"); return false;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Space) return false;
        // Auto-repeats are swallowed but ignored, so holding space gives one key-down call and one
        // key-up call. 32 is passed as the space key's code.
        if (!k->isAutoRepeat()) {
          if (e->type() == QEvent::KeyPress)
            w_.BtnYPlusSlowKeyDown(b, 32);
          else
            w_.BtnYPlusSlowKeyUp();
        }
        return true;  // the space key jogs; it does not click the button
      }
      default: return false;
    }
  }

  bool WindowEvent(QEvent* e) {
    if (e->type() == QEvent::WindowDeactivate) w_.StopHeldJog("window deactivated");
    // A modal box blocking the window also stops a held jog, because the release may then never
    // reach the button.
    if (e->type() == QEvent::WindowBlocked) w_.StopHeldJog("modal box");
    return false;
  }

  // The filter is a child of this window, so Qt deletes it with the window.
  TQuorvex& w_;
};

void OnImages(std::initializer_list<TImage*> images, const TNotifyEvent& handler) {
  // Null images are skipped. Assigning replaces any earlier OnClick.
  for (TImage* i : images)
    if (i) i->OnClick = handler;
}

}  // namespace

void TQuorvex::CreateLeftPanelCommands() {
  // The filter is kept in LeftPanelEventFilter as well as being installed. Panel2 gets it only
  // when Panel2 exists.
  auto* events = new LeftPanelEvents(*this);
  LeftPanelEventFilter = events;
  installEventFilter(events);
  if (Panel2) Panel2->installEventFilter(events);

  // Pages.
  OnImages({bLeftManuell, bLeftManuellEnabled}, [this](QObject*) { bLeftManuellClick(); });
  OnImages({SoftstickBtn, SoftstickBtnEnabled}, [this](QObject*) { SoftstickBtnClick(); });
  OnImages({GezFahrBtn, GezFahrBtnEnabled}, [this](QObject*) { GezFahrBtnClick(); });
  OnImages({HandradBtn, HandradBtnEnabled}, [this](QObject*) { HandradBtnClick(); });
  OnImages({KantenTasterBtn, KantenTasterBtnEnabled}, [this](QObject*) { KantenTasterBtnClick(); });
  OnImages({bAbtastPlatte, bAbtastPlatteEnabled}, [this](QObject*) { bAbtastPlatteClick(); });
  VclEvents::OnClick(bLeftPanelBtn, [this](QObject*) { bLeftPanelBtnClick(); });
  // Images whose name ends in "Enabled" get the leave handler. Images with an "Enabled" twin
  // anywhere under the window get the enter handler, so bFahrenX gets enter and bFahrenXEnabled
  // gets leave. Images with neither get no handler.
  for (TImage* image : pLeft->findChildren<TImage*>()) {
    if (image->objectName().endsWith("Enabled"))
      image->OnMouseLeave = [this, image](QObject*) { HighlightLeave(image); };
    else if (findChild<TImage*>(image->objectName() + "Enabled"))
      image->OnMouseEnter = [this, image](QObject*) { HighlightEnter(image); };
  }
  // The cast lets LBNCFile share the initializer list's QWidget* type.
  for (QWidget* panel : std::initializer_list<QWidget*>{pLeftManuell, FahrPanel, Panel5, pPositionen, pLeftJob,
                                                        pLeftJobAnzeige, pVorschubSpindel, Panel16, static_cast<QWidget*>(LBNCFile)})
    VclEvents::OnMouseEnter(panel, [this, panel](QObject*) { PanelMouseEnter(panel); });
  // Of these panels, only pPositionen gets a leave handler. p0Fahren uses OnEnter and OnExit
  // instead of mouse enter and leave.
  VclEvents::OnMouseLeave(pPositionen, [this](QObject*) { PanelMouseLeave(pPositionen); });
  VclEvents::OnEnter(p0Fahren, [this](QObject*) { PanelMouseEnter(p0Fahren); });
  VclEvents::OnExit(p0Fahren, [this](QObject*) { PanelMouseLeave(p0Fahren); });

  // Jog buttons, stop, step box, softstick.
  for (QPushButton* b : FahrPanel->findChildren<QPushButton*>()) {
    // The property tag lets the shared filter recognise jog buttons without keeping a list of
    // them.
    b->setProperty("JogButton", true);
    b->installEventFilter(events);
  }
  OnImages({ImageManuellStop, ImageManuellStopDisabled}, [this](QObject*) { BtnStopClick(); });
  VclEvents::OnChange(RasterBox, [this](QObject*) { RasterBoxChange(); });
  // Both the combo's change event and each edit of its text call RasterBoxChange. The line edit
  // exists only when the box is editable.
  if (QLineEdit* text = RasterBox->lineEdit()) {
    connect(text, &QLineEdit::textEdited, this, [this] { RasterBoxChange(); });
    text->installEventFilter(events);
  }
  VclEvents::OnExit(RasterBox, [this](QObject*) { RasterBoxExit(); });
  VclEvents::OnClick(cbEndlosReset, [this](QObject*) { cbEndlosResetClick(); });
  // The sticks drive the side panel's machine.
  TSoftstick::MakeSet(Softsticks, Image2, Image3, Image4,
                      {[](QWidget* picture, const QPixmap& p) { static_cast<TImage*>(picture)->SetPicture(p); },
                       [](int32_t axis, int32_t deflection, int32_t level) {
                         if (LeftManuellClass) LeftManuellClass->SetSoftstickSpeed(axis, deflection, level);
                       },
                       [this] { return SoftstickLevel; }, [this] { return SoftstickLockX != 0; },
                       [this] { return SoftstickLockY != 0; }, [] { return FourthAxisOn != 0; }});
  QRadioButton* const levels[3] = {RadioButton1, RadioButton2, RadioButton3};
  // The three radio buttons set SoftstickLevel to 0, 1 or 2.
  for (int k = 0; k < 3; ++k) VclEvents::OnClick(levels[k], [this, k](QObject*) { SoftstickLevel = k; });

  // Go-to page, zero strip, set-zero pictures, work offsets, handwheel page.
  VclEvents::OnClick(RadioButton4, [this](QObject*) { RadioButton4Click(); });
  VclEvents::OnClick(RadioButton5, [this](QObject*) { RadioButton5Click(); });
  VclEvents::OnClick(RadioButton6, [this](QObject*) { RadioButton6Click(); });
  OnImages({ImageStartGezieltFahren, ImageStartGezieltFahrenEnabled}, [this](QObject*) { LeftGezStartBtnClick(); });
  VclEvents::OnClick(cbKeineKuehlung, [this](QObject*) { cbKeineKuehlungClick(); });
  VclEvents::OnClick(cbKeineSpindel, [this](QObject*) { cbKeineSpindelClick(); });
  VclEvents::OnClick(bFahrenXYZ, [this](QObject* s) { bFahrenXClick(s); });
  OnImages({bFahrenXY, bFahrenXYEnabled, bFahrenX, bFahrenXEnabled, bFahrenY, bFahrenYEnabled, bFahrenZ,
            bFahrenZEnabled, bFahrenP, bFahrenPEnabled, bFahrenBlk, bFahrenBlkEnabled, bFahren4, bFahren4Enabled},
           [this](QObject* s) { bFahrenXClick(s); });
  OnImages({bMainNullenX, bMainNullenXEnabled, bMainNullenY, bMainNullenYEnabled, bMainNullenZ, bMainNullenZEnabled,
            bMainNullen4, bMainNullen4Enabled, b0SetzenManuellXY, b0SetzenManuellP},
           [this](QObject* s) { bMainNullenXClick(s); });
  // All six bG pairs share bGXXClick without an index, while each WorkOffsetButton passes its slot
  // k.
  for (int k = 0; k < 6; ++k) {
    OnImages({bG[k], bGEnabled[k]}, [this](QObject*) { bGXXClick(); });
    VclEvents::OnClick(WorkOffsetButton[k], [this, k](QObject*) { WorkOffsetButtonClick(k); });
  }
  // The sender tells HandwheelPageButtonClick which of the four buttons was clicked.
  for (QPushButton* b : {HRRefBtn, Set0Btn, Goto0Btn, Set000Btn})
    VclEvents::OnClick(b, [this](QObject* s) { HandwheelPageButtonClick(s); });

  // Probing.
  for (TVarEdit* field : {VETastDia, VETastGes, vWinkel, vAbtastPlatteDia})
    VclEvents::OnExit(field, [this](QObject* s) { VETastDiaExit(s); });
  VclEvents::OnClick(cbMitWinkel, [this](QObject*) { cbMitWinkelClick(); });
  VclEvents::OnClick(static_cast<QWidget*>(vWinkel), [this](QObject*) { vWinkelClick(); });
  // The angle field starts disabled.
  vWinkel->setEnabled(false);
  for (QPushButton* b : {KantenBtnUp, KantenBtnDown, KantenBtnLeft, KantenBtnRight, KantenBtnCenter})
    VclEvents::OnClick(b, [this](QObject* s) { KantenBtnDownClick(s); });
  OnImages({ImageStart, ImageStartEnabled}, [this](QObject*) { bStartAntastPlattenMessungClick(); });
  OnImages({ImageUebernehmen, ImageUebernehmenEnabled}, [this](QObject*) { bbUebernehmenClick(); });
  alUseMessgeraet->OnClick = [this](QObject*) { alUseMessgeraetClick(); };
  VclEvents::OnClick(static_cast<QWidget*>(lMessGeraetText), [this](QObject*) { alUseMessgeraetClick(); });

  // Job page and display modes.
  OnImages({ImageLeftJobStop, ImageLeftJobStopEnabled, ImageLeftJobAbbruch, ImageLeftJobAbbruchEnabled},
           [this](QObject*) { StopBtnClick(); });
  VclEvents::OnClick(StopBtn, [this](QObject*) { StopBtnClick(); });
  OnImages({ImageLeftJobPause, ImageLeftJobPauseEnabled, ImageLeftJobStart, ImageLeftJobStartEnabled},
           [this](QObject*) { WeiterBtnClick(); });
  VclEvents::OnClick(WeiterBtn, [this](QObject*) { WeiterBtnClick(); });
  OnImages({ImageReset, ImageResetEnabled}, [this](QObject*) { ResetBtnClick(); });
  VclEvents::OnClick(ResetBtn, [this](QObject*) { ResetBtnClick(); });
  // The sender tells BtnFOMinusClick which override step was asked for.
  for (QPushButton* b : {BtnFOMinus, BtnFOPlus, BtnSOMinus, BtnSOPlus})
    VclEvents::OnClick(b, [this](QObject* s) { BtnFOMinusClick(s); });
  // All four pictures toggle through sbAbsolutRelativClick, while Image6 and Image7 call their own
  // handlers.
  OnImages({ImageJobRelativ, ImageJobAbsolut, ImageRelativ, ImageAbsolut}, [this](QObject*) { sbAbsolutRelativClick(); });
  VclEvents::OnClick(sbJobAbsolutRelativ, [this](QObject*) { sbJobAbsolutRelativClick(); });
  Image6->OnClick = [this](QObject*) { ImageRelativClick(); };
  Image7->OnClick = [this](QObject*) { ImageAbsolutClick(); };

  // Outputs: the boxes the machine commands made take their places beside their lamps.
  SpindelSignal->setGeometry(34, 566, 20, 22);
  KuehlerSignal->setGeometry(176, 566, 20, 22);
  SpindelSignal->show();
  KuehlerSignal->show();
  VclEvents::OnClick(HRSpindelSignal, [this](QObject* s) { SpindelSignalClick(s); });
  VclEvents::OnClick(HRKuehlerSignal, [this](QObject* s) { KuehlerSignalClick(s); });
  VclEvents::OnClick(cbUsePilotLaser, [this](QObject*) { cbUsePilotLaserClick(); });
  alSpindelSignal->OnClick = [this](QObject*) { alSpindelSignalClick(); };
  alKuehlerSignal->OnClick = [this](QObject*) { alKuehlerSignalClick(); };
  alUsePilotLaser->OnClick = [this](QObject*) { alUsePilotLaserClick(); };
  // Clicking a label acts like clicking its lamp, because both call the same handler.
  VclEvents::OnClick(static_cast<QWidget*>(Label49), [this](QObject*) { alSpindelSignalClick(); });
  VclEvents::OnClick(static_cast<QWidget*>(Label51), [this](QObject*) { alKuehlerSignalClick(); });
  VclEvents::OnClick(static_cast<QWidget*>(lUsePilotLaser), [this](QObject*) { alUsePilotLaserClick(); });
}
