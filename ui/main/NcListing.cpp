#include "ui/main/NcListing.h"

#include <QStringList>
#include <fstream>
#include <string>

#include "app/ProgramGlobals.h"
#include "ui/main/Quorvex.h"

uint8_t NcListingPending = 0;

// The job-text list's own progress window comes with the main window; this fills the lines.
void LoadNcListing() {
  if (Quorvex) {
    QStringList lines;
    std::ifstream in(JobFileName, std::ios::binary);
    std::string line;
    char c;
    bool pending = false;
    while (in.get(c)) {
      if (c == '\r' || c == '\n') {
        if (c == '\r' && in.peek() == '\n') in.get(c);
        lines.append(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
        line.clear();
        pending = false;
      } else {
        line.push_back(c);
        pending = true;
      }
    }
    if (pending) lines.append(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
    Quorvex->NcLines = lines;
  }
  NcListingPending = 0;
}
