#pragma once
#include <QDialog>
#include <cstdint>

class QLabel;

// The tool selection window.
class Twerkwaehlenform : public QDialog {
  Q_OBJECT
 public:
  explicit Twerkwaehlenform(QWidget* parent = nullptr);
  ~Twerkwaehlenform() override;

  // The collet pictures: closed, and open.
  QLabel *ImageSpannZange = nullptr, *ImageSpannZangeEnabled = nullptr;
};

// The one tool selection window while it exists, else null.
extern Twerkwaehlenform* werkwaehlenform;
// Set while the tool selection window is open.
extern int32_t ToolSelectionOpen;
