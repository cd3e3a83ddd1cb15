/*
 * Checks a typed entry against the service PIN and asks for it on the code keypad.
 */
#include "settings/ServicePin.h"

#include <QLineEdit>

#include "core/host/Protocol.h"
#include "settings/CodeKeypad.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

bool ServicePinMatches(const std::string& typed) {
  const std::string pin = std::to_string(ParamTable[P::PW2].value);
  unsigned diff = typed.size() != pin.size() ? 1u : 0u;
  for (size_t i = 0; i < typed.size(); ++i)
    diff |= static_cast<unsigned char>(typed[i]) ^ static_cast<unsigned char>(pin[i % pin.size()]);
  return diff == 0 && !typed.empty();
}

bool AskServicePin(QWidget* owner) {
  ProtocolLine("PIN-Abfrage");
  TPEingabe pad(owner);
  // PEingabe points at the keypad on the stack only while AskCode runs.
  PEingabe = &pad;
  QLineEdit shown;
  shown.setEchoMode(QLineEdit::Password);
  shown.setProperty("PasswordChar", QChar('#'));
  std::string typed;
  pad.AskCode(&shown, typed);
  PEingabe = nullptr;
  if (ServicePinMatches(typed)) return true;
  ProtocolLine("PIN falsch oder Abbruch");
  return false;
}
