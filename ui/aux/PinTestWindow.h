#pragma once
#include <QDialog>
#include <initializer_list>

class QLabel;
class QPushButton;

// What the three connector pin test windows share: their captioned labels, the done button
// that ends the test, and a clean test state each time one is shown.
class TPinTestWindow : public QDialog {
  Q_OBJECT
 public:
  // The named label (null when the window has none).
  QLabel* Caption(const char* name) const;
  QPushButton* fertigbtn = nullptr;

 protected:
  TPinTestWindow(QWidget* owner, const char* name, std::initializer_list<const char*> labels);
  void showEvent(QShowEvent* event) override;
};
