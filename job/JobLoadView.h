#pragma once
#include <cstdint>
#include <string>

// What the loader shows in the main windows; each does nothing while its window is missing.

void DisableJobStartCommands();
// Failed or empty: Panel2, Panel3 and Koordinaten hidden, Panel4 shown.
void ShowNoJobPanels();
// Loaded: Panel4 and Koordinaten hidden, Panel2 shown, the preview panel in front.
void ShowJobPanels();
void ShowPreviewPanel();
// ProgramTitle, with " [transfered file]" when asked.
void SetJobWindowTitle(bool transferred);
void SetJobStatusPanel(int panel, const std::string& text);
// The job-text list holds the one line of text 6/180; the file list or the touch drawing
// panel is shown by NCFENSTER.
void ShowEmptyJobText();
// Starts the timer that fills the job-text list (NcListingPending set until it is done).
void StartNcListing();
void EnableFullViewAndZoom();
void ReleaseJobPreview();
void DeleteJobPreviewLists();
// Runs one heartbeat from inside a long loop: the busy counter is saved, cleared and restored.
void RunJobHeartbeat();
// Lets the application handle its pending messages once.
void HandleOnePendingMessage();
bool JobApplicationActive();

// The progress box of a long load: created at its first update, closed by Close.
class JobProgress {
 public:
  ~JobProgress() { Close(); }
  void Update(int32_t records);
  void Close();
  bool Shown() const { return box_ != nullptr; }

 private:
  void* box_ = nullptr;
};

// The message of a job that holds more records than this machine allows.
void ShowJobTooLarge();
