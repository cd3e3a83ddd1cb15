#pragma once

class QObject;
class TQuorvex;

// The tool-group button of the classic main window: the ten colour buttons show the next
// ten tools (always the first ten with ten tools).
void cbNextWerkzeugGroupClick(TQuorvex& window, QObject* sender);
