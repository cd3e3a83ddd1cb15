#pragma once
#include <QAbstractListModel>

class TQuorvex;

// The virtual list of the job text: it holds only a count and asks the window for each
// line it shows.
class TNcListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit TNcListModel(TQuorvex* window);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  void SetCount(int count);
  int Count() const { return count_; }

 private:
  TQuorvex* window_;
  int count_ = 0;
};
