#include "ui/main/NcListModel.h"

TNcListModel::TNcListModel(QObject* owner, RowText rowText) : QAbstractListModel(owner), rowText_(std::move(rowText)) {}

int TNcListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

QVariant TNcListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  QString text;
  rowText_(index.row(), text);
  return text;
}

void TNcListModel::SetCount(int count) {
  beginResetModel();
  count_ = count < 0 ? 0 : count;
  endResetModel();
}
