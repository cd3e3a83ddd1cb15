#pragma once
#include <QAbstractListModel>
#include <functional>

// The virtual list of the job text: it holds only a count and asks its owner for each line
// it shows.
class QListView;

class TNcListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using RowText = std::function<void(int row, QString& text)>;
  TNcListModel(QObject* owner, RowText rowText);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  void SetCount(int count);
  int Count() const { return count_; }

 private:
  RowText rowText_;
  int count_ = 0;
};

// Gives a list over the model its number of rows; with toTop a non-empty list shows its first
// line at the top, selected.
void SetNcListRows(QListView* list, TNcListModel* model, int count, bool toTop);
