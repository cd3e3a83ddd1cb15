// Accepting the parameters dialog: the controls that are not stored when they are left are
// read back, every entry of the dialog is committed in a fixed order, and the program follows
// the changes (displays, ports, devices, layout, tools, zero points, the sequencer's sync).
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <cmath>
#include <initializer_list>

#include "app/LanguageTexts.h"
#include "app/PositionDisplay.h"
#include "app/PositionRefresh.h"
#include "app/ProgramGlobals.h"
#include "app/UnitArithmetic.h"
#include "app/WorkOffsets.h"
#include "components/ColorBut.h"
#include "components/Image.h"
#include "components/VarEdit.h"
#include "core/host/OnlineState.h"
#include "core/host/ReceiveState.h"
#include "job/JobLoadFlags.h"
#include "manual/LeftManuell.h"
#include "operations/CommandSequencer.h"
#include "operations/ConnectionFacts.h"
#include "operations/Macro.h"
#include "operations/ParamTransfers.h"
#include "operations/SequencerPush.h"
#include "run/RunControl.h"
#include "settings/KeyFile.h"
#include "settings/ParamClamps.h"
#include "settings/ParamReloadFlagNames.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "settings/PrintMode.h"
#include "settings/RegistryValues.h"
#include "settings/UserLevels.h"
#include "ui/aux/FileListWindow.h"
#include "ui/aux/PosInfo.h"
#include "ui/aux/Stopwatch.h"
#include "ui/main/ButtonPictures.h"
#include "ui/main/LevellingImages.h"
#include "ui/main/Quorvex.h"
#include "ui/main/ToolGroupButton.h"
#include "ui/manual/ManuellPanel.h"
#include "ui/params/CommitFlags.h"
#include "ui/params/PagesDlg.h"
#include "ui/params/ParamBindings.h"
#include "ui/params/ToolCount.h"
#include "ui/params/ToolPageFilled.h"
#include "ui/touch/FNewQuorvex.h"

using namespace ParamBinding;

namespace {

// The change flag a commit passes.
enum class F : uint8_t { None, MachineData, Preview, Feed, Plunge, Lift, Brake, Manual, PosMove, Homing, Reader,
                         Outputs, FileList };

// FlagByte turns a change flag into the byte pointer that CommitParam receives. F::None gives
// nullptr, so that commit passes no flag byte. F::MachineData points at the global ParamsChanged.
// Every other value points at its own slot in ParamReloadFlags.
uint8_t* FlagByte(F f) {
  switch (f) {
    case F::None: return nullptr;
    case F::MachineData: return &ParamsChanged;
    case F::Preview: return &ParamReloadFlags[PreviewParamsChanged];
    case F::Feed: return &ParamReloadFlags[FeedSpeedsChanged];
    case F::Plunge: return &ParamReloadFlags[PlungeSpeedsChanged];
    case F::Lift: return &ParamReloadFlags[LiftSpeedsChanged];
    case F::Brake: return &ParamReloadFlags[BrakeAnglesChanged];
    case F::Manual: return &ParamReloadFlags[ManualParamsChanged];
    case F::PosMove: return &ParamReloadFlags[PosMoveParamsChanged];
    case F::Homing: return &ParamReloadFlags[HomingParamsChanged];
    case F::Reader: return &ParamReloadFlags[JobReaderOptionsChanged];
    case F::Outputs: return &ParamReloadFlags[OutputSetupChanged];
    case F::FileList: return &ParamReloadFlags[FileListRequest];
  }
  // Reached only for a value outside the enumerators, for example one made by a cast; such a value
  // also passes no flag byte.
  return nullptr;
}

// One step of the acceptance: the control read back first (none: the edit value stands),
// then the commit.
struct Commit {
  // Parameter key, looked up with FindParam each time the step runs.
  const char* key;
  // Object name of the dialog child read back before the commit; nullptr skips the read-back.
  const char* control;
  F flag;
  // Passed through unchanged as CommitParam's third argument.
  bool resetting;
};
// Names for the resetting argument, so that the step lists below read as R or Plain.
constexpr bool R = true, Plain = false;

// Returns a reference, so the steps can write the pending value that the later commit takes.
int32_t& Edit(int n) { return ParamTable[n].editValue; }
int32_t Stored(int n) { return ParamTable[n].value; }
// The tests below call Changed before the Do of the same entry, so they compare the new edit value
// with the value still stored.
bool Changed(int n) { return Edit(n) != Stored(n); }
// A missing button counts as unticked. Because of this, the steps that write Ticked(...) into an
// entry write 0 when the control is absent.
bool Ticked(const QAbstractButton* b) { return b && b->isChecked(); }
// Both Enable overloads do nothing on a null pointer, since the main window, the touch window and
// some of their actions may be absent.
void Enable(QWidget* w, bool on) {
  if (w) w->setEnabled(on);
}
void Enable(QAction* a, bool on) {
  if (a) a->setEnabled(on);
}
QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

// Carries one acceptance of the dialog. It keeps the dialog and the main-window pointer taken at
// construction, and Run walks the numbered steps in a fixed order. Each step reads controls into
// edit values, runs side effects that compare edit values against stored ones, and then commits.
class Acceptance {
 public:
  explicit Acceptance(TPagesDlg& d) : d_(d) {}

  // Reads one control into the edit value of entry n. It does nothing when the child is not found,
  // when n is negative, or when the widget is disabled and KeptWhileDisabled accepts its name. For
  // other widget types it also leaves the value as it is.
  void ReadBack(const char* control, int n) {
    QWidget* w = d_.findChild<QWidget*>(QString::fromLatin1(control));
    if (!w || n < 0 || (!w->isEnabled() && KeptWhileDisabled(w->objectName()))) return;
    // A TVarEdit result is rounded with lround, which rounds halves away from zero. So 2.5 becomes
    // 3, -2.5 becomes -3, and 2.4 becomes 2.
    if (auto* field = qobject_cast<TVarEdit*>(w))
      Edit(n) = static_cast<int32_t>(std::lround(field->GetErgebnis().toDouble()));
    else if (auto* box = qobject_cast<QAbstractButton*>(w))
      Edit(n) = box->isChecked() ? 1 : 0;
  }
  // Keyed overload; the lookup result goes to the index version, so an unknown key ends in its n <
  // 0 check.
  void ReadBack(const char* control, const char* key) { ReadBack(control, FindParam(key)); }
  // A radio group writes the number of its ticked button; with none ticked it stays.
  void ReadRadios(const char* key) {
    // Looks up the key once. The loop below then scans every row of kRows and uses only the Radio
    // rows whose entry text equals the key.
    const int n = FindParam(key);
    for (int i = 0; i < kRowCount; ++i) {
      const Row& row = kRows[i];
      if (row.store != Store::Radio || std::string(row.entry) != key) continue;
      auto* button = d_.findChild<QAbstractButton*>(QString::fromLatin1(row.control));
      // A kept, disabled button ends the whole scan, so rows after it are not looked at even if
      // one of them is ticked.
      if (button && !button->isEnabled() && KeptWhileDisabled(button->objectName())) return;
      // If more than one row in the group is ticked, the last one scanned wins.
      if (Ticked(button)) Edit(n) = row.radioValue;
    }
  }
  // Both Do overloads go to the dialog's CommitParam, with the flag translated by FlagByte.
  void Do(int n, F flag = F::None, bool resetting = false) { d_.CommitParam(n, FlagByte(flag), resetting); }
  void Do(const char* key, F flag = F::None, bool resetting = false) { Do(FindParam(key), flag, resetting); }
  // Each entry is read back and then committed before the next entry starts. Any test placed after
  // a Run call therefore sees the stored values of the whole list.
  void Run(std::initializer_list<Commit> list) {
    for (const Commit& c : list) {
      if (c.control) ReadBack(c.control, c.key);
      Do(c.key, c.flag, c.resetting);
    }
  }
  // Stored value := edit value with no change line, for the ports that re-open at once.
  static void Direct(int n) {
    // Writes the stored value and the dirty mark without CommitParam, so no reload flag or change
    // flag is passed for this entry.
    ParamTable[n].value = Edit(n);
    ParamTable[n].dirty = 1;
  }

  // Runs twice in one acceptance: at step 2 and again at step 19. The second pass commits the same
  // keys from the controls once more.
  void LaserOptions() {
    Run({{"KLREDUKTION", "cbKantenLeistundreduktion", F::None, R}, {"KLHOEHENERM", "cbHoehenErmittlung", F::None, R}});
    // AUTOLASGX is read on its own so that its change can be tested before the commit in the
    // following list.
    ReadBack("cbAutoLasGx", P::AUTOLASGX);
    if (Changed(P::AUTOLASGX)) JobReloadRequest = 1;
    Run({{"AUTOLASGX", nullptr, F::None, R},
         {"LASERTOOLPAR", "cbLaserToolPar", F::Feed, R},
         {"KLABFRAGE", "cbKLMitAbfrage", F::None, R},
         {"DOREDUKTION", "cbDosierenLeistungsreduktion", F::None, R}});
  }

  // Returns false only when WorkOffsets ends the acceptance early. The caller in this file
  // discards the result.
  bool Run();

 private:
  void UserLevels();
  void Accessories();
  void Layout();
  void ToolAccessories();
  void CriticalAreas();
  void Ports();
  void ToolPage();
  void Tools();
  void InputMessages();
  void ProfileMark();
  bool WorkOffsets();

  TPagesDlg& d_;
  // Taken from the global Quorvex when the object is built; every use below checks it for null
  // first.
  TQuorvex* q_ = Quorvex;
  // Yields the touch window only while TouchUiActive is set; the touch-only controls are handled
  // through this.
  TFNewQuorvex* touch() const { return TouchUiActive ? FNewQuorvex : nullptr; }
};

// Reacts only when MP changed, and runs before MP is committed at step 8. UserLevelsOn follows the
// new edit value. The service case is read from the stored MATINST equal to 1.
void Acceptance::UserLevels() {
  if (!Changed(P::MP)) return;
  UserLevelsOn = Edit(P::MP) != 0 ? 1 : 0;
  const bool service = Stored(P::MATINST) == 1;
  // A one-entry array, so the show and hide loop below handles a missing main window the same as a
  // missing button.
  QPushButton* const buttons[] = {q_ ? q_->cbUserLevel : nullptr};
  // The current level becomes 2 in the service case and 0 otherwise, whatever the new MP value is.
  CurrentUserLevel = service ? 2 : 0;
  for (QPushButton* b : buttons) {
    if (!b) continue;
    // The level button is shown, with its language text, only when levels are on and the service
    // case does not hold; in all other cases it is hidden.
    if (UserLevelsOn && !service) {
      b->setText(Text(1, 154));
      b->show();
    } else {
      b->hide();
    }
  }
  // With levels off outside the service case, both password fields are disabled.
  if (!UserLevelsOn && !service) {
    Enable(d_.vExpertPassWort, false);
    Enable(d_.vServicePassWort, false);
  }
}

// Each row ties an option box and its entry to a technology box and its use entry. The option
// edits are written first. CheckTechnologieClick then runs for changed options while their old
// stored values remain, and after that everything is committed. The use entries computed last are
// committed at step 19.
void Acceptance::Accessories() {
  struct Accessory {
    QCheckBox* box;
    int option;
    QCheckBox* technology;
    int use;  // -1: none
  };
  const Accessory table[] = {{d_.CBMRundgravur, P::MCR, d_.cbTechnologieRundachse, P::UR},
                             {d_.CBMTangential, P::MCT, d_.cbTechnologieTangential, P::UT},
                             {d_.CBMDosieren, P::MCD, d_.cbTechnologieDosieren, P::UD},
                             {d_.CBMPlasma, P::MCP, d_.cbTechnologiePlasma, P::UP},
                             {d_.CBM3D, P::MC3, d_.cbTechnologie3DDruck, P::U3},
                             {d_.CBMLaser, P::MCL, d_.cbTechnologieLaser, P::UL},
                             {d_.CBMSchleifen, P::MCS, d_.cbTechnologieSchleifen, P::US},
                             {d_.CBMDigitalisieren, P::MDG, d_.cbTechnologieDigitalisieren, -1}};
  // A missing box leaves its option's edit value untouched.
  for (const Accessory& a : table)
    if (a.box) Edit(a.option) = a.box->isChecked() ? 1 : 0;
  // The two dependent entries are read only while TASTFIX is set. Otherwise both are forced to 0
  // and their boxes are unticked, so the dialog matches what is committed.
  ReadBack("cbTaserblockFestMontiert", P::TASTFIX);
  if (Edit(P::TASTFIX) != 0) {
    ReadBack("cbUseMaterialDicke", P::USETFMAT);
    ReadBack("cbSetMaxZ", P::SETMAXZ);
  } else {
    Edit(P::USETFMAT) = Edit(P::SETMAXZ) = 0;
    if (d_.cbUseMaterialDicke) d_.cbUseMaterialDicke->setChecked(false);
    if (d_.cbSetMaxZ) d_.cbSetMaxZ->setChecked(false);
  }
  // Digitizing has no use entry, so its box directly enables the main window's flaeche action and,
  // on the touch UI, bDigitalisieren.
  const bool digitizing = Ticked(d_.CBMDigitalisieren);
  if (q_) Enable(q_->flaeche, digitizing);
  if (touch()) Enable(touch()->bDigitalisieren, digitizing);
  // Runs before the commits on the next line, so Changed still sees the old stored option values.
  for (const Accessory& a : table)
    if (Changed(a.option) && a.technology) d_.CheckTechnologieClick(a.technology);
  for (const Accessory& a : table) Do(a.option, F::Feed, R);
  for (int n : {P::TASTFIX, P::USETFMAT, P::SETMAXZ}) Do(n, F::None, R);
  // Example: option edit 1 with its technology box ticked gives use 1. Option 0, or an unticked or
  // missing technology box, gives 0. These edits are committed after step 19's LaserOptions.
  for (const Accessory& a : table)
    if (a.use >= 0) Edit(a.use) = Edit(a.option) != 0 && Ticked(a.technology) ? 1 : 0;
}

// A changed GRAFACC, or a changed LEFTP outside the touch UI, sets MainLayoutChanged. With a job
// loaded, that rebuilds the preview after both entries are committed.
void Acceptance::Layout() {
  ReadBack("cbGrafikBeschleunigungInactive", P::GRAFACC);
  if (Changed(P::GRAFACC)) d_.MainLayoutChanged = 1;
  Do(P::GRAFACC);
  Run({{"NEU", "cbNeueAnsicht", F::None, Plain}});
  ReadBack("cbAnzeigePanel", P::LEFTP);
  if (Changed(P::LEFTP) && !TouchUiActive) {
    d_.MainLayoutChanged = 1;
    if (q_ && q_->pLeft) {
      if (Edit(P::LEFTP) != 0) {
        q_->pLeft->show();
        // The flag is read back from isHidden after show, not set to true, so it follows whether
        // the panel actually ended up visible.
        LeftPanelShown = !q_->pLeft->isHidden();
        // The display mode comes from the stored MASCHKOATSTART: nonzero selects absolute display
        // and shows ImageAbsolut, otherwise ImageRelativ.
        const bool machine = Stored(P::MASCHKOATSTART) != 0;
        q_->AbsoluteDisplay = machine ? 1 : 0;
        if (LeftPanelShown) {
          if (q_->ImageAbsolut) q_->ImageAbsolut->setVisible(machine);
          if (q_->ImageRelativ) q_->ImageRelativ->setVisible(!machine);
        }
      } else {
        q_->pLeft->hide();
        LeftPanelShown = !q_->pLeft->isHidden();
      }
    }
  }
  Do(P::LEFTP);
  // MainLayoutChanged is never cleared in this file, so a value set before this acceptance also
  // leads into the rebuild.
  if (d_.MainLayoutChanged && q_ && q_->JobLoaded) {
    // JobLoaded is saved before ReleasePreview and written back after InitPreview, so the rebuild
    // does not leave it changed before ReloadLastJob.
    const uint8_t loaded = q_->JobLoaded;
    q_->ReleasePreview();
    // Uses the stored GRAFACC committed above at the start of this step.
    q_->InitPreview(Stored(P::GRAFACC) != 0);
    q_->JobLoaded = loaded;
    q_->ReloadLastJob();
  }
}

void Acceptance::ToolAccessories() {
  Run({{"USEMESSG", "cbLaser", F::None, R},
       {"USELEVEL", "cbLevelling", F::None, R},
       {"USECAMG", "cbKamera", F::None, R},
       {"USEABTAST", "cbAbtastPlatte", F::None, R}});
  // An unticked or missing cbAbtastPlatte zeroes the stored USEWTAST directly, without a commit.
  if (!Ticked(d_.cbAbtastPlatte)) ParamTable[P::USEWTAST].value = 0;
  ReadBack("cbAutomatischerWechsler", P::ATW);
  ReadBack("cbAutomatischerWechslerMitAchse4", P::ATW4);
  ReadBack("CBMLaenge", P::LKMESS);
  ReadBack("cb30Werkzeuge", P::WERK30);
  // JobReloadNeeded is set here on a change of the tool count and cleared otherwise. Step 42
  // reloads the job when it is set.
  if (Changed(P::WERK30)) {
    ParamsModified = 1;
    d_.JobReloadNeeded = 1;
  } else {
    d_.JobReloadNeeded = 0;
  }
  const bool thirty = Edit(P::WERK30) != 0;
  // ToolCount bounds the commit loop in Tools. With 10, only the first ten tools' entries are
  // committed.
  ToolCount = thirty ? 30 : 10;
  if (q_ && q_->cbNextWerkzeugGroup) {
    TColorBut* b = q_->cbNextWerkzeugGroup;
    b->setEnabled(thirty);
    b->SetPicture(ToolGroupBitmap(!thirty));
    // With ten tools the group button is disabled and grey, and its click handler runs once.
    if (!thirty) cbNextWerkzeugGroupClick(*q_, &d_);
    b->SetColor(thirty ? q_->palette().color(QPalette::Button) : QColor(Qt::gray));
  }
  Run({{"JOBSTARTWITHI255", "cbJobStartWithI255", F::None, R},
       {"NOGRAFIKECHTZ", "cbNoGrafikEchtzeit", F::None, R},
       {"WERK30", nullptr, F::None, R},
       {"ATW", nullptr, F::None, R},
       {"ATW4", nullptr, F::None, R},
       {"LKMESS", nullptr, F::None, R},
       {"USETASTBL", "CBMTaster", F::None, R}});
  // These offsets are committed from their edit values as they stand; no control is read back.
  for (const char* key : {"XABOFFS", "YABOFFS", "ZABOFFS", "ATKANTENL", "TASTABDIA", "GABX", "GABY", "GABZ"})
    Do(key, F::None, R);
}

void Acceptance::CriticalAreas() {
  // Builds keys such as area 2 with MINY giving "KB2MINY", 18 in all. The c_str pointer stays
  // valid because the temporary string lives until the Do call returns.
  for (int area = 1; area <= 3; ++area)
    for (const char* limit : {"MAXX", "MAXY", "MAXZ", "MINX", "MINY", "MINZ"})
      Do(("KB" + std::to_string(area) + limit).c_str(), F::MachineData, R);
  Run({{"KB1ON", "cbBereich1Aktiv", F::MachineData, R},
       {"KB2ON", "cbBereich2Aktiv", F::MachineData, R},
       {"KB3ON", "cbBereich3Aktiv", F::MachineData, R}});
  if (!q_) return;
  // Below that controller version, the three area indicators are hidden and the state is not
  // updated.
  if (ControllerVersion < 16099) {
    for (QWidget* w : std::initializer_list<QWidget*>{q_->imKritischerBereichAn, q_->imKritischerBereichAus,
                                                      q_->imKritischerBereichDeaktiviert})
      if (w) w->hide();
    return;
  }
  // Uses the stored on entries committed just above. Any area switched on sets the state to 1
  // before the indicator handler runs.
  const bool any = Stored(P::KB1ON) || Stored(P::KB2ON) || Stored(P::KB3ON);
  q_->CriticalAreaState = any ? 1 : 0;
  q_->imKritischerBereichAnClick();
}

// Each device entry is handled only when its edit value differs from the stored one. The entry is
// committed, or written directly, before the matching device call, and the saved state is cleared.
// SS_ also reloads the keys file and sets ParamsChanged.
void Acceptance::Ports() {
  if (Changed(P::CC)) {
    Do(P::CC, F::None, R);
    if (q_) q_->InitCOMPort();
    ParamsModified = 1;
    ClearSaved();
  }
  if (Changed(P::SS_)) {
    Do(P::SS_, F::None, R);
    LoadKeysFile();
    ParamsModified = 1;
    ClearSaved();
    ParamsChanged = 1;
  }
  if (Changed(P::CB)) {
    // The baud entry goes through Direct, so its new stored value is in place when InitCOMPort
    // runs.
    Direct(P::CB);
    if (q_) q_->InitCOMPort();
    ParamsModified = 1;
    ClearSaved();
  }
  if (Changed(P::JSTCK)) {
    Do(P::JSTCK, F::None, R);
    if (q_) q_->SetupJoystick();
    ParamsModified = 1;
    ClearSaved();
  }
  if (Changed(P::LPT1PORT)) {
    // The pin lists are rebuilt while the old address is still stored.
    d_.LPT1EditExit();
    Direct(P::LPT1PORT);
    ParamsModified = 1;
    ClearSaved();
  }
}

// Works only after the tool page was filled, and clears the mark at the end so an unchanged page
// is not read again. ToolGroupOffset selects which ten tools the page's ten rows edit. This step
// only writes edit values and names; Tools commits the values.
void Acceptance::ToolPage() {
  if (!ToolPageFilled) return;
  const int offset = d_.ToolGroupOffset;
  for (int k = 1; k <= 10; ++k)
    if (d_.wfarb[k - 1]) {
      const QColor c = d_.wfarb[k - 1]->Color();
      // Packs the colour with red in the low byte. Example: red 255, green 128, blue 0 gives 255 |
      // 32768 = 33023.
      Edit(P::WF1 + offset + k - 1) = c.red() | (c.green() << 8) | (c.blue() << 16);
    }
  for (int k = 1; k <= 10; ++k)
    if (d_.wakt[k - 1]) Edit(P::WA1 + offset + k - 1) = d_.wakt[k - 1]->isChecked() ? 1 : 0;
  for (int k = 1; k <= 10; ++k) {
    const int tool = offset + k - 1;
    if (!d_.wbez[k - 1] || tool >= kToolNames) continue;
    const QString typed = d_.wbez[k - 1]->text().left(19);
    // Names compare on their first 19 characters. Only a name that differs is stored, and only
    // such a name marks the parameters modified.
    if (QString::fromStdString(ToolNameTable[tool]).left(19) != typed) {
      ToolNameTable[tool] = typed.toStdString();
      ParamsModified = 1;
    }
  }
  ToolPageFilled = 0;
}

void Acceptance::Tools() {
  // Covers at most 30 tools, and fewer when ToolCount is 10. Each field type raises its own reload
  // flag; for example, plunge speeds raise Plunge and feeds raise Feed.
  for (int t = 0; t < ToolCount && t < 30; ++t) {
    Do(P::WT1 + t);
    Do(P::QVW1 + t, F::None, R);
    Do(P::WZK1 + t);
    Do(P::WE1 + t, F::Plunge);
    Do(P::WV1 + t, F::Feed);
    Do(P::WAU1 + t, F::Lift);
    Do(P::WBD1 + t, F::Brake);
    Do(P::WA1 + t, F::Preview, R);
    Do(P::WF1 + t, F::Preview);
    Do(P::WD1 + t);
    // The per-axis offsets and lengths are laid out as arrays indexed from their first entry plus
    // the tool number.
    for (int first : {P::WWX1, P::WWY1, P::WWZ1, P::WWU1, P::WLEN1}) Do(first + t, F::None, R);
  }
}

void Acceptance::InputMessages() {
  // Handles at most ten messages. A missing text field keeps the old text, while missing stop or
  // quit boxes write 0.
  for (int k = 0; k < kInputMessages && k < 10; ++k) {
    if (d_.MEdit[k]) InputMessageTable[k].text = d_.MEdit[k]->text().left(99).toStdString();
    InputMessageTable[k].stopJob = Ticked(d_.MStop[k]) ? 1 : 0;
    InputMessageTable[k].quitOnClose = Ticked(d_.MQuit[k]) ? 1 : 0;
  }
}

void Acceptance::ProfileMark() {
  // Acts only when ParamsCommitted is set, and clears it. ProfileChanged is then set to 1, so
  // later acceptances skip the marking block until something resets it.
  if (!ParamsCommitted) return;
  ParamsCommitted = 0;
  if (ProfileChanged == 0 && q_) {
    QString stored = q_->ProfileName;
    // A name without '*' gets "*" and spaces appended, shown in the file status panel and on the
    // touch profile label, and ProfileMarkPending is set.
    if (!q_->ProfileName.contains(QLatin1Char('*'))) {
      ProfileMarkPending = 1;
      stored = q_->ProfileName + QStringLiteral("*       ");
      const QString panel = Text(1, 132) + QLatin1Char(' ') + stored;
      if (q_->FileStatusBarPanels[1]) q_->FileStatusBarPanels[1]->setText(panel);
      if (touch() && touch()->lProfil) touch()->lProfil->setText(panel);
    }
    // A name marked already keeps the registry value as it is, not an empty one.
    RegWriteValue(RegValueId::LastOpenedProfile, 0, 0, stored.toStdString().c_str());
  }
  ProfileChanged = 1;
  if (q_ && q_->FileStatusBar) q_->FileStatusBar->update();
}

// False when a zero point is being written into the work-offset fields: the acceptance ends
// before its work-offset step.
bool Acceptance::WorkOffsets() {
  // With multiple zero points ticked, the active work offset is activated again, unless the manual
  // panel or the side panel is storing a work offset at this moment.
  if (Ticked(d_.cbUseMultipleZeroPoints)) {
    const bool manualWriting = ManuellPanel && ManuellPanel->WorkOffsetStoring;
    const bool sideWriting = LeftPanelShown && q_ && q_->StoringWorkOffset;
    if (manualWriting || sideWriting) return false;
    ActivateWorkOffset(ActiveWorkOffset);
    if (d_.WorkOffsetChanged) {
      // A changed work offset requests a job reload only when a job file name is set.
      if (!JobFileName.empty()) JobReloadRequest = 1;
      d_.WorkOffsetChanged = 0;
      d_.UseMultipleZeroPointsShown = Stored(P::USEMULTIPLE0) != 0;
    }
  }
  // Compares the shown flag with the USEMULTIPLE0 committed at step 24. A switch in either
  // direction is recorded, and it asks for a job reload when a job is named.
  const uint8_t inUse = Stored(P::USEMULTIPLE0) != 0;
  if (d_.UseMultipleZeroPointsShown != inUse) {
    d_.UseMultipleZeroPointsShown = inUse;
    if (!JobFileName.empty()) JobReloadRequest = 1;
  }
  return true;
}

// The step order is load-bearing. Several steps test Changed before their commit, and later steps
// read stored values committed earlier, for example the use entries, USEMULTIPLE0 and EDTL.
bool Acceptance::Run() {
  // 1, 2: job start and laser options
  Run({{"STARTVOR", "vVorschubGeschwindigkeit", F::None, Plain},
       {"STARTSPIN", "vSpindelGeschwindigkeit", F::None, Plain},
       {"KLFOCUSZH", nullptr, F::None, R},
       {"GESLASER", nullptr, F::Feed, R}});
  LaserOptions();
  // 3: display and job options
  Run({{"AL", "autoload", F::None, Plain},
       {"DJ", "drilljob", F::Preview, Plain},
       {"ZCL", "zclipping", F::None, R},
       {"PWAK", "pwaktiv", F::None, Plain}});
  // A set password box is unticked when pwaktiv is off; only the box is changed here, and no entry
  // is committed for it.
  if (!Ticked(d_.pwaktiv) && Ticked(d_.DKMPw)) d_.DKMPw->setChecked(false);
  Run({{"SKLF", "skipfile", F::None, Plain},
       {"POSSPEICH", "posspeich", F::None, Plain},
       {"MONTASTER", "cbMonitorSensor", F::None, Plain},
       {"MONMAG", "cbMonitorMagazine", F::None, Plain},
       {"CLOSECONFIRM", "cbBeendenMitSicherheitsAbfrage", F::None, Plain},
       {"MOVEBCONFIRM", "cbFahrButtonMitSicherheitsAbfrage", F::None, Plain},
       {"CLOSEANDSAVE", "cbParameterImmerSpeichern", F::None, Plain},
       {"JOBANDSAVE", "cbParameterJobstart", F::None, Plain},
       {"WINDIALOG", "cbWindowsDialog", F::None, Plain},
       {"RESUME", "resume", F::None, R},
       {"REFJOB", "refjob", F::None, R},
       {"SEP", nullptr, F::None, Plain},
       {"WW", nullptr, F::None, Plain}});
  // 4: zero-point choice, dispensing
  if (Changed(P::NP)) PositionRefreshRequest = 1;
  // NP's change was tested just above, before this commit.
  Run({{"NP", nullptr, F::Preview, R}, {"DSEIN", nullptr, F::None, R}, {"DSAUS", nullptr, F::Outputs, R}});
  // 5: stopwatch
  ReadBack("stopuhr", P::STOPUHR);
  // The stopwatch opens when the box is ticked and the stored value is 0. It closes when the new
  // value is 0 and the stored one is not. Both tests run before the commit below.
  if (Ticked(d_.stopuhr) && Stored(P::STOPUHR) == 0)
    ShowStopwatch();
  else if (Edit(P::STOPUHR) == 0 && Stored(P::STOPUHR) != 0)
    CloseStopwatch();
  Run({{"STOPUHR", nullptr, F::None, Plain}, {"PWDA", nullptr, F::None, Plain}});
  // 6: key orientation
  const bool orientation = Changed(P::TO);
  // The change is captured on the line above, because this commit decides what stored value the
  // later tests see.
  Do(P::TO);
  if (orientation && LeftManuellClass) LeftManuellClass->ShowJogLabels();
  Run({{"PRGW", nullptr, F::None, R}, {"CVMIN", nullptr, F::Reader, R}});
  // 7: position display
  ReadBack("PosAnzeige", P::POSANZ);
  ReadBack("cbKeepPar", P::KEEPPAR);
  // The position display is opened only outside the touch UI; closing it has no such condition.
  if (Edit(P::POSANZ) != 0 && Stored(P::POSANZ) == 0 && !TouchUiActive) {
    ShowPositionDisplay();
    if (FourthAxisOn) {
      static const char kLetters[] = "UVWABCE";
      const int32_t kind = Stored(P::X4PROG);
      // X4PROG from 0 to 6 picks a letter by index, for example 3 gives 'A'; any other value
      // passes 0.
      UpdatePositionDisplay(4, kind >= 0 && kind <= 6 ? kLetters[kind] : 0);
    }
  } else if (Edit(P::POSANZ) == 0 && Stored(P::POSANZ) != 0) {
    ClosePositionDisplay();
  }
  Run({{"POSANZ", nullptr, F::MachineData, Plain}, {"KEEPPAR", nullptr, F::None, Plain}});
  // 8: user levels
  UserLevels();
  Run({{"MP", nullptr, F::None, Plain}, {"PW1", nullptr, F::None, R}, {"PW2", nullptr, F::None, R}});
  // 9: profiles and keyboard
  Run({{"PROFILVERW", "cbProfil", F::None, Plain}, {"TASTPANEL", "cbTastaturPanel", F::None, Plain}});
  // Written after the commit, from the edit value: any value above 0 stores 1 in the registry.
  RegWriteValue(RegValueId::TastaturPanel, Edit(P::TASTPANEL) > 0 ? 1 : 0, 0, nullptr);
  // 10: manual moves and tool changer
  ReadBack("cbendless", P::ENDLESSRST);
  // The side panel's box, once the panel has it.
  if (q_ && q_->pLeft && !q_->pLeft->isHidden())
    if (auto* box = q_->pLeft->findChild<QCheckBox*>(QStringLiteral("cbEndlosReset")))
      box->setChecked(Edit(P::ENDLESSRST) != 0);
  // ENDLESSRST was read back above so the side-panel box could mirror it before this commit.
  Run({{"ENDLESSRST", nullptr, F::None, Plain},
       {"NOMB", "cbnomb", F::None, Plain},
       {"LCHKNGRAB", "cbMessNachGrab", F::None, Plain},
       {"LCHKVREL", "cbMessVorRelease", F::None, Plain},
       {"LCHKNREL", "cbMessNachRelease", F::None, Plain},
       {"ATCZN0", "cbatcnz0", F::None, Plain}});
  // 11: 3D colour mode
  Edit(P::FARB3D) = 0;
  // The edit value was zeroed on the line above, so with no radio ticked FARB3D commits as 0.
  ReadRadios("FARB3D");
  Do(P::FARB3D, F::Preview);
  // 12: torch-height control
  ReadRadios("ZHKENA");
  Do(P::ZHKENA, F::None, R);
  // Taken from the stored value just committed: 1 or more switches the control on.
  ThcOn = Stored(P::ZHKENA) >= 1 ? 1 : 0;
  Run({{"ZHKZOSENA", "CBZHKOSEna", F::None, R},
       {"ZHKARCGOODIGN", "CBZHKAGignore", F::None, R},
       {"ZHKZKOORDIGNORE", "CBZHKZKoordIgnore", F::None, R}});
  for (const char* key : {"ZHKOSZEIT", "ZHKZOSMESS", "ZHKZOSDICK", "ZHKZOSRUECK", "ZHKZOSSCHNITT", "ZHKZAEOFF",
                          "ZHKZAETOT", "ZHKZVERST", "OLZKORR"})
    Do(key);
  // Committed after the other height-control values, and the only one of them that raises the Feed
  // flag.
  Do("ZHKSCHNITTGES", F::Feed);
  // 13: macros
  Run({{"IGSIG", "CBIgnoreSignals", F::None, Plain}});
  ReadBack("CBMakroInaktiv", P::MAKIA);
  ReadBack("CBMakroJobendeAbbruch", P::MAKJOBENDCANCEL);
  // Macros count as enabled only while the TSMakro tab is visible and MAKIA is 0.
  MacrosEnabled = d_.TabVisible(d_.Sheet("TSMakro")) && Edit(P::MAKIA) == 0 ? 1 : 0;
  Run({{"MAKIA", nullptr, F::None, Plain}, {"MAKJOBENDCANCEL", nullptr, F::None, Plain}});
  // 14: waiting and monitoring
  Run({{"WZ", "wartenaufz", F::None, Plain},
       {"WZO", "wartenaufzoben", F::None, Plain},
       {"WSP", "wartenaufspindel", F::None, Plain},
       {"WST", "wartenaufstart", F::None, Plain}});
  // Unticking wiederholung before the next list reads it back makes AW commit as 0 whenever WST is
  // 0.
  if (Edit(P::WST) == 0 && d_.wiederholung) d_.wiederholung->setChecked(false);
  Run({{"AW", "wiederholung", F::None, R},
       {"WAS", "wartenaufspannung", F::None, Plain},
       {"SENSAUTO", "sensorautomatik", F::None, Plain},
       {"SENSREF", "sensorreferenzfahrt", F::None, Plain},
       {"WNH", nullptr, F::None, Plain},
       {"WNS", nullptr, F::None, Plain},
       {"SZEIT", nullptr, F::None, Plain},
       {"NCDREHEN", nullptr, F::Reader, R}});
  // 15: data format
  Run({{"AI", "autoident", F::None, R}});
  // NCFENSTER is committed only on a switch. Switching off hides the file list, and switching on
  // passes the FileList request flag. An unchanged value is not committed at all.
  Edit(P::NCFENSTER) = Ticked(d_.CBNCFile) ? 1 : 0;
  if (!Ticked(d_.CBNCFile) && Stored(P::NCFENSTER) == 1) {
    HideFileList();
    Do(P::NCFENSTER);
  } else if (Ticked(d_.CBNCFile) && Stored(P::NCFENSTER) == 0) {
    Do(P::NCFENSTER, F::FileList);
  }
  Run({{"SPX", "xspieg", F::Reader, R},
       {"SPY", "yspieg", F::Reader, R},
       {"GI", "gesignore", F::None, R},
       {"PA00", "pa00ignore", F::Reader, R},
       {"DI", "drehignore", F::None, R},
       {"ZINV", "zinvert", F::Reader, R},
       {"VARNO", "ijabsolut", F::Reader, R},
       {"NOAO", "noautoout", F::None, R}});
  ReadRadios("SP");
  Do(P::SP, F::Preview, R);
  ReadRadios("AUTOSORT");
  Do(P::AUTOSORT, F::None, R);
  // 16: height-map levelling, only with a map loaded
  ReadRadios("AUTOMESSST");
  // The radio value was read back in all cases, but it is committed only with a surface map
  // loaded.
  if (SurfaceMapLoaded) {
    // Switching on turns surface correction off before the levelling handler runs. Switching off
    // only commits and calls the handler.
    if (Edit(P::AUTOMESSST) != 0 && Changed(P::AUTOMESSST)) {
      Do(P::AUTOMESSST, F::None, R);
      SurfaceCorrectionOn = 0;
      if (q_) imLevellingOnClick(*q_, &d_);
    } else if (Edit(P::AUTOMESSST) == 0 && Stored(P::AUTOMESSST) != 0) {
      Do(P::AUTOMESSST, F::None, R);
      if (q_) imLevellingOnClick(*q_, &d_);
    }
  }
  // 17, 18: accessories, laser and 3D-printing values
  Accessories();
  // All controls are read first and committed afterwards. NORMGREY alone raises the Reader flag.
  for (const auto& [key, control] : std::initializer_list<std::pair<const char*, const char*>>{
           {"KANTENREDUK", "vKantenReduktion"}, {"LASERB0", "vWeiss"}, {"LASERB50", "vGrau"},
           {"LASERB100", "vSchwarz"}, {"LASERMINPWM", "vGraustufenMin"}, {"LASERMAXPWM", "vGraustufenMax"},
           {"LASERPILPWM", "vLeistungPilotLaser"}, {"LASERUGRAY", "cbGrauStufen"},
           {"NORMGREY", "cbNormierungGreyScale"}})
    ReadBack(control, key);
  for (const char* key :
       {"KANTENREDUK", "LASERB0", "LASERB50", "LASERB100", "LASERMINPWM", "LASERMAXPWM", "LASERPILPWM", "LASERUGRAY"})
    Do(key, F::None, R);
  Do("NORMGREY", F::Reader, R);
  if (q_) {
    // The laser test actions follow the technology box itself, not the committed use entry.
    Enable(q_->Lasertest1, Ticked(d_.cbTechnologieLaser));
    Enable(q_->Laserschneidtest1, Ticked(d_.cbTechnologieLaser));
  }
  // 19
  LaserOptions();
  // Commits the use entries that Accessories derived from the option and technology boxes.
  for (const char* key : {"UR", "UT", "UD", "UP", "U3", "UL", "US"}) Do(key, F::Feed, R);
  Run({{"SZDZ", "szangedefzu", F::None, R},
       {"REFFREI", "reffrei", F::None, Plain},
       {"ZWEIRAMP", "CBZweiRamp", F::None, Plain}});
  // 20: main-window layout
  Layout();
  // 21: axes
  for (const char* key : {"AZX", "AZY", "AZZ", "ANX", "ANY", "ANZ"}) Do(key, F::MachineData, R);
  for (const char* key : {"GMX", "GMY", "GMZ", "GSX", "GSY", "GSZ", "RMPX", "RMPY", "RMPZ"}) Do(key, F::MachineData);
  for (const char* key : {"FX", "FY", "FZ"}) Do(key, F::MachineData, R);
  for (const char* key : {"RRX", "RRY", "RRZ"}) Do(key, F::Homing, R);
  for (const char* key : {"RR", "DREH", "MINDREH"}) Do(key);
  Do("TAKTLAENGE", F::MachineData, R);
  // Common axis limits are recomputed only when some commit or earlier step set ParamsChanged.
  if (ParamsChanged) UpdateCommonAxisLimits();
  for (const char* key : {"ABMX", "ABMY", "ABMZ", "ABNX", "ABNY", "ABNZ", "XNULLOFFS", "YNULLOFFS"}) Do(key, F::None, R);
  // 22, 23
  ToolAccessories();
  // Runs after the axis commits, and skips its display part when no main window exists.
  CriticalAreas();
  // 24: reference run and zero points
  for (const char* key : {"REFPOSX", "REFPOSY", "REFPOSZ", "OFFSETX", "OFFSETY", "OFFSETZ"}) Do(key, F::Homing, R);
  for (const char* key : {"SPIELX", "SPIELY", "SPIELZ", "SPIELU"}) Do(key, F::MachineData, R);
  Run({{"BAHNFAKTOR", nullptr, F::None, R},
       {"MBC", "mbcheck", F::None, R},
       {"USEMULTIPLE0", "cbUseMultipleZeroPoints", F::None, R},
       {"MNPNOT2PROF", "cbDontSaveMultipleZeroPointsToProfil", F::None, R}});
  // 25: fourth axis
  Run({{"X4AZ", nullptr, F::MachineData, R}, {"X4AN", nullptr, F::MachineData, R}, {"X4F", nullptr, F::MachineData, R},
       {"X4RR", nullptr, F::Homing, R},      {"X4OFF", nullptr, F::Homing, R},     {"X4GE", nullptr, F::PosMove, R},
       {"X4GM", nullptr, F::MachineData, R}, {"X4GS", nullptr, F::MachineData, R}, {"X4RMP", nullptr, F::MachineData, R},
       {"X4GM1", nullptr, F::Manual, R},     {"X4GM2", nullptr, F::Manual, R},     {"X4GR1", nullptr, F::Homing, R},
       {"X4GR2", nullptr, F::Homing, R},     {"X4RF", nullptr, F::None, R},        {"X4NULLREIHE", nullptr, F::None, R},
       {"X4PROG", nullptr, F::Reader, R},    {"HANDRAD", nullptr, F::None, Plain}, {"TAKTINV", "taktinv", F::MachineData, R}});
  // PRINT3D is read from CBM3D, the same box that gave MC3 in Accessories.
  ReadBack("CBM3D", P::PRINT3D);
  Do(P::PRINT3D, F::None, R);
  // 26: speeds, work area and units
  for (const char* key : {"GEX", "GEY", "GEZ"}) Do(key, F::PosMove);
  for (const char* key : {"GM1X", "GM1Y", "GM1Z", "GM2X", "GM2Y", "GM2Z"}) Do(key, F::Manual);
  for (const char* key : {"GR1X", "GR1Y", "GR1Z", "GR2X", "GR2Y", "GR2Z"}) Do(key, F::Homing);
  for (const char* key : {"EZ", "SDREH", "OVRRESET", "NX", "NY", "NZ", "MX", "MY", "MZ"}) Do(key);
  // Builds "N1X" through "N64": six offsets of four axes, 24 commits.
  for (int offset = 1; offset <= 6; ++offset)
    for (const char* axis : {"X", "Y", "Z", "4"}) Do(("N" + std::to_string(offset) + axis).c_str());
  Do("WTAST", F::Reader, R);
  for (const char* key : {"PX", "PY", "PZ"}) Do(key);
  // TLIFT commits with no flag, so a change raises the preview reload flag directly here.
  if (Changed(P::TLIFT)) ParamReloadFlags[PreviewParamsChanged] = 1;
  Run({{"TLIFT", nullptr, F::None, Plain},
       {"MADICKE", nullptr, F::None, Plain},
       {"SX", nullptr, F::Preview, R},
       {"SY", nullptr, F::Preview, R},
       {"SZ", nullptr, F::Preview, R},
       {"MA", nullptr, F::Reader, R},
       {"EINH", nullptr, F::Preview, R},
       {"SURBL", nullptr, F::None, Plain},
       // 27: work area and rotary axis
       {"AC", "abcheck", F::None, R},
       {"AD", "cbDefiniereGrenzen", F::None, R},
       {"USEAUTOLEVEL", "cbUseAutoLevelling", F::None, R},
       {"RARAD", nullptr, F::None, R}});
  ReadBack("RAEna", P::RAENA);
  if (Changed(P::RAENA)) {
    // A change commits RAENA, updates the rotary-axis factor, and then seeds x4auflw from the
    // stored X4AN divided by 1000, so a stored 90000 shows as 90.
    Do(P::RAENA, F::MachineData, R);
    UpdateRotaryAxisFactor();
    ParamsChanged = 1;
    if (d_.x4auflw) d_.x4auflw->SetInitialWert(Stored(P::X4AN) / 1000.0);
  }
  // 28: tangential axis
  ReadBack("CBTangens", P::SCHNENA);
  // Only a rise of exactly 1, such as 0 to 1, clears homing and disables both rehoming controls;
  // switching off leaves them alone.
  if (Edit(P::SCHNENA) - Stored(P::SCHNENA) == 1) {
    MachineHomed = 0;
    RehomingPossible = 0;
    if (q_) Enable(q_->rehoming, false);
    if (touch()) Enable(touch()->bPositionPruefen, false);
  }
  ReadRadios("SCHNENA2");
  ReadBack("aushebpupd", P::AUSHEBPUPD);
  ReadBack("dreh360", P::DREH360);
  // SCHNENA2, AUSHEBPUPD and DREH360 were read back above, so this list commits them without
  // reading again.
  Run({{"SCHNENA", nullptr, F::MachineData, R},
       {"SCHNENA2", nullptr, F::None, R},
       {"SCHNW1", nullptr, F::None, Plain},
       {"SCHNW2", nullptr, F::None, Plain},
       {"SCHNH", nullptr, F::None, Plain},
       {"AUSHEBPUPD", nullptr, F::None, Plain},
       {"DREH360", nullptr, F::None, R},
       {"NUANZX", nullptr, F::Preview, R},
       {"NUANZY", nullptr, F::Preview, R},
       {"NUDIFFX", nullptr, F::Preview, R},
       {"NUDIFFY", nullptr, F::Preview, R}});
  // 29: port and input devices
  Ports();
  // 30: keyboard and main-window options
  Run({{"LPT2PORT", nullptr, F::None, Plain},
       {"USBKEYPAD", nullptr, F::None, Plain},
       {"USLAYOUT", "CBUSLayout", F::None, Plain},
       {"BASICSET", "cbBasicSettings", F::None, Plain},
       {"KR", nullptr, F::Preview, Plain}});
  for (const char* key : {"TOP", "TOF", "TOB", "OEM", "GUPD1", "GUPD2"}) Do(key, F::None, R);
  Run({{"NNL", "nonumlock", F::None, R}});
  // 31: parameters kept in the controller
  ReadBack("paramcc", P::PCC);
  // Switching PCC on marks every entry dirty up to the first null key or kParamCount.
  if (Edit(P::PCC) != 0 && Stored(P::PCC) == 0)
    for (int n = 0; n < kParamCount && ParamTable[n].key; ++n) ParamTable[n].dirty = 1;
  Do(P::PCC, F::None, R);
  // The save and load controls are disabled while parameters are kept in the controller and it is
  // online.
  const bool inController = Stored(P::PCC) != 0 && !ControllerOffline;
  ParamsInController = inController ? 1 : 0;
  Enable(d_.BitBtn4, !inController);
  if (q_) {
    Enable(q_->ParamSichern, !inController);
    Enable(q_->ParamSichernals, !inController);
    Enable(q_->Laden1, !inController);
  }
  // 32: system options
  Run({{"REL", "relkoord", F::None, R},
       {"RRM", "refremain", F::None, R},
       {"LVZ", "leavez", F::None, R},
       {"LOG", "logfile", F::None, R},
       {"EDTL", "edittoollen", F::None, R}});
  // Tool lengths are editable only while the stored EDTL is nonzero.
  for (TVarEdit* length : d_.wlen)
    if (length) length->setReadOnly(Stored(P::EDTL) == 0);
  Run({{"TP2P", "toolpar2prj", F::None, R},     {"DM2", "dynamicm2", F::None, R},
       {"NOZD", "notzdown", F::None, R},        {"ZAXDIS", "zaxdis", F::None, R},
       {"ATCNOSTOP", "noatcstop", F::None, R},  {"FORCEHOM", "ForceHoming", F::None, R},
       {"JOGENDLESS", "JogEndless", F::None, R}, {"NOPRJPAR", "noprojectparams", F::None, R},
       {"NO3DATG0", "no3datg0", F::None, R},    {"NOAMHP", "noautomasshp", F::None, R},
       {"NOAMAI", "noautomassai", F::None, R},  {"OMAK", "ohnemakro", F::None, R},
       {"MAK2P", "makro2prj", F::None, R}});
  // 33: the tool page
  ToolPage();
  // 34: tool-length measuring
  for (const auto& [key, control] : std::initializer_list<std::pair<const char*, const char*>>{
           {"WLENA", "wlenanaus"}, {"LAUTOMESS", "wlautomess"}, {"LSCHNELL", "wlschnell"}, {"WLNULL", "wlnull"},
           {"WLSICHERN", "wlsichern"}})
    ReadBack(control, key);
  // The tool-length controls were read back above, so this list commits them from their edit
  // values.
  Run({{"WLENA", nullptr, F::None, R},
       {"LAUTOMESS", nullptr, F::None, R},
       {"LSCHNELL", nullptr, F::None, R},
       {"WLNULL", nullptr, F::None, R},
       {"WLSICHERN", nullptr, F::None, Plain},
       {"WLENX", nullptr, F::None, R},
       {"WLENY", nullptr, F::None, R},
       {"WLENZ", nullptr, F::None, R},
       // 35: brake angles
       {"USEGLBRAKEA", "cbUseGlobalBrakeAngle", F::None, R},
       {"GWBD1", nullptr, F::None, R}});
  // With the global brake angle on, all 30 tool edits take GWBD1 before Tools commits them; with
  // ten tools, only the first ten are committed.
  if (Stored(P::USEGLBRAKEA) != 0)
    for (int t = 0; t < 30; ++t) Edit(P::WBD1 + t) = Stored(P::GWBD1);
  // 36, 37
  Tools();
  // Writes only the message table; no entry is committed for it.
  InputMessages();
  // 38: the sequencer synchronises the parameters with the controller
  PushCommandOp(3);
  // 39, 40: profile mark and status bar
  ProfileMark();
  if (q_) {
    if (q_->StatusBarPanels[5])
      q_->StatusBarPanels[5]->setText(QStringLiteral("%1:%2").arg(Stored(P::NUANZX)).arg(Stored(P::NUANZY)));
    if (q_->StatusBarPanels[3])
      q_->StatusBarPanels[3]->setText(Stored(P::SCHNENA) ? QStringLiteral("T")
                                      : Stored(P::RAENA) ? QStringLiteral("R")
                                                         : QString());
    if (q_->StatusBar) q_->StatusBar->update();
  }
  Update3DPrintActive();
  // 41: work offsets, or the early end while a zero point is being written
  if (!WorkOffsets()) return false;
  // 42: the job again for a changed tool count
  if (d_.JobReloadNeeded) {
    // JobReloadNeeded is set by ToolAccessories when the tool count changed.
    if (q_) q_->ReloadCurrentJob();
    d_.JobReloadNeeded = 0;
  }
  // 43: current zero point
  if (Stored(P::USEMULTIPLE0) != 0) {
    // With multiple zero points, the active zero comes from the stored U entries and they are not
    // committed here.
    ActiveZeroX = Stored(P::UX);
    ActiveZeroY = Stored(P::UY);
    ActiveZeroZ = Stored(P::UZ);
  }
  // Runs before the U entries are committed below, so Changed still compares against the old zero
  // point.
  if (MachineHomed && (Changed(P::UX) || Changed(P::UY) || Changed(P::UZ) || Changed(P::X4U)))
    PositionRefreshRequest = 1;
  if (Stored(P::USEMULTIPLE0) == 0)
    for (int n : {P::UX, P::UY, P::UZ, P::X4U}) Do(n, F::Preview, R);
  // 44: the page to reopen
  if (!Ticked(d_.cbBasicSettings) && d_.ParamFenster->currentWidget() == d_.Sheet("TSMaschine")) {
    // Without basic settings, an acceptance made on TSMaschine moves the dialog to TSKoord and
    // records page 2.
    ShownPageNumber = 2;
    d_.ShowSheet(d_.Sheet("TSKoord"));
  }
  // The page to reopen next time is the one now shown.
  ReopenPageNumber = ShownPageNumber;
  // 45: the click guard
  GuardTick = Tick;
  // GuardTick records the moment of acceptance and DialogGuard is raised, before the dialog
  // returns.
  if (q_) q_->DialogGuard = 1;
  return true;
}

}  // namespace

// A temporary Acceptance runs all steps. The early end from WorkOffsets skips the remaining steps,
// and the result is not used.
void TPagesDlg::ParamFormOK() { Acceptance(*this).Run(); }
