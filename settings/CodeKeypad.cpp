/*
 * Builds the modal code keypad: a line edit above a four-by-three grid of twelve TColorBut keys
 * created from one table. FormCreate scales the keypad, fixes its size and places it, then shows
 * or hides the help key. AskCode copies the caller's password character, runs the keypad modally
 * and hands back the edit's text. Digit keys go through AppendDigit, which rebuilds the edit from
 * entry_. Return or Enter, in the dialog or in the edit, and the Enter key all accept.
 */
#include "settings/CodeKeypad.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScreen>

#include "app/FormScaling.h"
#include "app/FormTexts.h"
#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "app/TextViewer.h"
#include "components/ColorBut.h"
#include "core/host/Protocol.h"
#include "operations/CommandSequencer.h"
#include "platform/ProgramPaths.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/touch/FNewQuorvex.h"

TPEingabe* PEingabe = nullptr;

namespace {

// Shows the code with the caller's password character.
class PasswordCharStyle : public QProxyStyle {
 public:
  // This proxy style answers only the password-character hint with its mark; every other hint goes
  // to the base style.
  explicit PasswordCharStyle(QChar c) : mark_(c) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return mark_.unicode();
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }

 private:
  QChar mark_;
};

// Three keys of 70 with two gaps of 6 make 222 pixels of content, so the dialog is 2 * 10 + 222 =
// 242 wide.
constexpr int kKey = 70;     // key size
constexpr int kGap = 6;
constexpr int kMargin = 10;

}  // namespace

QChar PasswordCharOf(const QLineEdit* edit) {
  if (!edit) return QChar();
  const QVariant own = edit->property("PasswordChar");
  // The property is read first: as a QChar, as an int character code, or as the first character of
  // a string. An empty string falls through to the echo mode.
  if (own.isValid()) {
    const QString s = own.toString();
    if (own.typeId() == QMetaType::QChar) return own.toChar();
    if (own.typeId() == QMetaType::Int) return QChar(own.toInt());
    if (!s.isEmpty()) return s.at(0);
  }
  if (edit->echoMode() == QLineEdit::Password)
    return QChar(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit));
  return QChar();
}

TPEingabe::TPEingabe(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("PEingabe"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Edit = new QLineEdit(this);
  Edit->setObjectName(QStringLiteral("Edit"));
  // The edit spans the three key columns: 3 * 70 + 2 * 6 = 222 wide.
  Edit->setGeometry(kMargin, kMargin, 3 * kKey + 2 * kGap, 36);
  Edit->installEventFilter(this);

  // A key's row: the member that receives it, its object name, caption, grid cell and handler. The
  // handler names do not follow the captions; for example, caption "0" calls Button11Click.
  struct KeyDef {
    TColorBut** key;
    const char* name;
    const char* caption;
    int row, col;
    void (TPEingabe::*click)();
  };
  const KeyDef defs[] = {
      {&ColorBut1, "ColorBut1", "7", 0, 0, &TPEingabe::Button1Click},
      {&ColorBut2, "ColorBut2", "8", 0, 1, &TPEingabe::Button2Click},
      {&ColorBut3, "ColorBut3", "9", 0, 2, &TPEingabe::Button3Click},
      {&ColorBut4, "ColorBut4", "4", 1, 0, &TPEingabe::Button4Click},
      {&ColorBut5, "ColorBut5", "5", 1, 1, &TPEingabe::Button5Click},
      {&ColorBut6, "ColorBut6", "6", 1, 2, &TPEingabe::Button6Click},
      {&ColorBut7, "ColorBut7", "1", 2, 0, &TPEingabe::Button7Click},
      {&ColorBut8, "ColorBut8", "2", 2, 1, &TPEingabe::Button8Click},
      {&ColorBut9, "ColorBut9", "3", 2, 2, &TPEingabe::Button9Click},
      {&ColorBut10, "ColorBut10", "0", 3, 0, &TPEingabe::Button11Click},
      {&ColorBut11, "ColorBut11", "Enter", 3, 1, &TPEingabe::Button13Click},
      {&ColorBut12, "ColorBut12", "?", 3, 2, &TPEingabe::ColorBut12Click},
  };
  // The grid starts below the edit: 10 + 36 + 6 = 52.
  const int top0 = kMargin + 36 + kGap;
  for (const KeyDef& d : defs) {
    auto* key = new TColorBut(this);
    key->setObjectName(QString::fromLatin1(d.name));
    key->SetCaption(QString::fromLatin1(d.caption));
    // Worked example for row 3, column 2 (the '?' key): x = 10 + 2 * 76 = 162, y = 52 + 3 * 76 =
    // 280.
    key->setGeometry(kMargin + d.col * (kKey + kGap), top0 + d.row * (kKey + kGap), kKey, kKey);
    QFont f = key->font();
    f.setPointSize(18);
    f.setBold(true);
    key->setFont(f);
    // The member pointer is copied into the lambda because d is gone when the key is clicked.
    const auto click = d.click;
    connect(key, &TColorBut::clicked, this, [this, click] { (this->*click)(); });
    *d.key = key;
  }
  // Height is 52 + 4 * 76 - 6 + 10 = 360, and width is 242.
  setFixedSize(2 * kMargin + 3 * kKey + 2 * kGap, top0 + 4 * (kKey + kGap) - kGap + kMargin);
  FormCreate();
}

TPEingabe::~TPEingabe() = default;

void TPEingabe::FormCreate() {
  // Scaled as every form is; the keypad keeps the size it is scaled to.
  const QSize designed = size();
  // The fixed size from the constructor is lifted so that ScaleFormBySizeRule can resize the form,
  // then fixed again at the scaled size.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(designed);
  ScaleFormBySizeRule(this);
  setFixedSize(size());
  // Over the touch window's open manual side panel, else in the middle of the screen.
  QWidget* panel = nullptr;
  if (TouchUiActive && FNewQuorvex) {
    // The side panel is found by object name and used only while it is visible.
    panel = FNewQuorvex->findChild<QWidget*>(QStringLiteral("svManuell"));
    if (panel && !panel->isVisible()) panel = nullptr;
  }
  if (panel) {
    const QPoint origin = panel->mapToGlobal(QPoint(0, 0));
    move(origin.x() + panel->width() / 2 - width() / 2, origin.y() + panel->height() / 2 - height() / 2);
  } else {
    // The fallback is 800 by 600. It is used only when neither ScreenMetrics (both entries
    // positive) nor the primary screen gives a size.
    QSize screen(800, 600);
    if (ScreenMetrics[2] > 0 && ScreenMetrics[3] > 0) screen = QSize(ScreenMetrics[2], ScreenMetrics[3]);
    else if (QScreen* s = QGuiApplication::primaryScreen()) screen = s->size();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
  }
  // The help key belongs to the controller families 50000..89999.
  ColorBut12->setVisible(ControllerHardwareNumber >= 50000 && ControllerHardwareNumber <= 89999);
  // entry_ is cleared only here. AskCode does not clear it, so digits from an earlier ask on the
  // same instance stay in front of new ones.
  entry_.clear();
  Edit->clear();
}

void TPEingabe::FormShow() {
  LoadTexte(this);
  // When MATINST is 1 the loaded title is replaced by text 4/579; otherwise the title stays as
  // loaded.
  if (ParamTable[P::MATINST].value == 1) setWindowTitle(QString::fromStdString(GetText(4, 579)));
}

void TPEingabe::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

std::string TPEingabe::AskCode(QLineEdit* callerEdit, std::string& result) {
  const QChar mark = PasswordCharOf(callerEdit);
  // A null mark shows the code in clear. Otherwise a proxy style carrying the mark is parented to
  // the dialog, so it is deleted with the dialog.
  if (mark.isNull()) {
    Edit->setEchoMode(QLineEdit::Normal);
  } else {
    auto* style = new PasswordCharStyle(mark);
    style->setParent(this);
    Edit->setStyle(style);
    Edit->setEchoMode(QLineEdit::Password);
  }
  Edit->setFocus();
  FormShow();
  ShowModalForm(this);
  // The result is the edit's text, which can differ from entry_ when digits were typed on a
  // keyboard into the edit.
  result = Edit->text().toStdString();
  return result;
}

void TPEingabe::AppendDigit(char digit) {
  // entry_ is the source of the shown text: each key press rebuilds the edit from it, replacing
  // anything typed into the edit directly.
  entry_ += digit;
  Edit->setText(QString::fromStdString(entry_));
}

void TPEingabe::Button1Click() { AppendDigit('7'); }
void TPEingabe::Button2Click() { AppendDigit('8'); }
void TPEingabe::Button3Click() { AppendDigit('9'); }
void TPEingabe::Button4Click() { AppendDigit('4'); }
void TPEingabe::Button5Click() { AppendDigit('5'); }
void TPEingabe::Button6Click() { AppendDigit('6'); }
void TPEingabe::Button7Click() { AppendDigit('1'); }
void TPEingabe::Button8Click() { AppendDigit('2'); }
void TPEingabe::Button9Click() { AppendDigit('3'); }
void TPEingabe::Button11Click() { AppendDigit('0'); }
void TPEingabe::Button13Click() { accept(); }

void TPEingabe::ColorBut12Click() {
  // Without Pin.txt in the program folder the key does nothing. Otherwise the message form for
  // Pin.txt is shown modally, then freed, and the global is cleared, with a protocol line on each
  // side.
  if (!FileExists(ExeDir + "Pin.txt")) return;
  ProtocolLine("?Button :Meldung : Pincode");
  StarterMeldung = new TStarterMeldung(nullptr, QStringLiteral("Pin.txt"), 0, P::STARTERMELD);
  ShowModalForm(StarterMeldung);
  delete StarterMeldung;
  StarterMeldung = nullptr;
  ProtocolLine("Meldung gelöscht");
}

void TPEingabe::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();  // swallowed
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TPEingabe::eventFilter(QObject* watched, QEvent* event) {
  // Return or Enter in the edit is caught before the line edit sees it; returning true stops it
  // there.
  if (watched == Edit && event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
