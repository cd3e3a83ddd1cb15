#pragma once
#include <QObject>

#include <cstdint>
#include <functional>

// Event handlers of the program's own components. A handler fires only when it is assigned.
using TNotifyEvent = std::function<void(QObject* sender)>;
using TMouseEvent =
    std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(QObject* sender, Qt::KeyboardModifiers shift, int x, int y)>;
// key: a Windows virtual-key number (platform/VirtualKeys.h); shift: Shift, Control and Alt only.
using TKeyEvent = std::function<void(QObject* sender, uint16_t& key, Qt::KeyboardModifiers shift)>;
