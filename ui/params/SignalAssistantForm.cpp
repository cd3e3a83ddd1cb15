/*
 * Creates the signal assistant's widgets in code, places them together with the list widgets and
 * address edits found on the dialog by name, and connects their handlers. BuildSignalControls also
 * adds labels on other pages that name assigned lines, and a picture button for each message
 * image. WireSignalHandlers relies on the button, radio and edit pointers that BuildSignalControls
 * sets, so the build has to come first. Positions stack downward from a fixed row height: model
 * radios, extension radios, the two lists, their pin boxes and apply buttons, then the address
 * panel.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>

#include "components/VclEvents.h"
#include "ui/params/PagesDlg.h"

// The signal assistant page as designed: the model radios, the extension radios with the
// pin-test button, the two line lists with their pin lists and apply buttons, the port
// address panel; the labels on other pages that name assigned lines; the messages page's
// picture buttons.

namespace {

// Height of one row of controls; radios and labels use kRow - 4 and buttons kRow + 2.
constexpr int kRow = 22;

QRadioButton* NewRadio(QWidget* panel, const char* name, const char* caption, int x, int width) {
  auto* radio = new QRadioButton(QString::fromUtf8(caption), panel);
  radio->setObjectName(QString::fromLatin1(name));
  radio->setGeometry(x, 2, width, kRow - 4);
  return radio;
}

QLabel* NewLabel(QWidget* parent, const char* name, const char* caption, int x, int y, int width) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(x, y, width, kRow - 4);
  return label;
}

QWidget* NewPanel(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setProperty("VclClass", QStringLiteral("TPanel"));
  panel->setGeometry(x, y, width, height);
  return panel;
}

}  // namespace

void TPagesDlg::BuildSignalControls() {
  QWidget* page = Sheet("TSMaschineSignalAssistent");

  Panel17 = NewPanel(page, "Panel17", 4, 2, 604, kRow);
  const struct {
    QRadioButton** radio;
    const char* name;
    const char* caption;
    int width;
  } models[] = {{&RBUSB, "RBUSB", "USB", 56},          {&RBUSBSC, "RBUSBSC", "USB ST", 74},
                {&RBUSB100, "RBUSB100", "USB Tar100", 94}, {&RBUSB2, "RBUSB2", "USB2", 62},
                {&RBUSB2SC, "RBUSB2SC", "USB2 ST", 80},  {&RBUSB2100, "RBUSB2100", "USB2 Tar100", 100},
                {&RBNET, "RBNET", "NET", 56}};
  // Model radios sit side by side with 4 pixels between them, so the second starts at 2 + 56 + 4 =
  // 62. All are disabled and only show the model.
  int x = 2;
  for (const auto& m : models) {
    *m.radio = NewRadio(Panel17, m.name, m.caption, x, m.width);
    (*m.radio)->setEnabled(false);
    x += m.width + 4;
  }
  RBUSB100->setChecked(true);

  Panel13 = NewPanel(page, "Panel13", 4, 2 + kRow, 470, kRow);
  RBCPU = NewRadio(Panel13, "RBCPU", "CPU", 2, 70);
  RBXQ904517 = NewRadio(Panel13, "RBXQ904517", "CPU+XQ904517", 76, 120);
  RBLPT2 = NewRadio(Panel13, "RBLPT2", "CPU+LPT2", 200, 100);
  RBLPT2BIDI = NewRadio(Panel13, "RBLPT2BIDI", "CPU+LPT2 BiDi", 304, 130);
  EATestBtn = new QPushButton(QStringLiteral("Signalpins testen"), page);
  EATestBtn->setObjectName("EATestBtn");
  EATestBtn->setGeometry(480, 1 + kRow, 126, kRow + 2);

  // The line lists from the form take the middle of the page, each with its pin list and
  // apply button below.
  const int listTop = 4 + 2 * kRow + 4, listHeight = 200;
  // The lists come from the dialog by name, and a missing list is skipped below.
  auto* inputs = findChild<QTableWidget*>("VLEEingang");
  auto* outputs = findChild<QTableWidget*>("VLEAusgang");
  if (inputs) inputs->setGeometry(6, listTop, 298, listHeight);
  if (outputs) outputs->setGeometry(310, listTop, 298, listHeight);
  for (QTableWidget* list : {inputs, outputs}) {
    if (!list) continue;
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited; a pin is assigned only through the pin box and the apply button.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnWidth(0, 170);
    list->verticalHeader()->setDefaultSectionSize(18);
    // The one placeholder row of the design, which the first build replaces.
    list->insertRow(0);
    list->setItem(0, 0, new QTableWidgetItem(QStringLiteral("a")));
    list->setItem(0, 1, new QTableWidgetItem(QStringLiteral("b")));
  }
  // Pin boxes start 4 pixels under the lists: 52 + 200 + 4 = 256.
  const int choiceTop = listTop + listHeight + 4;
  auto pinChoice = [page, choiceTop](QComboBox*& box, QPushButton*& apply, const char* boxName, const char* applyName,
                                     int left) {
    box = new QComboBox(page);
    box->setObjectName(QString::fromLatin1(boxName));
    // Not editable, so no typed text can stand in for a pin.
    box->setEditable(false);
    box->setGeometry(left, choiceTop, 200, kRow);
    apply = new QPushButton(QString::fromUtf8("Übernehmen"), page);
    apply->setObjectName(QString::fromLatin1(applyName));
    apply->setGeometry(left + 204, choiceTop - 1, 94, kRow + 2);
  };
  // Button47 applies to the input list on the left, Button45 to the output list on the right.
  pinChoice(cbeingang, Button47, "cbeingang", "Button47", 6);
  pinChoice(cbausgang, Button45, "cbausgang", "Button45", 310);

  // The address panel starts below the pin boxes at 256 + 22 + 8 = 286.
  Panel14 = NewPanel(page, "Panel14", 4, choiceTop + kRow + 8, 420, 2 * kRow + 4);
  Label235 = NewLabel(Panel14, "Label235", "Portadressen", 2, 0, 120);
  Label235->hide();
  Label231 = NewLabel(Panel14, "Label231", "LPT1", 2, kRow + 2, 36);
  Label236 = NewLabel(Panel14, "Label236", "hex", 110, kRow + 2, 30);
  Label233 = NewLabel(Panel14, "Label233", "LPT2", 160, kRow + 2, 36);
  Label237 = NewLabel(Panel14, "Label237", "hex", 268, kRow + 2, 30);
  const std::pair<const char*, int> edits[] = {{"LPT1Edit", 40}, {"LPT2Edit", 198}};
  for (const auto& [name, left] : edits) {
    // The address edits already exist on the dialog. Here they move into the panel and are limited
    // to four characters, and their own "…Label" caption is hidden, since the panel's LPT1/LPT2
    // and hex labels take its place.
    auto* edit = findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!edit) continue;
    edit->setParent(Panel14);
    edit->setGeometry(left, kRow, 66, kRow);
    edit->setMaxLength(4);
    if (QWidget* caption = findChild<QWidget*>(QString::fromLatin1(name) + QLatin1String("Label"))) caption->hide();
  }

  // The pages that name assigned lines, each label below the page's own controls.
  const struct {
    const char* sheet;
    QLabel** label;
    const char* name;
    int x, y;
  } summaries[] = {
      {"TSJobSpeicherung", &lStartEingang, "lStartEingang", 6, 122},
      {"TSWerkzeugLaengenKorrektur", &lWerkzeugTasterText, "lWerkzeugTasterText", 310, 318},
      {"TSTechnologieLaser", &lLaserAusgangText, "lLaserAusgangText", 420, 282},
      {"TSTechnologieLaser", &lQ218PWM, "lQ218PWM", 420, 300},
      {"TSTechnologieLaser", &lI221Taster, "lI221Taster", 420, 318},
      {"TSTechnologieDosieren", &lDosierAusgangText, "lDosierAusgangText", 310, 318},
      {"TSMaschineMasseDimension", &lCameraPointerAusgangsText, "lCameraPointerAusgangsText", 310, 318},
      {"TSMaschineSpindel", &lSpindelEinAus, "lSpindelEinAus", 310, 282},
      {"TSMaschineSpindel", &lDrehzahlPWM, "lDrehzahlPWM", 310, 300},
      {"TSMaschineSpindel", &lSpindleDrehzahlErreicht, "lSpindleDrehzahlErreicht", 310, 318},
      {"TSAbtastPlatte", &lTasterSignalText, "lTasterSignalText", 310, 282},
  };
  // A page that Sheet does not find gets no label. Each label reaches to x = 616, so at x = 420 it
  // is 196 pixels wide.
  for (const auto& s : summaries)
    if (QWidget* sheet = Sheet(s.sheet)) *s.label = NewLabel(sheet, s.name, "", s.x, s.y, 616 - s.x);

  // A ".." button beside each message's picture.
  const char* const pictureButtons[10] = {"Button26", "Button28", "Button37", "Button38", "Button39",
                                          "Button40", "Button41", "Button42", "Button43", "Button44"};
  for (int k = 0; k < 10; ++k) {
    // Each button goes 2 pixels right of Image1 to Image10 and takes the image's height; an image
    // that is not found gets no button.
    auto* image = findChild<QLabel*>(QStringLiteral("Image%1").arg(k + 1));
    if (!image) continue;
    auto* button = new QPushButton(QStringLiteral(".."), image->parentWidget());
    button->setObjectName(QString::fromLatin1(pictureButtons[k]));
    button->setGeometry(image->x() + image->width() + 2, image->y(), 22, image->height());
    MessagePictureButton[k] = button;
  }
}

void TPagesDlg::WireSignalHandlers() {
  using namespace VclEvents;
  OnClick(Button47, [this](QObject*) { Button47Click(); });
  OnClick(Button45, [this](QObject*) { Button45Click(); });
  OnClick(EATestBtn, [this](QObject*) { EATestBtnClick(); });
  // The extension radios react to a mouse press rather than to toggling, and RBCPUMouseDown sets
  // the checked radio itself afterwards.
  for (QRadioButton* radio : {RBCPU, RBXQ904517, RBLPT2, RBLPT2BIDI})
    OnMouseDown(radio, [this](QObject* sender) { RBCPUMouseDown(sender); });
  for (QPushButton* button : MessagePictureButton)
    OnClick(button, [this](QObject* sender) { Button26Click(sender); });
  // Addresses are hexadecimal: four digits, upper case. Leaving an address rebuilds the lists
  // for it, so that the lines follow a moved port.
  for (QLineEdit* edit : {LPT1Edit, LPT2Edit}) {
    if (!edit) continue;
    OnExit(edit, [this](QObject* sender) { LPT1EditExit(sender); });
    // Zero to four hex digits, so an empty edit is accepted as well.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,4}")), edit));
    // textEdited fires only on user input, not on setText, so the upper-casing does not trigger
    // itself again. The cursor is restored because setText moves it to the end.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
      if (text == text.toUpper()) return;
      const int cursor = edit->cursorPosition();
      edit->setText(text.toUpper());
      edit->setCursorPosition(cursor);
    });
  }
}
