/*
 * Feeds the touch window's NC listing from the classic window's NcLines: rows are read and
 * searched there, and a new row count goes to SetNcListRows, with empty text or -1 when no Quorvex
 * exists.
 */
#include "ui/touch/FNewQuorvex.h"

#include <QListView>

#include "ui/main/NcListModel.h"
#include "ui/main/Quorvex.h"

void TFNewQuorvex::LBNCFileData(int index, QString& text) const {
  text = Quorvex ? Quorvex->NcLines.at(index) : QString();
}

int TFNewQuorvex::LBNCFileDataFind(const QString& text) const {
  return Quorvex ? static_cast<int>(Quorvex->NcLines.IndexOfNoCase(text)) : -1;
}

void TFNewQuorvex::SetNcListCount(int count, bool toTop) { SetNcListRows(LBNCFile, LBNCFileModel, count, toTop); }
