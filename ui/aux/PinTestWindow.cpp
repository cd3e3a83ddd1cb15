#include "ui/aux/PinTestWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <cstring>

#include "ui/aux/PinTestTable.h"

TPinTestWindow::TPinTestWindow(QWidget* owner, const char* name, std::initializer_list<const char*> labels)
    : QDialog(owner) {
  setObjectName(QString::fromLatin1(name));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  resize(442, 293);
  int y = 8;
  for (const char* label : labels) {
    auto* caption = new QLabel(QString::fromLatin1(label), this);
    caption->setObjectName(QString::fromLatin1(label));
    caption->setGeometry(12, y, 418, 20);
    y += 22;
  }
  fertigbtn = new QPushButton(QStringLiteral("Fertig"), this);
  fertigbtn->setObjectName("fertigbtn");
  fertigbtn->setGeometry(180, std::max(y + 8, height() - 40), 82, 28);
  if (fertigbtn->y() + 40 > height()) resize(width(), fertigbtn->y() + 40);
  connect(fertigbtn, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

QLabel* TPinTestWindow::Caption(const char* name) const { return findChild<QLabel*>(QString::fromLatin1(name)); }

void TPinTestWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Every test starts with all outputs off and no toggle pending.
  std::memset(PinTestTable, 0, sizeof(PinTestTable));
}
