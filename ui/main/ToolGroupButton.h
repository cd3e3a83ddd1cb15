#pragma once

class QObject;
class TQuorvex;

// The tool-group button of the classic main window: the ten colour buttons show the next
// ten tools (always the first ten with ten tools).
void cbNextWerkzeugGroupClick(TQuorvex& window, QObject* sender);

// A tool-layer button's action, the same in both main windows (each keeps its own guards):
// button k of 1..10 switches tool k of the group shown, the two others the rapid moves and
// the tools from 100 up; then the job run takes the layer switches again and forgets its
// restart point.
constexpr int kHighToolsButton = 0, kRapidMovesButton = 11;
void ToolLayerButtonAction(TQuorvex& window, int button);
