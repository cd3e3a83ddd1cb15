/*
 * Implements a flat Qt list model that keeps only a row count and fills each shown row through the
 * owner's callback. SetCount resets the model, so views ask for every row again.
 */
#include "ui/main/NcListModel.h"

#include <QListView>

TNcListModel::TNcListModel(QObject* owner, RowText rowText) : QAbstractListModel(owner), rowText_(std::move(rowText)) {}

// Child indexes get no rows, which keeps the model a plain list.
int TNcListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

QVariant TNcListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  QString text;
  rowText_(index.row(), text);
  return text;
}

void TNcListModel::SetCount(int count) {
  beginResetModel();
  // A negative count is treated as an empty list.
  count_ = count < 0 ? 0 : count;
  endResetModel();
}

void SetNcListRows(QListView* list, TNcListModel* model, int count, bool toTop) {
  if (!model) return;
  model->SetCount(count);
  if (toTop && count > 0 && list) {
    list->scrollToTop();
    list->setCurrentIndex(model->index(0));
  }
}
