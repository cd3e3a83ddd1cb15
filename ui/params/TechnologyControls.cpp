// The technology and accessory pages' own groups and captions that their handlers switch, and
// the wiring of those handlers.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <tuple>

#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "ui/params/PagesDlg.h"

namespace {

// A group box drawn around controls already on their sheet, beneath them so that they stay in
// view and take the mouse.
void FrameAround(TPagesDlg& d, const char* name, const char* title, std::initializer_list<const char*> members) {
  // Does nothing once a control of that name exists, so building again neither adds a second frame
  // nor renames one.
  if (d.Control(name)) return;
  QRect area;
  QWidget* parent = nullptr;
  // Only members that share the first found member's parent are counted. Their geometries, in that
  // parent's coordinates, are joined into one rectangle.
  for (const char* member : members)
    if (QWidget* w = d.Control(member); w && (!parent || w->parentWidget() == parent)) {
      parent = w->parentWidget();
      area = area.united(w->geometry());
    }
  // If none of the members exist, no frame is made.
  if (!parent) return;
  // Radios the form already grouped keep their box, under the name the handlers use.
  if (auto* box = qobject_cast<QGroupBox*>(parent)) {
    box->setTitle(QString::fromUtf8(title));
    // A box that already has a name keeps it. Its title is still replaced, and a new frame is made
    // inside it; that frame is hidden below.
    if (box->objectName().isEmpty()) {
      box->setObjectName(QString::fromLatin1(name));
      return;
    }
  }
  auto* group = new QGroupBox(QString::fromUtf8(title), parent);
  group->setObjectName(QString::fromLatin1(name));
  // Leaves 16 px above for the title and 4 px on the other sides. Example: members spanning
  // (10,40) 100×60 give a frame at (6,24) 108×80.
  group->setGeometry(area.adjusted(-4, -16, 4, 4));
  group->lower();
  // Members spread over the page's columns, or already framed, get no frame drawn across others.
  if (area.width() > 260 || qobject_cast<QGroupBox*>(parent)) group->hide();
}

// The caption label that the form placed beside a field takes the name the handlers use.
void NameCaption(TPagesDlg& d, const char* field, const char* name) {
  // The form's caption is the field's name plus "Label", e.g. "olzkorrLabel" becomes "Label245".
  // Nothing happens if the target name is already taken or no such label exists.
  if (d.Control(name)) return;
  if (QLabel* label = d.findChild<QLabel*>(QString::fromLatin1(field) + QStringLiteral("Label")))
    label->setObjectName(QString::fromLatin1(name));
}

// Places a 30 px wide label 3 px right of the field and 2 px lower. Example: a field at x 100, 60
// wide, puts it at x 163.
void UnitBeside(TPagesDlg& d, const char* field, const char* name, const char* caption) {
  QWidget* w = d.Control(field);
  if (!w || d.Control(name)) return;
  auto* label = new QLabel(QString::fromUtf8(caption), w->parentWidget());
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(w->x() + w->width() + 3, w->y() + 2, 30, w->height());
}

}  // namespace

// Captions are renamed first because the frames below list those new names, e.g. "Label245" in
// GBZHKTE.
void TPagesDlg::BuildTechnologyControls() {
  const std::pair<const char*, const char*> captions[] = {
      {"VEZHKAEOff", "LZHKAEOff"},       {"VEZHKAETot", "LZHKAETot"},         {"VEZHKAEVerst", "LZHKAEVerst"},
      {"VEZHKOSMess", "LZHKOSMess"},     {"VEZHKOSDick", "LZHKOSDick"},       {"VEZHKOSSchnitt", "LZHKOSSchnitt"},
      {"VEZHKOSRueck", "LZHKOSRueck"},   {"VEZHKOSZeit", "LZHKOSZeit"},       {"olzkorr", "Label245"},
      {"VEZHKSchnittGes", "Label12"},    {"vLeistungPilotLaser", "lLeistungPilotLaser"},
      {"vGraustufenMax", "lGraustufenMax"}, {"vGraustufenMin", "lGraustufenMin"}};
  for (const auto& [field, name] : captions) NameCaption(*this, field, name);
  // These label names are members of kLaserSettings, so the laser handlers switch them with the
  // fields.
  UnitBeside(*this, "vLeistungPilotLaser", "lProzentLeistungPilotLaser", "%");
  UnitBeside(*this, "vGraustufenMax", "lProzentMax", "%");
  UnitBeside(*this, "vGraustufenMin", "lProzentMin", "%");

  // The grey-level sliders stand upright, black at the top (level = 100 - position).
  for (QSlider* bar : {tbWeiss, tbGrau, tbSchwarz}) {
    bar->setOrientation(Qt::Vertical);
    bar->setTickPosition(QSlider::NoTicks);
    // Range 0–100, so the level 100 − position is also 0–100.
    bar->setRange(0, 100);
  }
  // With level = 100 − position, white starts at level 0, grey at 50 and black at 100.
  tbWeiss->setValue(100);
  tbGrau->setValue(50);
  tbSchwarz->setValue(0);
  if (QWidget* page = Sheet("TSTechnologieLaser")) {
    auto* group = qobject_cast<QGroupBox*>(Control("gbGrauStufen"));
    if (group) {
      group->setTitle(QStringLiteral("Graustufenabgleich"));
      // Pins the box near the page's right edge. Example: a page 600 wide gives x 386; a page 420
      // wide or less gives x 400.
      group->setGeometry(page->width() > 420 ? page->width() - 214 : 400, 128, 208, 140);
      // Each entry is one column of the box: caption, slider, edit and percent sign.
      const std::tuple<const char*, QSlider*, TVarEdit*, const char*> levels[] = {
          {"Label130", tbWeiss, vWeiss, "lProzentWeiss"},
          {"Label135", tbGrau, vGrau, "lProzentGrau"},
          {"Label142", tbSchwarz, vSchwarz, "lProzentSchwarz"}};
      int x = 6;
      for (const auto& [labelName, bar, edit, percentName] : levels) {
        // Reparenting makes these geometries relative to the group box; missing controls are
        // skipped.
        for (QWidget* w : {Control(labelName), static_cast<QWidget*>(bar), static_cast<QWidget*>(edit),
                           Control(percentName)})
          if (w) w->setParent(group);
        if (auto* label = qobject_cast<QLabel*>(Control(labelName))) {
          label->setGeometry(x, 16, 64, 16);
          label->setAlignment(Qt::AlignHCenter);
        }
        bar->setGeometry(x + 20, 32, 24, 74);
        edit->setGeometry(x + 2, 110, 48, 20);
        if (QWidget* percent = Control(percentName)) percent->setGeometry(x + 52, 112, 12, 16);
        // The sliders' own captions of the form's columns would name them twice.
        if (QWidget* caption = findChild<QLabel*>(bar->objectName() + QStringLiteral("Label"))) caption->hide();
        // Columns sit at x 6, 73 and 140. The last one ends at 204, inside the 208 px box.
        x += 67;
      }
      // Qt hides a widget when its parent changes, so every direct child of the box is shown
      // again.
      for (QWidget* w : group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->show();
    }
  }

  // These frame names are members of kPlasma or of the analog group, so the height-control
  // handlers can switch each frame as a whole.
  FrameAround(*this, "GroupBox68", "Z-Höhen-Nachführung",
              {"RBZHKKeine", "RBZHKTast", "RBZHKEing", "RBZHKAnalog", "RBZHKTolmik", "RBZHKTolmikPro"});
  FrameAround(*this, "GBZHKTE", "Tastatur/Eingänge/Proma", {"Label245", "olzkorr"});
  FrameAround(*this, "GBZHKAnalog", "Analogeingang (TUMHC)",
              {"LZHKAEOff", "VEZHKAEOff", "LZHKAETot", "VEZHKAETot", "LZHKAEVerst", "VEZHKAEVerst"});
  FrameAround(*this, "GBZHKOS", "Oberflächensensor",
              {"LZHKOSMess", "VEZHKOSMess", "LZHKOSDick", "VEZHKOSDick", "LZHKOSSchnitt", "VEZHKOSSchnitt",
               "LZHKOSRueck", "VEZHKOSRueck", "LZHKOSZeit", "VEZHKOSZeit"});
  // The shading frames' names appear in kLaserShading and kGrinding, so the technology handlers
  // reach them.
  FrameAround(*this, "GBFarbschattierung", "Farbschattierung",
              {"GBFarbAus", "GBFarbZ", "GBFarbDreh", "GBFarbDrehNeg", "GBFarbZ2"});
  FrameAround(*this, "GroupBox27", "Farbschattierung",
              {"rbLaserGraustufenPWM", "rbLaserGraustufenPWMInvertiert", "rbKeine"});
  FrameAround(*this, "GroupBox74", "Farbschattierung",
              {"rbSchleifenGraustufenPWM", "rbSchleifenGraustufenPWMInvertiert"});

  // The input-message slots' labels, one above each message line.
  static const char* const labels[10] = {"Label221", "Label222", "Label223", "Label224", "Label225",
                                         "Label226", "Label227", "Label273", "Label274", "Label275"};
  // Adds caption k only where message edit k exists and no label of that name does. Example: k = 7
  // yields "Label273" reading "I188", 34 px left of its edit.
  for (int k = 0; k < 10; ++k)
    if (MEdit[k] && !Control(labels[k])) {
      auto* label = new QLabel(QStringLiteral("I%1").arg(181 + k), MEdit[k]->parentWidget());
      label->setObjectName(QString::fromLatin1(labels[k]));
      label->setGeometry(MEdit[k]->x() - 34, MEdit[k]->y() + 2, 32, MEdit[k]->height());
    }
}

// Each wiring call takes the control found now, so BuildTechnologyControls must run first for the
// frames and labels it creates.
void TPagesDlg::WireTechnologyHandlers() {
  using namespace VclEvents;
  OnChange(tbWeiss, [this](QObject*) { tbWeissChange(); });
  OnChange(tbGrau, [this](QObject*) { tbGrauChange(); });
  OnChange(tbSchwarz, [this](QObject*) { tbSchwarzChange(); });
  OnChange(vWeiss, [this](QObject*) { vWeissChange(); });
  OnChange(vGrau, [this](QObject*) { vGrauChange(); });
  OnChange(vSchwarz, [this](QObject*) { vSchwarzChange(); });
  // Both grey-level boxes share one handler, which covers either one changing.
  for (QCheckBox* box : {cbGrauStufen, cbNormierungGreyScale}) OnClick(box, [this](QObject*) { cbGrauStufenClick(); });

  // All six height-control radios and three option boxes run RBZHKKeineClick. Any change therefore
  // recomputes the whole height-control state from the current ticks.
  for (const char* name : {"RBZHKKeine", "RBZHKTast", "RBZHKEing", "RBZHKAnalog", "RBZHKTolmik", "RBZHKTolmikPro",
                           "CBZHKOSEna", "CBZHKAGignore", "CBZHKZKoordIgnore"})
    OnClick(qobject_cast<QAbstractButton*>(Control(name)), [this](QObject*) { RBZHKKeineClick(); });

  const std::pair<const char*, void (TPagesDlg::*)()> radios[] = {
      {"rbLaserGraustufenPWM", &TPagesDlg::rbLaserGraustufenPWMClick},
      {"rbLaserGraustufenPWMInvertiert", &TPagesDlg::rbLaserGraustufenPWMInvertiertClick},
      {"rbSchleifenGraustufenPWM", &TPagesDlg::rbSchleifenGraustufenPWMClick},
      {"rbSchleifenGraustufenPWMInvertiert", &TPagesDlg::rbSchleifenGraustufenPWMInvertiertClick},
      {"GBFarbAus", &TPagesDlg::GBFarbAusClick},
      {"rbKeine", &TPagesDlg::rbKeineClick}};
  for (const auto& [name, handler] : radios)
    OnClick(qobject_cast<QAbstractButton*>(Control(name)), [this, handler = handler](QObject*) { (this->*handler)(); });
  OnClick(CBTangens, [this](QObject*) { CBTangensClick(); });

  const std::pair<const char*, void (TPagesDlg::*)()> shows[] = {
      {"TSTechnologieLaser", &TPagesDlg::TSTechnologieLaserShow},
      {"TSTechnologieSchleifen", &TPagesDlg::TSTechnologieSchleifenShow},
      {"TSTechnologie3DDruck", &TPagesDlg::TSTechnologie3DDruckShow},
      {"TSMaschinenAnzeige", &TPagesDlg::TSMaschinenAnzeigeShow},
      {"TSMaschineUeberwachung", &TPagesDlg::TSMaschineUeberwachungShow},
      {"TSMaschineMeldungen", &TPagesDlg::TSMaschineMeldungenShow},
      {"TSMaschineBahnSteuerung", &TPagesDlg::TSMaschineBahnSteuerungShow},
      {"TSMaschineSpindel", &TPagesDlg::TSMaschineSpindelShow}};
  // Each show handler records its page's help number, and some also refresh their page's enabled
  // state.
  for (const auto& [sheet, handler] : shows)
    SetSheetOnShow(Sheet(sheet), [this, handler = handler](QWidget*) { (this->*handler)(); });

  OnClick(cbAutomatischerWechsler, [this](QObject*) { cbAutomatischerWechslerClick(); });
  OnClick(qobject_cast<QAbstractButton*>(Control("CBMMeldung")), [this](QObject*) { CBMMeldungClick(); });
  // All these boxes share one mouse-up handler, which receives the released box as sender;
  // CBMMeldung also keeps its click handler above.
  for (const char* name :
       {"CBMRundgravur", "CBMTangential", "CBMDosieren", "CBMPlasma", "CBM3D", "CBMDigitalisieren", "CBMLaser",
        "CBMSchleifen", "CBM4Achse", "CBMMeldung", "CBMMakro", "CBMDoppelkopf", "CBMLaenge", "cbAutomatischerWechsler",
        "cbAutomatischerWechslerMitAchse4", "CBMTaster", "cbAbtastPlatte", "cb30Werkzeuge", "cbTaserblockFestMontiert",
        "cbUseMaterialDicke", "cbSetMaxZ", "cbAutoHomingAtStart", "cbHomingWithI250", "cbJobStartWithI255",
        "cbAutoRepeatJob"})
    OnMouseUp(Control(name), [this](QObject* sender) { CBMMakroMouseUp(sender); });
}
