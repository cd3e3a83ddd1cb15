#pragma once
#include <string>

class QWidget;

// The typed text is the service PIN (the decimal text of PW2). Every character is compared,
// so the time taken tells nothing about where a wrong entry differs.
bool ServicePinMatches(const std::string& typed);
// Asks the PIN on the code keypad ("#" shown for each digit); the protocol gets
// "PIN-Abfrage" and, for a wrong or cancelled entry, "PIN falsch oder Abbruch", never the
// entry itself. True when the PIN was right.
bool AskServicePin(QWidget* owner);
