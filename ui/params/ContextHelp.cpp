// Esc and F1 in the parameters dialog: F1 opens the help file of the page shown or of the
// focused control, falling back to the enclosing page control, the dialog and the manual.
#include <QCheckBox>
#include <QTabWidget>
#include <string>
#include <vector>

#include "app/DocumentOpen.h"
#include "app/FormTexts.h"
#include "app/HelpDocument.h"
#include "app/ProgramGlobals.h"
#include "platform/ProgramPaths.h"
#include "platform/VirtualKeys.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"

namespace {

// Builds the PDF path for a help number, so 40425 gives PdfDir + "40425.pdf".
std::string Candidate(const std::string& number) { return PdfDir + number + ".pdf"; }
std::string Candidate(int number) { return Candidate(std::to_string(number)); }

// Empty without a main window.
std::string Manual() { return Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string(); }

// What F1 tries: the candidates in order; untested: the first is taken as it is.
struct HelpChain {
  // In order of preference; FirstExistingHelp picks among them when tested.
  std::vector<std::string> candidates;
  bool tested = true;
};

// Builds the F1 help chain from the shown page of ParamFenster and, for some pages, the focused
// control. It holds a reference to the dialog, so it must not outlive that dialog.
class HelpLookup {
 public:
  explicit HelpLookup(const TPagesDlg& d) : d_(d) {}

  HelpChain ForForm() const { return TouchUiActive ? Touch() : Classic(); }

  // Used by the key catcher and goes only by the shown pages, never by focus. Any main page other
  // than these four gets its own PDF and the manual.
  HelpChain ForKeyCatcher() const {
    const QWidget* main = Shown(d_.ParamFenster);
    if (main == d_.Sheet("TSMaschine")) return WithPageControl(TagOf(Shown(d_.PCMaschine)), d_.PCMaschine);
    if (main == d_.Sheet("TSTechnologie"))
      return WithPageControl(TagOf(Shown(d_.PCTechnologie)), d_.PCTechnologie);
    if (main == d_.Sheet("TSSonst")) {
      if (Shown(d_.PCSonstige) == d_.Sheet("TSPasswort")) return Password();
      return WithPageControl(TagOf(Shown(d_.PCSonstige)), d_.PCSonstige);
    }
    if (main == d_.Sheet("TSWerk")) return WithPageControl(TagOf(Shown(d_.PCWerkzeuge)), d_.PCWerkzeuge);
    return Short(Candidate(TagOf(main)));
  }

 private:
  static QWidget* Shown(const QTabWidget* pc) { return pc ? pc->currentWidget() : nullptr; }
  static int TagOf(const QObject* o) { return ComponentTag(o); }
  // True when the dialog's focus widget is one of the named controls. No focus gives false.
  bool Focused(std::initializer_list<const char*> names) const {
    const QWidget* focus = d_.focusWidget();
    for (const char* name : names)
      if (focus && focus == d_.Control(name)) return true;
    return false;
  }

  // The primary candidate (none when empty), the page control's, the dialog's, the manual.
  HelpChain WithPageControl(const std::string& primary, const QTabWidget* pc) const {
    // A page control with Tag 0 is skipped. A dialog Tag of 0 drops both the dialog's PDF and the
    // manual.
    HelpChain c;
    if (!primary.empty()) c.candidates.push_back(primary);
    if (TagOf(pc) != 0) c.candidates.push_back(Candidate(TagOf(pc)));
    if (TagOf(d_.ParamFenster) != 0) {
      c.candidates.push_back(Candidate(TagOf(d_.ParamFenster)));
      c.candidates.push_back(Manual());
    }
    return c;
  }
  // A numeric primary is always non-empty, so it stays in the chain even for Tag 0, as "0.pdf".
  HelpChain WithPageControl(int primary, const QTabWidget* pc) const {
    return WithPageControl(Candidate(primary), pc);
  }
  // Tested chain of the primary PDF and then the manual, which is empty without a main window.
  static HelpChain Short(const std::string& primary) { return {{primary, Manual()}, true}; }
  // The password page's help is not looked for; with MATINST 1 it is the help folder itself.
  static HelpChain Password() {
    // Untested, so Resolve returns this single entry without checking that it exists.
    return {{ParamTable[P::MATINST].value == 1 ? PdfDir : Candidate(40097)}, false};
  }

  // Classic layout: specific focused controls on the machine, tool and coordinate pages redirect
  // help. Every other case uses the shown page's Tag.
  HelpChain Classic() const {
    const QWidget* main = Shown(d_.ParamFenster);
    if (main == d_.Sheet("TSMaschine")) {
      const QWidget* page = Shown(d_.PCMaschine);
      if (page == d_.Sheet("TSMaschineMasseDimension") && Focused({"cbUseMultipleZeroPoints"}))
        return WithPageControl(40425, d_.PCMaschine);
      if (page == d_.Sheet("TSMaschineFunktionen")) {
        if (Focused({"cbAbtastPlatte"})) return WithPageControl(Candidate("10201e"), d_.PCMaschine);
        if (Focused({"cbLevelling"})) return WithPageControl(TagOf(d_.Sheet("TSLevelling")), d_.PCMaschine);
        if (Focused({"CBMLaenge"})) return WithPageControl(TagOf(d_.CBMLaenge), d_.PCMaschine);
        return WithPageControl(TagOf(page), d_.PCMaschine);
      }
      if (page == d_.Sheet("TSMaschineUeberwachung") && Focused({"pwaktiv"}))
        return WithPageControl(ParamTable[P::MATINST].value == 1 ? std::string() : Candidate(40097), d_.PCMaschine);
      const QWidget* critical = d_.Control("PanelKritischerBereich");
      // The critical-area boxes redirect only while their panel is shown.
      if (page == d_.Sheet("TSMaschineUeberwachung") && critical && !critical->isHidden() &&
          Focused({"cbBereich1Aktiv", "cbBereich2Aktiv", "cbBereich3Aktiv"}))
        return WithPageControl(TagOf(critical), d_.PCMaschine);
      if (page == d_.Sheet("TSAbtastPlatte") &&
          Focused({"cbTaserblockFestMontiert", "cbUseMaterialDicke", "surfaceblock"}))
        return WithPageControl(TagOf(d_.cbTaserblockFestMontiert), d_.PCMaschine);
      return WithPageControl(TagOf(page), d_.PCMaschine);
    }
    if (main == d_.Sheet("TSTechnologie")) return WithPageControl(TagOf(Shown(d_.PCTechnologie)), d_.PCTechnologie);
    if (main == d_.Sheet("TSSonst")) {
      if (Shown(d_.PCSonstige) == d_.Sheet("TSPasswort")) return Password();
      return WithPageControl(TagOf(Shown(d_.PCSonstige)), d_.PCSonstige);
    }
    if (main == d_.Sheet("TSWerk")) {
      if (Focused({"cbMessNachGrab", "cbMessVorRelease", "cbMessNachRelease"}))
        return WithPageControl(TagOf(d_.CBMLaenge), d_.PCWerkzeuge);
      return WithPageControl(TagOf(Shown(d_.PCWerkzeuge)), d_.PCWerkzeuge);
    }
    if (main == d_.Sheet("TSKoord")) {
      const QWidget* page = Shown(d_.PCKoordinaten);
      // Other coordinate pages fall through to the main page's help.
      if (page == d_.Sheet("TSLevelling")) return Short(Candidate(TagOf(page)));
      if (page == d_.Sheet("TSAktKoordinaten") && Focused({"vMaterialDicke"}))
        return Short(Candidate(TagOf(d_.cbTaserblockFestMontiert)));
    }
    return Short(Candidate(TagOf(main)));
  }

  // Touch layout: only two focus cases, and the password page gets no special handling.
  HelpChain Touch() const {
    const QWidget* main = Shown(d_.ParamFenster);
    if (main == d_.Sheet("TSMaschine")) {
      const QWidget* page = Shown(d_.PCMaschine);
      if (page == d_.Sheet("TSMaschineMasseDimension") && Focused({"cbUseMultipleZeroPoints"}))
        return WithPageControl(40425, d_.PCMaschine);
      if (page == d_.Sheet("TSMaschineFunktionen") && Focused({"cbAbtastPlatte"}))
        return WithPageControl(Candidate("10201e"), d_.PCMaschine);
      return WithPageControl(TagOf(page), d_.PCMaschine);
    }
    if (main == d_.Sheet("TSTechnologie")) return WithPageControl(TagOf(Shown(d_.PCTechnologie)), d_.PCTechnologie);
    if (main == d_.Sheet("TSSonst")) return WithPageControl(TagOf(Shown(d_.PCSonstige)), d_.PCSonstige);
    if (main == d_.Sheet("TSWerk")) return WithPageControl(TagOf(Shown(d_.PCWerkzeuge)), d_.PCWerkzeuge);
    return Short(Candidate(TagOf(main)));
  }

  const TPagesDlg& d_;
};

// Untested chains give their first entry, or an empty string. Tested chains give the first
// existing file as found by FirstExistingHelp.
std::string Resolve(const HelpChain& chain) {
  if (!chain.tested) return chain.candidates.empty() ? std::string() : chain.candidates.front();
  return FirstExistingHelp(chain.candidates);
}

}  // namespace

// keyCatcher selects the focus-independent chain.
std::string TPagesDlg::HelpCandidate(bool keyCatcher) const {
  const HelpLookup lookup(*this);
  return Resolve(keyCatcher ? lookup.ForKeyCatcher() : lookup.ForForm());
}

// The key goes on to its other receivers; only Esc is consumed, so that the dialog's own Esc
// does not cancel a second time.
void TPagesDlg::FormKeyDown(uint16_t& key, Qt::KeyboardModifiers) {
  // Clearing the key keeps later receivers from seeing Esc.
  if (key == VK_ESCAPE) {
    key = 0;
    BitBtn2Click();
  } else if (key == VK_F1) {
    // A missing file is left to the desktop's opener, as the shell would have it.
    const std::string file = HelpCandidate(false);
    if (!file.empty()) OpenDocument(file);
  }
}

void TPagesDlg::KeyGrabber1KeyDown(QObject*, uint16_t& key, Qt::KeyboardModifiers) {
  if (key == VK_ESCAPE) {
    key = 0;
    BitBtn2Click();
  } else if (key == VK_F1) {
    // The key catcher hands its single resolved file to OpenHelpChainOrAsk rather than opening it
    // directly.
    OpenHelpChainOrAsk({HelpCandidate(true)}, this);
  }
}
