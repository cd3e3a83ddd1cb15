#pragma once
#include <QObject>
#include <cstdint>

// The invisible form that owns the USB handwheel: created with the kind of HANDRAD (its edit
// value while the parameters dialog hands it over), freed to end the handwheel input.
class THidForm : public QObject {
  Q_OBJECT
 public:
  explicit THidForm(QObject* owner);
  ~THidForm() override;
  // The handwheel kind the form looks for.
  int32_t Kind = 0;
};

extern THidForm* HidForm;
