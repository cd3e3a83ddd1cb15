#pragma once
#include <QAction>
#include <functional>

#include "components/Image.h"

// The window's menu items and pictures start unbound: disabled, with a picture stack
// showing its disabled image, so that nothing looks usable that does nothing. Binding a
// command to them is what makes them usable; a later enable of an unbound item (going
// online enables the controller's commands) is taken back.

// Marks the item unbound: it stays disabled until BindCommand.
void KeepUnboundDisabled(QAction* item);
// Runs the handler on the item's trigger and lets the item be enabled.
void BindCommand(QAction* item, std::function<void()> handler);
bool IsBound(const QAction* item);
// The item's command runs only when the gate lets it (the gate shows why it refuses).
void GateCommand(QAction* item, std::function<bool()> refused);

// A picture stack: its clickable images run the handler (a picture without a disabled
// image passes nullptr). Unbound stacks show their disabled image in front and their
// clickable images are disabled.
void BindPictures(std::initializer_list<TImage*> clickable, std::function<void()> handler);
void ShowUnbound(std::initializer_list<TImage*> clickable, TImage* disabled);
