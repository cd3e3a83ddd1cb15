#pragma once
#include <QStringList>

// Every control that the touch window's hint table names, variants included.
QStringList TouchHintedControls();
