/*
 * Highlights touch pictures under the pointer by swapping each picture with its highlighted twin,
 * which lies at the same place. A static table pairs picture names with a kind that decides when
 * the swap is held back or whether the lit picture is raised. TTouchHover installs itself as event
 * filter on every named control it finds. It records whether each control is an entering side (the
 * normal picture) or a leaving side (the highlight). Because the highlight covers the normal
 * picture once shown, the highlight's Leave is what ends the hover. Switch pictures come as
 * "Aus"/"Ein" pairs chosen from a check box.
 */
#include "ui/touch/TouchHover.h"

#include <QCheckBox>
#include <QEvent>

#include "run/JobRun.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"
#include "ui/touch/TouchImage.h"

// Built once on first call and never changed, so the entry addresses that TTouchHover keeps stay
// valid. A null third field means the highlight is the picture name plus "Enabled"; only
// ImageStopLoad names its own.
const std::vector<HoverPair>& TouchHoverPairs() {
  using K = HoverKind;
  static const std::vector<HoverPair> table = {
      {"ImageDateiOeffnen", K::NeedsEnabled, nullptr},
      {"ImageDateiZuletztGeoeffnet", K::NeedsEnabled, nullptr},
      {"ImageProfilLaden", K::NeedsEnabled, nullptr},
      {"ImageEdit", K::NeedsEnabled, nullptr},
      {"ImageParameter", K::NeedsEnabled, nullptr},
      {"ImageWerkzeug", K::NeedsEnabled, nullptr},
      {"ImageExit", K::Plain, nullptr},
      {"UhrStartBtn", K::Front, nullptr},
      {"UhrStopBtn", K::Front, nullptr},
      {"UhrResetBtn", K::Front, nullptr},
      {"ImageMinimized", K::Plain, nullptr},
      {"ImageHelp", K::Plain, nullptr},
      {"ImageManuellFahren", K::Plain, nullptr},
      {"ImageGezieltFahren", K::Plain, nullptr},
      {"ImageHandradEin", K::Plain, nullptr},
      {"ImageKantenTaster", K::Plain, nullptr},
      {"ImageSoftstick", K::Plain, nullptr},
      {"ImageAntastPlatte", K::Plain, nullptr},
      {"ImageG53", K::NotRefreshing, nullptr},
      {"ImageG54", K::NotRefreshing, nullptr},
      {"ImageG55", K::NotRefreshing, nullptr},
      {"ImageG56", K::NotRefreshing, nullptr},
      {"ImageG57", K::NotRefreshing, nullptr},
      {"ImageG58", K::NotRefreshing, nullptr},
      {"ImageG59", K::NotRefreshing, nullptr},
      {"bFahrenX", K::Plain, nullptr},
      {"bFahrenY", K::Plain, nullptr},
      {"bFahrenZ", K::Plain, nullptr},
      {"bFahren4", K::Plain, nullptr},
      {"bFahrenXY", K::Plain, nullptr},
      {"bFahrenP", K::Plain, nullptr},
      {"bFahrenBlk", K::Plain, nullptr},
      {"b0SetzenManuellX", K::Plain, nullptr},
      {"b0SetzenManuellY", K::Plain, nullptr},
      {"b0SetzenManuellZ", K::Plain, nullptr},
      {"b0SetzenManuell4", K::Plain, nullptr},
      {"b0SetzenManuellXY", K::Plain, nullptr},
      {"b0SetzenManuellXYZ", K::Plain, nullptr},
      {"bMainNullenX", K::Plain, nullptr},
      {"bMainNullenY", K::Plain, nullptr},
      {"bMainNullenZ", K::Plain, nullptr},
      {"bMainNullen4", K::Plain, nullptr},
      {"ImageReferenzButton", K::Plain, nullptr},
      {"ImageNullFahrenButton", K::Plain, nullptr},
      {"ImageParkButton", K::Plain, nullptr},
      {"ImageStartAb", K::Plain, nullptr},
      {"ImageStart", K::Start, nullptr},
      {"ImageStartPause", K::Pause, nullptr},
      {"ImageStop", K::Stop, nullptr},
      {"vollbtn", K::Plain, nullptr},
      {"zoombtn", K::Plain, nullptr},
      {"cbMove", K::Plain, nullptr},
      {"sbOrbit", K::Plain, nullptr},
      {"sbDrehenOben", K::Plain, nullptr},
      {"sbGitter", K::Plain, nullptr},
      {"sbZAxis", K::Plain, nullptr},
      {"posbtn", K::NotLocked, nullptr},
      {"movebtn", K::NotLocked, nullptr},
      {"sbScale", K::NotLocked, nullptr},
      {"acenterbtn", K::NotLocked, nullptr},
      {"a90btn", K::NotLocked, nullptr},
      {"a100btn", K::NotLocked, nullptr},
      {"aundobtn", K::NotLocked, nullptr},
      {"sbWinkelSkalierung", K::NotLocked, nullptr},
      {"ansichtbtn", K::NotLockedGrey, nullptr},
      {"drehbtn", K::NotLockedGrey, nullptr},
      {"ImagePfeilRechts", K::ClosedStrip, nullptr},
      {"ImagePfeilLinks", K::OpenStrip, nullptr},
      {"ImageManuellFunctionButtonRechts", K::ClosedStrip, nullptr},
      {"ImageManuellFunctionLinks", K::OpenStrip, nullptr},
      {"ImageStartGezieltFahren", K::Front, nullptr},
      {"ImageStopLoad", K::Front, "ImageStopLoadFocus"},
      {"ImageSpindel", K::Switch, nullptr},
      {"ImageKuehlung", K::Switch, nullptr},
      {"ImageKamera", K::Switch, nullptr},
      {"ImagePilotLaser", K::Switch, nullptr},
      {"ImageUebernehmen", K::Front, nullptr},
      {"ImageStartAntastPlatte", K::Front, nullptr},
  };
  return table;
}

namespace {
// For example, "ImageEdit" gives "ImageEditEnabled", while ImageStopLoad gives
// "ImageStopLoadFocus".
QString HighlightOf(const HoverPair& pair) {
  return pair.highlight ? QString::fromLatin1(pair.highlight) : QString::fromLatin1(pair.picture) + "Enabled";
}
// Compares the first 10 characters, the "ImagePfeil" prefix. These strips follow
// TouchSidePanelOpen, while the manual function strips follow the window's FunctionStripOpen.
bool IsSidePanelStrip(const HoverPair& pair) { return qstrncmp(pair.picture, "ImagePfeil", 10) == 0; }
}  // namespace

// Parented to the window, so it goes with it. A Switch entry watches four controls: for
// ImageSpindel, ImageSpindelAus and ImageSpindelEin are entering sides, and ImageSpindelAusEnabled
// and ImageSpindelEinEnabled are leaving sides.
TTouchHover::TTouchHover(TFNewQuorvex& window) : QObject(&window), window_(window) {
  for (const HoverPair& pair : TouchHoverPairs()) {
    if (pair.kind == HoverKind::Switch) {
      for (const char* state : {"Aus", "Ein"}) {
        const QByteArray base = QByteArray(pair.picture) + state;
        Watch(base.constData(), &pair, true);
        Watch((base + "Enabled").constData(), &pair, false);
      }
      continue;
    }
    Watch(pair.picture, &pair, true);
    Watch(HighlightOf(pair).toLatin1().constData(), &pair, false);
    // The opener strip takes the focus as well as the mouse; the grey park picture lies over
    // the park pictures and its leave is the highlight's.
    if (qstrcmp(pair.picture, "ImagePfeilRechts") == 0) Watch("pOpenManuell", &pair, true);
    if (qstrcmp(pair.picture, "ImageParkButton") == 0) Watch("ImageParkButtonDisabled", &pair, false);
  }
}

// A name with no control is skipped. A control may be recorded more than once, and each record
// acts on its own.
void TTouchHover::Watch(const char* name, const HoverPair* pair, bool enter) {
  QWidget* w = window_.Control(QString::fromLatin1(name));
  if (!w) return;
  w->installEventFilter(this);
  watched_.push_back({w, pair, enter});
}

// Always returns false, so the watched widgets still receive every event. FocusIn counts as
// entering only on pOpenManuell. Every record for the watched object is handled.
bool TTouchHover::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Enter && type != QEvent::Leave && type != QEvent::FocusIn) return false;
  for (const Watched& w : watched_) {
    if (w.object != watched) continue;
    const bool focusOpener = type == QEvent::FocusIn && watched == window_.pOpenManuell;
    if (w.enter && (type == QEvent::Enter || focusOpener))
      Enter(*w.pair);
    else if (!w.enter && type == QEvent::Leave)
      Leave(*w.pair);
  }
  return false;
}

// True means the picture must keep its current state, so the hover leaves it alone. ClosedStrip is
// held while its strip is open and OpenStrip while it is closed. Plain, NeedsEnabled, Front and
// Switch are never held.
bool TTouchHover::Held(const HoverPair& pair) const {
  const bool stripOpen = IsSidePanelStrip(pair) ? TouchSidePanelOpen != 0 : window_.FunctionStripOpen != 0;
  switch (pair.kind) {
    case HoverKind::NotRefreshing: return window_.SideImagesRefreshing != 0;
    case HoverKind::NotLocked:
    case HoverKind::NotLockedGrey: return window_.GraphicControlsOff != 0;
    case HoverKind::Start: return Quorvex && Quorvex->JobRunning && !JobAwaitingContinue;
    case HoverKind::Pause: return window_.PausePressed != 0;
    case HoverKind::Stop: return window_.StopPressed != 0;
    case HoverKind::ClosedStrip: return stripOpen;
    case HoverKind::OpenStrip: return !stripOpen;
    default: return false;
  }
}

// Any picture other than the three named ones maps to cbUseMessgeraet; in the table that is only
// ImageKamera.
QCheckBox* TTouchHover::SwitchBox(const HoverPair& pair) const {
  const char* box = qstrcmp(pair.picture, "ImageSpindel") == 0      ? "SpindelSignal"
                    : qstrcmp(pair.picture, "ImageKuehlung") == 0   ? "KuehlerSignal"
                    : qstrcmp(pair.picture, "ImagePilotLaser") == 0 ? "cbUsePilotLaser"
                                                                     : "cbUseMessgeraet";
  return qobject_cast<QCheckBox*>(window_.Control(box));
}

// For the spindle and coolant, a set skip flag swallows exactly one enter and clears itself.
// Otherwise the highlighted Aus or Ein picture is shown to match the check box.
void TTouchHover::Enter(const HoverPair& pair) {
  if (pair.kind == HoverKind::Switch) {
    const QString name = QString::fromLatin1(pair.picture);
    uint8_t* skip = name == "ImageSpindel"    ? &window_.SpindleHoverSkip
                    : name == "ImageKuehlung" ? &window_.CoolantHoverSkip
                                              : nullptr;
    if (skip && *skip) {
      *skip = 0;
      return;
    }
    const bool on = SwitchBox(pair)->isChecked();
    window_.Control(name + "Aus")->hide();
    window_.Control(name + "Ein")->hide();
    window_.Control(name + "AusEnabled")->setVisible(!on);
    window_.Control(name + "EinEnabled")->setVisible(on);
    return;
  }
  if (Held(pair)) return;
  QWidget* normal = window_.Control(QString::fromLatin1(pair.picture));
  // A disabled NeedsEnabled picture stays unlit.
  if (pair.kind == HoverKind::NeedsEnabled && !normal->isEnabled()) return;
  if (pair.kind == HoverKind::NotLockedGrey) window_.Control(QString::fromLatin1(pair.picture) + "Disabled")->hide();
  QWidget* lit = window_.Control(HighlightOf(pair));
  normal->hide();
  lit->show();
  // Front, Start and Pause raise the lit picture so it lies above overlapping controls.
  if (pair.kind == HoverKind::Front || pair.kind == HoverKind::Start || pair.kind == HoverKind::Pause) lit->raise();
}

// A Switch restores its unlit Aus or Ein picture from the check box. Other kinds return to the
// normal picture unless held; unlike Enter, this has no enabled check.
void TTouchHover::Leave(const HoverPair& pair) {
  if (pair.kind == HoverKind::Switch) {
    const QString name = QString::fromLatin1(pair.picture);
    // A held spindle picture shows the spindle as off.
    const bool on = SwitchBox(pair)->isChecked() && !(name == "ImageSpindel" && window_.SpindleImageHeld);
    window_.Control(name + "Ein")->setVisible(on);
    window_.Control(name + "Aus")->setVisible(!on);
    window_.Control(name + "AusEnabled")->hide();
    window_.Control(name + "EinEnabled")->hide();
    return;
  }
  if (Held(pair)) return;
  QWidget* normal = window_.Control(QString::fromLatin1(pair.picture));
  if (pair.kind == HoverKind::NotLockedGrey) window_.Control(QString::fromLatin1(pair.picture) + "Disabled")->hide();
  window_.Control(HighlightOf(pair))->hide();
  normal->show();
  if (pair.kind == HoverKind::Front || pair.kind == HoverKind::Start || pair.kind == HoverKind::Pause) normal->raise();
}

// Pictures listed here start hidden, and the hover only swaps them later, once other code has
// shown them.
void TFNewQuorvex::InstallHover() {
  Hover = new TTouchHover(*this);
  // Pictures whose visibility other code decides start hidden.
  for (const char* name : {"ImageStart", "ImageStartAb", "ImageStartPause", "ImageStop", "bMainNullenX",
                           "bMainNullenY", "bMainNullenZ", "bMainNullen4", "bMainNullenXY", "posbtn", "movebtn",
                           "sbScale", "acenterbtn", "sbZAxis", "ImagePfeilLinks", "ImageManuellFunctionLinks",
                           "ImageStartGezieltFahren"})
    Control(name)->hide();
}
