/*
 * Builds the keypad dialog: an inner TDKEdit with the caller's type and position counts, plus
 * digit, point, sign and Enter buttons. Each button calls the inner field's KeyPress or KeyDown
 * just as a keystroke would. ShowModal copies the caller's value in, runs the dialog and copies
 * the inner value back.
 */
#include "components/Eingabe.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/VirtualKeys.h"

TEingabe::TEingabe(TDKEdit* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setFixedSize(225, 282);
  // Centred on the owner's screen, or on the primary screen when there is none.
  QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen) move(screen->geometry().center() - rect().center());

  edit_ = new TDKEdit(this);
  edit_->setObjectName(QStringLiteral("Edit"));
  edit_->move(16, 16);
  if (owner) {
    edit_->SetTyp(owner->Typ());
    edit_->SetVorKommaStellen(owner->VorKommaStellen());
    edit_->SetNachKommaStellen(owner->NachKommaStellen());
  }
  // Without this, a click in the inner field would open a further keypad through FormClick; Enter
  // typed there closes the dialog instead.
  edit_->OnClick = nullptr;
  edit_->OnKyEnter = [this](QObject* sender) { BEnterClick(sender); };

  AddButton("B7", "7", 16, 56, &TEingabe::B7Click);
  AddButton("B8", "8", 80, 56, &TEingabe::B8Click);
  AddButton("B9", "9", 144, 56, &TEingabe::B9Click);
  AddButton("B4", "4", 16, 104, &TEingabe::B4Click);
  AddButton("B5", "5", 80, 104, &TEingabe::B5Click);
  AddButton("B6", "6", 144, 104, &TEingabe::B6Click);
  AddButton("B1", "1", 16, 152, &TEingabe::B1Click);
  AddButton("B2", "2", 80, 152, &TEingabe::B2Click);
  AddButton("B3", "3", 144, 152, &TEingabe::B3Click);
  AddButton("BPkt", ".", 16, 200, &TEingabe::BPktClick);
  AddButton("B0", "0", 80, 200, &TEingabe::B0Click);
  AddButton("BVz", "+/-", 144, 200, &TEingabe::BVzClick);
  AddButton("BEnter", "Enter", 144, 8, &TEingabe::BEnterClick);
}

TSpeedButton* TEingabe::AddButton(const char* name, const char* caption, int left, int top,
                                  void (TEingabe::*handler)(QObject*)) {
  auto* b = new TSpeedButton(this);
  b->setObjectName(QString::fromLatin1(name));
  b->SetCaption(QString::fromLatin1(caption));
  b->setGeometry(left, top, 57, 41);
  // One AddButton serves every button by keeping the member pointer in the callback; Button()
  // finds the buttons again by these names.
  b->OnClick = [this, handler](QObject* sender) { (this->*handler)(sender); };
  return b;
}

TSpeedButton* TEingabe::Button(const char* name) const {
  return findChild<TSpeedButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// Goes through KeyPress like a typed character, so the first-key clearing and the decimal mode
// apply to button presses too.
void TEingabe::Type(char c) { edit_->KeyPress(c); }

void TEingabe::BVzClick(QObject*) {
  uint16_t key = VK_SUBTRACT;
  edit_->KeyDown(key, Qt::NoModifier);
}

void TEingabe::BEnterClick(QObject*) { accept(); }

int TEingabe::ShowModal(TDKEdit* field) {
  // Only the setter matching the type changes anything, and the copy back happens whether the
  // dialog was accepted or not.
  edit_->SetlInitialWert(field->GetlErgebnis());
  edit_->SetrInitialWert(field->GetrErgebnis());
  edit_->setFocus(Qt::OtherFocusReason);
  const int result = exec();
  field->SetlInitialWert(edit_->GetlErgebnis());
  field->SetrInitialWert(edit_->GetrErgebnis());
  return result;
}
