/*
 * Maps Qt key events to virtual keys for the auxiliary windows' own key handlers, and opens a
 * window's help by its Tag.
 */
#include "ui/aux/DialogKeys.h"

#include <QKeyEvent>
#include <algorithm>
#include <string>

#include "app/HelpDocument.h"
#include "app/ProgramGlobals.h"
#include "platform/VirtualKeys.h"
#include "ui/main/Quorvex.h"

bool PassKeyToForm(QKeyEvent* event, std::initializer_list<uint16_t> keys,
                   const std::function<void(uint16_t& key)>& formKeyDown) {
  // The keypad modifier is passed on, so a keypad key can map to a different virtual key than the
  // main-block key.
  uint16_t key = static_cast<uint16_t>(VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier));
  // Keys not in the list return false and leave the event untouched.
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) return false;
  // The handler may change its copy of the key; the event is accepted whatever it does.
  formKeyDown(key);
  event->accept();
  return true;
}

void OpenWindowHelp(int32_t tag, QWidget* window) {
  // Without a main window the manual path is empty.
  const std::string manual = Quorvex ? ExeDir + Quorvex->ManualFileName.toStdString() : std::string();
  OpenHelpOrAsk(PdfDir + std::to_string(tag) + ".pdf", manual, window);
}
