#pragma once
#include <string>

// What the contour engine needs of its settings dialog, without any window header: the
// dialog installs itself here while it exists and removes itself when it closes.
class CamDialogHooks {
 public:
  virtual ~CamDialogHooks() = default;
  // Result rows 1..9: caption and value labels, repainted at once.
  virtual void SetResultCaption(int row, const std::string& text, bool visible) = 0;
  virtual void SetResultValue(int row, const std::string& text, bool visible) = 0;
  // The hidden field "steps" is shown only while the system page is unlocked.
  virtual bool StepsFieldVisible() const = 0;
  // The line on the result page that names the contours left without a corrected path.
  virtual void ShowFailedContours(const std::string& text) = 0;
  // Handles the pending window messages, so that the cancel button stays live.
  virtual void PumpMessages() = 0;
};

// Null while the dialog does not exist.
extern CamDialogHooks* CamDialog;
