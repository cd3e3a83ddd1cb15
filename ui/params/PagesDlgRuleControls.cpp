/*
 * Creates or moves the labels, group boxes and button that other code of the dialog finds by
 * object name. BuildRuleControls reuses a label when one of that name exists and otherwise makes a
 * new one, then places each unit label just right of its field. It renames existing caption labels
 * to the names that are looked up later. It adds titled group boxes side by side on given sheets,
 * and a "..." button beside the levelling file field. It needs the sheets and fields to exist
 * already, because everything is reached through Sheet and findChild.
 */
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <string>

#include "ui/params/PagesDlg.h"
#include "ui/params/UnitLabels.h"

// The controls that the fill's enabling and visibility rules and the unit choice work on:
// the unit labels beside their fields, the captions and groups that follow the boxes, and the
// levelling file button.

namespace {

// The label is parented, so Qt owns and deletes it, and its object name lets a later findChild
// find it again.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

void TPagesDlg::BuildRuleControls() {
  using namespace UnitLabels;
  struct Defaults {
    const Group& group;
    const char* caption;
  };
  // Each name in a UnitLabels group gets the group's default caption and is placed beside the
  // field that FieldBeside gives for it.
  const Defaults groups[] = {{kLengths, "mm"},           {kSpeeds, "mm/s"},         {kPerRevolution, "mm/U"},
                             {kFourthPerRevolution, "mm/U"}, {kFourthPositions, "mm"}, {kFourthSpeeds, "mm/s"}};
  // Reuses a label of that name or creates one. Without a field, a new label goes to
  // TSMaschineReferenzfahrt at a fixed spot. With a field, the label sits 3 px right of it and 2
  // px lower, 40 px wide: a field at x 100, y 20, width 80 puts the label at 183, 22.
  auto placeBeside = [this](const char* name, const char* fieldName, const QString& caption) {
    QWidget* field = fieldName ? findChild<QWidget*>(QString::fromLatin1(fieldName)) : nullptr;
    QLabel* label = findChild<QLabel*>(QString::fromLatin1(name));
    if (!label) {
      label = NewLabel(field ? field->parentWidget() : Sheet("TSMaschineReferenzfahrt"), name, caption);
      // The fixed geometry is applied only to a label created without a field; an existing label
      // keeps its position.
      if (!field) label->setGeometry(6, 318, 60, 20);
    }
    if (field) {
      // Geometry is relative to the parent, so the label must share the field's parent before it
      // is placed by the field's coordinates.
      if (label->parentWidget() != field->parentWidget()) label->setParent(field->parentWidget());
      label->setGeometry(field->x() + field->width() + 3, field->y() + 2, 40, field->height());
    }
    // An existing caption is kept; the default fills only an empty label.
    if (label->text().isEmpty()) label->setText(caption);
  };
  for (const Defaults& d : groups)
    for (int i = 0; i < d.group.count; ++i)
      placeBeside(d.group.names[i], FieldBeside(d.group.names[i]), QString::fromLatin1(d.caption));
  // For k 1 to 3 this places lKBkUnit1 beside vKBkMinX and lKBkUnit2 beside vKBkMaxX, both
  // captioned mm.
  for (int k = 1; k <= 3; ++k) {
    const std::string unit1 = "lKB" + std::to_string(k) + "Unit1", unit2 = "lKB" + std::to_string(k) + "Unit2";
    const std::string min = "vKB" + std::to_string(k) + "MinX", max = "vKB" + std::to_string(k) + "MaxX";
    placeBeside(unit1.c_str(), min.c_str(), QStringLiteral("mm"));
    placeBeside(unit2.c_str(), max.c_str(), QStringLiteral("mm"));
  }
  placeBeside("lUnitGlobalBrakeAngle", "vGlobalBrakeAngle", QStringLiteral("Grad"));
  // The pairs list the field first, so the order is swapped when they are passed to placeBeside.
  for (auto [field, name] : std::initializer_list<std::pair<const char*, const char*>>{
           {"vWeiss", "lProzentWeiss"}, {"vGrau", "lProzentGrau"}, {"vSchwarz", "lProzentSchwarz"}})
    placeBeside(name, field, QStringLiteral("%"));

  // The captions of the fields that the rules enable with their boxes.
  for (auto [pair, name] : std::initializer_list<std::pair<const char*, const char*>>{
           {"RADurchmesserLabel", "lRundAchseDurchmesser"}, {"TanW1Label", "lTangentialWinkelStop"},
           {"TanW2Label", "lTangentialWinkelAusheben"}, {"TanHLabel", "lTangentialHoeheAusheben"},
           {"vMaterialDickeLabel", "lMaterialDicke"}, {"vGlobalBrakeAngleLabel", "lGlobalBrakeAngle"},
           {"surfaceblockLabel", "lTastermass"}, {"vWeissLabel", "Label130"}, {"vGrauLabel", "Label135"},
           {"vSchwarzLabel", "Label142"}})
    if (QLabel* label = findChild<QLabel*>(QString::fromLatin1(pair))) label->setObjectName(QString::fromLatin1(name));

  struct GroupBox {
    const char* sheet;
    const char* name;
    const char* title;
  };
  const GroupBox boxes[] = {{"TSTechnologieLaser", "gbGrauStufen", "Graustufen"},
                            {"TSMaschineBahnSteuerung", "gbBremswinkel", "Bremswinkel"},
                            {"TSAbtastPlatte", "gbTasterBlock", "Tasterblock"},
                            {"TSAbtastPlatte", "gbAbtastplatte", "Abtastplatte"},
                            {"TSTechnologieRundachse", "GBRundachse", "Rundachse"}};
  // Boxes that follow each other on one sheet get increasing slots 150 px apart, so the two
  // TSAbtastPlatte boxes land at x 6 and 156. A different sheet resets the slot to 0, so boxes of
  // one sheet must stay adjacent in the list.
  int slot = 0;
  const QWidget* lastSheet = nullptr;
  for (const GroupBox& b : boxes) {
    QWidget* sheet = Sheet(b.sheet);
    slot = sheet == lastSheet ? slot + 1 : 0;
    lastSheet = sheet;
    // The sheet owns the group box.
    auto* group = new QGroupBox(QString::fromUtf8(b.title), sheet);
    group->setObjectName(QString::fromLatin1(b.name));
    group->setGeometry(6 + slot * 150, 300, 140, 40);
  }
  // The button is added only when the levelling file field exists. It sits 4 px right of that
  // field, 28 px wide, at the field's height.
  if (QWidget* file = findChild<QWidget*>("eAutoMessDatei")) {
    auto* button = new QPushButton(QStringLiteral("..."), file->parentWidget());
    button->setObjectName("UseAutoLevelling");
    button->setGeometry(file->x() + file->width() + 4, file->y(), 28, file->height());
  }
}
