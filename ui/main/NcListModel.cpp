#include "ui/main/NcListModel.h"

#include "ui/main/Quorvex.h"

TNcListModel::TNcListModel(TQuorvex* window) : QAbstractListModel(window), window_(window) {}

int TNcListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

QVariant TNcListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  QString text;
  window_->LBNCFileData(index.row(), text);
  return text;
}

void TNcListModel::SetCount(int count) {
  beginResetModel();
  count_ = count < 0 ? 0 : count;
  endResetModel();
}
