#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>

class QKeyEvent;

// The keys the auxiliary windows take themselves (their key preview): a press of one of the
// given virtual keys goes to the window's key handler and is used up; true when it was.
bool PassKeyToForm(QKeyEvent* event, std::initializer_list<uint16_t> keys,
                   const std::function<void(uint16_t& key)>& formKeyDown);

// F1 of a window: its help page by Tag, else the manual, else question 17 over the window.
void OpenWindowHelp(int32_t tag, QWidget* window);
