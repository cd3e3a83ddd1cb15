// The enable rules of the touch window: which picture stacks are usable in which view and
// machine state. Each rule sets visibility, enabled state and z-order from the current state
// only, so running it twice is running it once.
#include <QCheckBox>
#include <QLabel>

#include "components/ColorBut.h"
#include "components/Image.h"
#include "core/host/ReceiveState.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchColours.h"
#include "ui/touch/TouchImage.h"

namespace {

// True only while the classic window exists and reports a job loaded.
bool JobLoaded() { return Quorvex && Quorvex->JobLoaded; }

// Raising also works on a hidden widget, which then lies on top when it is shown later.
void SetShown(QWidget* w, bool shown, bool front) {
  w->setVisible(shown);
  if (front) w->raise();
}

// The grey menu-view overlays on the start, pause, stop and start-from pictures.
const char* const kJobOverlays[] = {"ImageStartDisabledMenue", "ImageStartPauseDisabledMenue", "ImageStopDisabledMenue",
                                    "ImageStartAbDisabledMenue"};
// Both the plain and the Enabled twins, so enabling or disabling covers whichever picture is
// showing.
const char* const kSetZeroPictures[] = {"bMainNullenX",        "bMainNullenY",        "bMainNullenZ",
                                        "bMainNullen4",        "bMainNullenXEnabled", "bMainNullenYEnabled",
                                        "bMainNullenZEnabled", "bMainNullen4Enabled"};
// Park, zero and reference, in the order their overlays are shown.
const char* const kMachineButtons[] = {"ImageParkButton", "ImageNullFahrenButton", "ImageReferenzButton"};
// Enabled or disabled together at the end of every EnableMenuBar call.
const char* const kPanelButtons[] = {"pbDatei", "pbFahren", "pbParameter", "pbSonderfunktionen",
                                     "pbHilfe", "pbMain",   "pbGrafik",    "pbMainMenue"};

}  // namespace

// The active view is read from the tab buttons' colour: the button painted ActiveTabColour by
// SetSelected marks its view as active.
bool TFNewQuorvex::MenuViewActive() const { return cbMainMenue->Color() == ActiveTabColour; }
bool TFNewQuorvex::GraphicViewActive() const { return cbGrafik->Color() == ActiveTabColour; }
// A job counts as active when either the start press is recorded or the classic window reports it
// running.
bool TFNewQuorvex::JobActive() const { return StartPressed || (Quorvex && Quorvex->JobRunning); }
// The collet counts as available only while the classic window's collet button exists and is
// enabled.
bool TFNewQuorvex::ColletAvailable() const {
  return Quorvex && Quorvex->Spannzangebtn && Quorvex->Spannzangebtn->isEnabled();
}

// PostScript and DXF jobs cannot be edited as text: their overlay stays in front.
void TFNewQuorvex::SetEditOverlay(bool enable) {
  const int32_t format = ParamTable[P::SP].value;
  // The overlay is shown and raised for formats 7 and 8 even when enable is true; for other
  // formats it follows !enable.
  SetShown(Image("ImageEditDisabledMenue"), format == 7 || format == 8 || !enable, true);
}

// With the collet available, enable chooses the plain or the grey picture and the plain one is
// raised; without it, the plain and highlighted pictures are hidden and the grey one is left as it
// was.
void TFNewQuorvex::SetColletPictures(bool enable) {
  if (ColletAvailable()) {
    Image("ImageSpannzange")->setVisible(enable);
    Image("ImageSpannzangeDisabled")->setVisible(!enable);
    Image("ImageSpannzange")->raise();
  } else {
    Image("ImageSpannzange")->hide();
    Image("ImageSpannzangeEnabled")->hide();
  }
}

// Three cases: in the menu view with enable false everything is greyed; outside the menu view each
// picture follows enable; in the menu view with enable true only the repaint below runs.
void TFNewQuorvex::EnableOperationImages(bool enable) {
  const bool menu = MenuViewActive();
  if (menu && !enable) {
    for (const char* name : {"ImageDateiOeffnen", "ImageDateiZuletztGeoeffnet", "ImageEdit"})
      Image(name)->setEnabled(false);
    Image("ImageEdit")->hide();
    for (const char* name : {"ImageParameter", "ImageDateiOeffnenEnabled", "ImageDateiZuletztGeoeffnetEnabled",
                             "ImageEditEnabled", "ImageParameterEnabled", "ImageProfilLadenEnabled", "ImageProfilLaden",
                             "ImageWerkzeug"})
      Image(name)->setEnabled(false);
    for (const char* name : {"ImageDateiOeffnenDisabledMenue", "ImageDateiZuletztGeoeffnetDisabledMenue",
                             "ImageEditDisabledMenue", "ImageParameterDisabledMenue", "ImageProfilLadenDisabledMenue",
                             "ImageWerkzeugDisabledMenue"})
      ShowInFront(Image(name));
    Image("ImageExit")->hide();
    Image("ImageExitEnabled")->hide();
    Image("ImageExitDisabled")->show();
    // The job overlays are shown only while a job is loaded.
    if (JobLoaded()) {
      Image("ImageStartDisabledMenue")->show();
      ShowInFront(Image("ImageStartPauseDisabledMenue"));
      Image("ImageStopDisabledMenue")->show();
      Image("ImageStartAbDisabledMenue")->show();
    }
    if (ColletAvailable()) ShowInFront(Image("ImageSpannzangeDisabled"));
  } else if (!menu) {
    Image("ImageDateiOeffnen")->setEnabled(enable);
    Image("ImageDateiZuletztGeoeffnet")->setEnabled(enable);
    SetEditOverlay(enable);
    for (const char* name :
         {"ImageParameter", "ImageDateiOeffnenEnabled", "ImageDateiZuletztGeoeffnetEnabled", "ImageParameterEnabled"})
      Image(name)->setEnabled(enable);
    Image("ImageEdit")->setEnabled(enable);
    Image("ImageEdit")->setVisible(enable);
    for (const char* name : {"ImageEditEnabled", "ImageWerkzeug", "ImageProfilLadenEnabled", "ImageProfilLaden"})
      Image(name)->setEnabled(enable);
    for (const char* name : {"ImageProfilLadenDisabledMenue", "ImageWerkzeugDisabledMenue",
                             "ImageDateiOeffnenDisabledMenue", "ImageDateiZuletztGeoeffnetDisabledMenue",
                             "ImageParameterDisabledMenue"})
      SetShown(Image(name), !enable, true);
    Image("ImageExit")->setVisible(enable);
    Image("ImageExitEnabled")->setVisible(enable);
    // Raised after the visibility is set, so the plain exit picture lies above its highlight.
    Image("ImageExit")->raise();
    Image("ImageExitDisabled")->setVisible(!enable);
    // Without a loaded job the start overlays keep whatever state they had.
    if (JobLoaded())
      for (const char* name : {"ImageStartAbDisabledMenue", "ImageStartDisabledMenue", "ImageStartPauseDisabledMenue",
                               "ImageStopDisabledMenue"})
        SetShown(Image(name), !enable, true);
    SetColletPictures(enable);
  }
  // repaint draws the panel at once instead of waiting for the event loop.
  Control("pBetriebsarten")->repaint();
}

// Has the same three cases as EnableOperationImages; only the final ImageExit line runs in all of
// them.
void TFNewQuorvex::EnableMenuControls(bool enable) {
  const bool menu = MenuViewActive();
  if (menu && !enable) {
    pOpenManuell->setEnabled(false);
    for (const char* name : {"ImageDateiOeffnenDisabledMenue", "ImageDateiZuletztGeoeffnetDisabledMenue",
                             "ImageProfilLadenDisabledMenue", "ImageEditDisabledMenue", "ImageParameterDisabledMenue",
                             "ImageWerkzeugDisabledMenue"})
      ShowInFront(Image(name));
    if (ColletAvailable()) ShowInFront(Image("ImageSpannzangeDisabled"));
    for (const char* name : {"ImageExitDisabled", "ImageReferenzButtonDisabled", "ImageNullFahrenButtonDisabled",
                             "ImageParkButtonDisabled", "ImageHelpDisabled"})
      ShowInFront(Image(name));
    ShowInFront(Image("ImagePfeilRechtsDisabled"));
    Image("ImagePfeilRechtsDisabled")->setEnabled(false);
    ShowInFront(Image("ImageManuellFunctionButtonRechtsDisabled"));
    pButtonsRight->setEnabled(false);
    EnableGraphicControls(false);
    pbMainMenue->setEnabled(false);
    // Disables the plain and the Enabled set-zero pictures alike.
    for (const char* name : kSetZeroPictures) Image(name)->setEnabled(false);
    for (const char* name : {"ImageDateiOeffnen", "ImageDateiZuletztGeoeffnet", "ImageEdit"})
      Image(name)->setEnabled(false);
    Image("ImageEdit")->hide();
    for (const char* name : {"ImageParameter", "ImageStop", "ImageStart"}) Image(name)->setEnabled(false);
    if (ColletAvailable()) ShowInFront(Image("ImageSpannzangeDisabled"));
  } else if (!menu) {
    // Outside the menu view each control and grey overlay follows enable, the overlays being
    // raised when shown.
    pOpenManuell->setEnabled(enable);
    pButtonsRight->setEnabled(enable);
    SetShown(Image("ImageDateiOeffnenDisabledMenue"), !enable, true);
    SetShown(Image("ImageDateiZuletztGeoeffnetDisabledMenue"), !enable, true);
    SetEditOverlay(enable);
    for (const char* name : {"ImageParameterDisabledMenue", "ImageWerkzeugDisabledMenue", "ImageProfilLadenDisabledMenue"})
      SetShown(Image(name), !enable, true);
    Image("ImageEdit")->setEnabled(enable);
    Image("ImageEdit")->setVisible(enable);
    if (ColletAvailable()) SetShown(Image("ImageSpannzangeDisabled"), !enable, true);
    for (const char* name : {"ImageExitDisabled", "ImageReferenzButtonDisabled", "ImageNullFahrenButtonDisabled",
                             "ImageParkButtonDisabled", "ImageHelpDisabled"})
      SetShown(Image(name), !enable, true);
    // The arrow stays hidden behind the padlock while the side panel is pinned.
    TTouchImage* arrowGrey = Image("ImagePfeilRechtsDisabled");
    // With enable true the grey arrow is hidden and, unless the padlock picture is showing, the
    // plain arrow is shown and raised; with false the grey arrow is shown and raised and the plain
    // arrow is left as it was.
    arrowGrey->setVisible(!enable);
    if (!arrowGrey->isHidden())
      arrowGrey->raise();
    else if (Image("ImageManuellPanelLocked")->isHidden())
      SetShown(Image("ImagePfeilRechts"), enable, enable);
    // The grey arrow ends up enabled exactly when it is hidden.
    arrowGrey->setEnabled(arrowGrey->isHidden());
    TTouchImage* stripGrey = Image("ImageManuellFunctionButtonRechtsDisabled");
    // Same pattern for the side strip, which has no padlock case.
    stripGrey->setVisible(!enable);
    if (!stripGrey->isHidden())
      stripGrey->raise();
    else
      SetShown(Image("ImageManuellFunctionButtonRechts"), enable, enable);
    EnableGraphicControls(enable);
    pbMainMenue->setEnabled(enable);
    for (const char* name : kSetZeroPictures) Image(name)->setEnabled(enable);
    for (const char* name :
         {"ImageDateiOeffnen", "ImageDateiZuletztGeoeffnet", "ImageParameter", "ImageExit", "ImageStop", "ImageStart"})
      Image(name)->setEnabled(enable);
    SetColletPictures(enable);
  }
  // Runs in every case, including the menu view with enable true.
  Image("ImageExit")->setEnabled(enable);
}

void TFNewQuorvex::EnableMenuBar(bool enable) {
  const bool menu = MenuViewActive();
  const bool loaded = JobLoaded();
  if (!enable) {
    // Disabling puts each machine button's grey picture in front and hides its plain and
    // highlighted pictures.
    for (const char* name : kMachineButtons) {
      ShowInFront(Image(QString(name) + "Disabled"));
      Image(name)->hide();
      Image(QString(name) + "Enabled")->hide();
    }
    // Outside the menu the start-from overlay keeps its state.
    if (loaded)
      for (const char* name : kJobOverlays)
        if (menu || qstrcmp(name, "ImageStartAbDisabledMenue") != 0) ShowInFront(Image(name));
    ShowInFront(Image("ImageMinimizedDisabled"));
    if (menu)
      for (const char* name : {"ImageHelpDisabled", "ImagePfeilRechtsDisabled", "ImageManuellFunctionButtonRechtsDisabled"})
        ShowInFront(Image(name));
    if (ColletAvailable()) ShowInFront(Image("ImageSpannzangeDisabled"));
  } else {
    // Enabling shows each plain machine button and hides its grey and highlighted pictures.
    for (const char* name : kMachineButtons) {
      Image(QString(name) + "Disabled")->hide();
      Image(name)->show();
      Image(QString(name) + "Enabled")->hide();
    }
    // In the menu view with no job loaded, all four overlays are shown first and then raised in
    // list order, which leaves the start-from overlay on top.
    if (menu) {
      if (!loaded) {
        for (const char* name : kJobOverlays) Image(name)->show();
        for (const char* name : kJobOverlays) Image(name)->raise();
      }
    }
    for (const char* name :
         {"ImageMinimizedDisabled", "ImageHelpDisabled", "ImagePfeilRechtsDisabled", "ImageManuellFunctionButtonRechtsDisabled"})
      Image(name)->hide();
    if (menu) {
      // In the menu view the collet button is never usable.
      Image("ImageSpannzange")->hide();
      Image("ImageSpannzangeEnabled")->hide();
      if (ColletAvailable()) ShowInFront(Image("ImageSpannzangeDisabled"));
    } else {
      // Outside the menu view the overlays are visible exactly when no job is loaded.
      for (const char* name : kJobOverlays) Image(name)->setVisible(!loaded);
      SetColletPictures(true);
    }
  }
  // The panel buttons follow enable in every case.
  for (const char* name : kPanelButtons) Control(name)->setEnabled(enable);
}

// Shows, greys or hides the graphic view's buttons from enable, whether a job is active and
// whether the graphic view is shown.
void TFNewQuorvex::EnableGraphicControls(bool enable) {
  const bool active = JobActive();
  const bool graphic = GraphicViewActive();
  // Hides the plain and the grey picture of a stack, and its highlight when withHighlight is set.
  auto hideStack = [this](const char* name, bool withHighlight) {
    Image(name)->hide();
    if (withHighlight) Image(QString(name) + "Enabled")->hide();
    Image(QString(name) + "Disabled")->hide();
  };
  // Shows the plain picture and hides the grey one; the highlight is left as it was.
  auto showPlain = [this](const char* name) {
    Image(name)->show();
    Image(QString(name) + "Disabled")->hide();
  };
  // Only brings the grey picture to the front; the plain picture keeps its state.
  auto grey = [this](const char* name) { ShowInFront(Image(QString(name) + "Disabled")); };
  if (enable) {
    // The flag is cleared on every enable but set only by a disable while no job is active.
    GraphicControlsOff = 0;
    for (const char* name : {"vollbtnDisabled", "zoombtnDisabled", "cbMoveDisabled", "sbOrbitDisabled", "sbDrehenObenDisabled"})
      Image(name)->hide();
    ShowInFront(Image("ansichtbtn"));
    if (!active) ShowInFront(Image("drehbtn"));
    if (graphic) {
      // The position, move and angle-scale buttons are usable only on a homed machine with no
      // active job; otherwise they are greyed.
      if (MachineHomed && !active) {
        for (const char* name : {"posbtn", "movebtn", "sbWinkelSkalierung", "aundobtn"}) showPlain(name);
      } else {
        for (const char* name : {"posbtn", "movebtn", "sbWinkelSkalierung"}) grey(name);
      }
      if (!active) {
        for (const char* name : {"sbScale", "imMoveGitterOff", "aundobtn"}) showPlain(name);
        Image("drehbtnDisabled")->hide();
        ShowInFront(Image("drehbtn"));
      } else {
        Image("imMoveGitterOff")->hide();
        Image("imMoveGitterOffDisabled")->show();
        grey("sbScale");
        grey("drehbtn");
      }
      // The centring and the 90 and 100 buttons need the limits box ticked in the parameters
      // dialog and no active job.
      const bool sized = PagesDlg && PagesDlg->cbDefiniereGrenzen && PagesDlg->cbDefiniereGrenzen->isChecked();
      if (sized && !active) {
        for (const char* name : {"acenterbtn", "a90btn", "a100btn", "aundobtn"}) showPlain(name);
      } else {
        for (const char* name : {"acenterbtn", "a90btn", "a100btn"}) grey(name);
        // The undo picture stays shown even when the three buttons beside it are greyed.
        Image("aundobtn")->show();
      }
      showPlain("sbGitter");
    } else {
      // Outside the graphic view these buttons are hidden completely, the plain and the grey
      // pictures alike.
      for (const char* name : {"posbtn", "movebtn", "sbScale", "imMoveGitterOff", "acenterbtn", "a90btn", "a100btn",
                               "sbWinkelSkalierung", "sbGitter"}) {
        Image(name)->hide();
        Image(QString(name) + "Disabled")->hide();
      }
      Image("aundobtnDisabled")->hide();
    }
  } else {
    // While a job runs the view buttons stay usable: only what changes the data is greyed.
    if (!active) {
      // The flag is set only here, together with greying the view buttons, so during a job it
      // keeps its previous value.
      GraphicControlsOff = 1;
      for (const char* name : {"vollbtn", "zoombtn", "cbMove", "sbOrbit", "sbDrehenOben", "ansichtbtn"}) grey(name);
    }
    grey("drehbtn");
    if (graphic) {
      for (const char* name : {"posbtn", "movebtn", "sbScale", "acenterbtn", "a90btn", "a100btn", "aundobtn",
                               "imMoveGitterOff", "sbWinkelSkalierung"})
        grey(name);
      // During a job the grid button keeps its state.
      if (!active) grey("sbGitter");
    } else {
      // Their highlights are hidden too.
      for (const char* name :
           {"posbtn", "movebtn", "sbScale", "acenterbtn", "a90btn", "a100btn", "aundobtn", "sbWinkelSkalierung", "sbGitter"})
        hideStack(name, true);
      // Only the plain and grey pictures of this stack are hidden; its highlight is not touched.
      hideStack("imMoveGitterOff", false);
    }
  }
}
