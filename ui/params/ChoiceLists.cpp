/*
 * Fills the parameters dialog's choice lists and selects each entry from its parameter's edit
 * value. The lists take language texts, built-in German items or fixed names. Helper functions
 * rebuild, retext or only select a combo box. Each of them ignores a null box and turns an
 * out-of-range index into no selection. DesignItems serves the German items from a table built
 * once, and FillChoiceLists also fills missing default tool names and refills the two macro lists
 * without losing their current rows.
 */
#include "ui/params/ChoiceLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <map>
#include <string>
#include <vector>

#include "app/LanguageTexts.h"
#include "platform/TextCodec.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/ParamTextStores.h"
#include "ui/aux/Stopwatch.h"
#include "ui/params/PagesDlg.h"

namespace {

using Items = std::vector<const char*>;

// Built on first call as a function-local static and returned by reference afterwards.
const std::map<std::string, Items>& DesignTable() {
  static const std::map<std::string, Items> table = {
      {"OvrReset", {"Maschinen Reset", "Programm Reset", "Neue Datei", "Jobstart"}},
      {"CBHandrad", {"Keiner", "Quorvex QW-10/QW-20", "XHC-PHB04B-4", "XHC-HB04"}},
      {"CBWindowSize", {"1 fach", "1,25 fach", "1,5 fach", "1,75", "2 fach", "Ganzer Bildschirm"}},
      {"CBStyles", {"Windows", "Windows10", "Windows10 Dark", "Aqua Graphite", "Aqua Light Slate", "Cyan Dusk",
                    "Iceberg Classico", "Onyx Blue", "Sky", "Tablet Light", "Tablet Dark", "Jet", "Diamond", "Vapor",
                    "Radiant", "Emerald", "Copper"}},
      {"masseinheit", {"1/10 mm", "1/40 mm", "1/100 mm", "1/1000 mm", "1 mil", "1/10 mil", "1/72 mil"}},
      {"einheit", {"mm + mm/s", "mm + mm/min", "inch + inch/min"}},
      {"refreihe", {"z-x-y", "z-y-x", "x-y-z", "x-z-y", "y-x-z", "y-z-x", "x-y", "y-x"}},
      {"werkwech", {"nein", "ja", "manuell", "automatisch"}},
      {"startend", {"stehen bleiben", "Nullpunkt", "Parkposition", "Nullpinkt+Sicherheit"}},
      {"nullpunkt", {"Links unten", "Koordinatenursprung", "Zentrum", "Rechts unten", "Rechts mitte", "Links oben"}},
      {"gameport", {"Keiner", "Gameport1", "Gameport2", "USB", "USB 3DConnexion"}},
      {"keypad", {"kein", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6", "Keypad 7",
                  "Keypad 8"}},
      {"USBKeypad", {"kein", "USB-Keypad 1", "USB-Keypad 2", "USB-Keypad 3", "USB-Keypad 4", "USB-Keypad 5"}},
      {"richtx", {"nein", "ja"}},
      {"richty", {"nein", "ja"}},
      {"richtz", {"nein", "ja"}},
      {"x4richt", {"nein", "ja"}},
      {"refrichtx", {"neg.", "pos."}},
      {"refrichty", {"neg.", "pos."}},
      {"refrichtz", {"neg.", "pos."}},
      {"x4refricht", {"neg.", "pos."}},
      {"x4refreihe", {"zuerst", "zuletzt", "keine"}},
      {"x4nullreihe", {"zuerst", "zuletzt", "keine"}},
      {"x4prog", {"U", "V", "W", "A", "B", "C", "E"}},
      {"cbx4progLink", {"U", "V", "W", "A", "B", "C", "E"}},
      {"drehen", {"0°", "90°", "180°", "270°"}},
      {"combaud", {"4800", "9600", "19200", "38400", "57600", "115200"}},
      {"com", {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8"}},
  };
  return table;
}

// The macro events in the order of their numbers (position = event number - 1).
const int kMacroEventIds[36] = {121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132,
                                133, 134, 171, 172, 207, 208, 209, 210, 211, 212, 213, 214,
                                215, 216, 316, 317, 318, 319, 320, 321, 322, 323, 324, 325};
// The macro commands in the order the macro editor turns into command kinds.
const int kMacroCommandIds[49] = {140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152,
                                  244, 245, 246, 247, 481, 482, 248, 153, 154, 155, 156, 157, 158,
                                  159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 217,
                                  218, 219, 220, 221, 222, 223, 224, 308, 92,  445};

QString Text(int section, int id) { return QString::fromStdString(GetText(section, id)); }

// The pending edit value, not the committed one.
int Edit(int n) { return ParamTable[n].editValue; }

// Clears the list, adds the texts of section 4 and selects the entry.
void Rebuild(QComboBox* box, std::initializer_list<int> ids, int selected) {
  // A null box is ignored. A selection outside 0..count-1 becomes -1, so with four ids a selected
  // value of 4 leaves nothing selected.
  if (!box) return;
  box->clear();
  for (int id : ids) box->addItem(Text(4, id));
  box->setCurrentIndex(selected >= 0 && selected < box->count() ? selected : -1);
}

void Select(QComboBox* box, int selected) {
  if (box) box->setCurrentIndex(selected >= 0 && selected < box->count() ? selected : -1);
}

// Replaces the first items with the texts, keeps the rest, selects the entry.
void Retext(QComboBox* box, std::initializer_list<int> ids, int selected) {
  // Only renames existing items and never adds any. With two items and three ids, the third id is
  // skipped.
  if (!box) return;
  int i = 0;
  for (int id : ids) {
    if (i < box->count()) box->setItemText(i, Text(4, id));
    ++i;
  }
  Select(box, selected);
}

void RebuildKeepingIndex(QListWidget* list, const int* ids, int count) {
  if (!list) return;
  // The row is read before clearing so the same position is selected again in the new texts.
  const int index = list->currentRow();
  list->clear();
  for (int i = 0; i < count; ++i) list->addItem(Text(4, ids[i]));
  list->setCurrentRow(index);
}

void TitleRow(QTableWidget* table, int first, int second) {
  if (table) table->setHorizontalHeaderLabels({Text(4, first), Text(4, second)});
}

}  // namespace

// Returns an empty list for a name that is not in the table.
QStringList DesignItems(const QString& controlName) {
  QStringList items;
  const auto it = DesignTable().find(controlName.toStdString());
  if (it != DesignTable().end())
    for (const char* item : it->second) items << QString::fromUtf8(item);
  return items;
}

void TPagesDlg::FillChoiceLists() {
  NeuladenBtn->setToolTip(Text(7, 20));

  // Unnamed tools get their default name, in the language of this moment.
  const int toolCount = ParamTable[P::WERK30].value != 0 ? 30 : 10;
  for (int i = 0; i < toolCount && i < kToolNames; ++i) {
    if (!ToolNameTable[i].empty()) continue;
    // Tools 0 to 9 use ids 207 onward, and later tools use 540 + i, so tool 12 takes text 552.
    const std::string text = GetText(4, i < 10 ? 207 + i : 540 + i);
    // The table keeps what the 8-bit file can hold; the field shows the whole text.
    ToolNameTable[i] = Cp1252ToUtf8(Utf8ToCp1252(text).substr(0, kToolNameLength));
    // Only the ten tools of the current group have a name field. With ToolGroupOffset 10, tool 13
    // fills wbez[3].
    if (i >= ToolGroupOffset && i < ToolGroupOffset + 10) wbez[i - ToolGroupOffset]->setText(QString::fromStdString(text));
  }

  // Only the first item takes the language text. The later items keep their device names.
  gameport->setItemText(0, Text(4, 88));
  Select(gameport, Edit(P::JSTCK));
  keypad->setItemText(0, Text(4, 88));
  Select(keypad, Edit(P::SS_));
  USBKeypad->setItemText(0, Text(4, 452));
  Select(USBKeypad, Edit(P::USBKEYPAD));

  Rebuild(OvrReset, {202, 203, 204, 205}, Edit(P::OVRRESET));
  texte->clear();
  for (int i = 0; i < GetLanguageCount(); ++i) texte->addItem(QString::fromStdString(LanguageNames[i]));
  Select(texte, Edit(P::TX));
  CBHandrad->clear();
  CBHandrad->addItem(Text(4, 88));
  for (const char* kind : {"Quorvex QW-10/QW-20", "XHC-PHB04B-4", "XHC-HB04"}) CBHandrad->addItem(kind);
  Select(CBHandrad, Edit(P::HANDRAD));
  // Filled with no selection here and selected after the styles.
  Rebuild(CBWindowSize, {371, 372, 373, 374, 375, 376}, -1);
  CBStyles->clear();
  CBStyles->addItems(DesignItems(QStringLiteral("CBStyles")));
  Select(CBStyles, Edit(P::WINST));
  Select(CBWindowSize, Edit(P::SCREEN));

  // These two lists keep their German design items, looked up by the box's object name.
  for (QComboBox* box : {masseinheit, einheit}) {
    box->clear();
    box->addItems(DesignItems(box->objectName()));
  }
  Select(masseinheit, Edit(P::MA));
  Select(einheit, Edit(P::EINH));

  // The two items are renamed with texts 45 and 46 further down.
  refrichtx->clear();
  refrichtx->addItems({QStringLiteral("neg."), QStringLiteral("pos.")});
  Select(refrichtx, Edit(P::RRX));
  refreihe->clear();
  refreihe->addItems(DesignItems(QStringLiteral("refreihe")));
  Select(refreihe, Edit(P::RR));

  Rebuild(werkwech, {55, 56, 57, 58}, -1);
  werkwechsel->setText(Text(4, 54));
  // Same rule as the changer box handler, but driven by the ATW edit value.
  if (Edit(P::ATW) != 0)
    werkwech->addItem(Text(4, 99));
  else if (Edit(P::WW) > 3)
    ParamTable[P::WW].editValue = 1;
  Select(werkwech, Edit(P::WW));

  Rebuild(startend, {51, 52, 53, 265}, Edit(P::SEP));

  Rebuild(nullpunkt, {62, 63, 64, 302, 303, 304}, -1);
  // With several zero points the list is locked, and the committed NP value, not the edit value,
  // is set to 1.
  if (Edit(P::USEMULTIPLE0) != 0) {
    // Several zero points: the job's own zero point is always the coordinate origin.
    Select(nullpunkt, 1);
    nullpunkt->setEnabled(false);
    ParamTable[P::NP].value = 1;
  } else {
    Select(nullpunkt, Edit(P::NP));
    nullpunkt->setEnabled(true);
  }

  Retext(richtx, {55, 56}, Edit(P::FX));
  Retext(richty, {55, 56}, Edit(P::FY));
  Retext(richtz, {55, 56}, Edit(P::FZ));
  Retext(refrichtx, {45, 46}, Edit(P::RRX));
  Retext(refrichty, {45, 46}, Edit(P::RRY));
  Retext(refrichtz, {45, 46}, Edit(P::RRZ));
  Retext(x4refreihe, {186, 187, 206}, Edit(P::X4RF));
  Retext(x4nullreihe, {186, 187, 227}, Edit(P::X4NULLREIHE));
  Retext(x4richt, {55, 56}, Edit(P::X4F));
  Retext(x4refricht, {45, 46}, Edit(P::X4RR));
  TitleRow(VLEEingang, 279, 281);
  TitleRow(VLEAusgang, 280, 281);

  // Both lists are rebuilt in the current language while keeping their rows: 36 macro events and
  // 49 macro commands.
  RebuildKeepingIndex(ListBox1, kMacroEventIds, 36);
  RebuildKeepingIndex(ListBox3, kMacroCommandIds, 49);

  NeuladenBtn->setToolTip(Text(7, 20));
}

// Does nothing when the stopwatch form does not exist.
void TPagesDlg::ApplyStopwatchTexts() {
  if (!uhrform) return;
  uhrform->setWindowTitle(Text(5, 24));
  uhrform->BitBtn1->setText(Text(3, 40));
  uhrform->BitBtn2->setText(Text(3, 41));
  uhrform->BitBtn3->setText(Text(3, 42));
}
