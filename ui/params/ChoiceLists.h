#pragma once
#include <QString>
#include <QStringList>

// The German items that a choice list of the parameters dialog carries from its creation,
// so that a fill before the first language pass selects real items. Empty for a list the
// form leaves empty.
QStringList DesignItems(const QString& controlName);
