#pragma once
#include <QString>
#include <cstdint>

class TQuorvex;

// The program's own file dialogs asked by kind (open: 3 machine profile, 4 measuring file;
// save: 2 machine profile, 3 template or selective profile), shown modally and freed; the
// chosen path, empty when nothing was chosen.
QString AskOwnOpenFile(TQuorvex& w, int32_t kind);
QString AskOwnSaveFile(TQuorvex& w, int32_t kind, const QString& proposal);
