#include "settings/FileWriteFailures.h"

#include "app/QuestionBox.h"
#include "core/host/Protocol.h"
#include "ui/main/Quorvex.h"

namespace {
int depth = 0;
bool failed = false;

// A save can run while another question is open (the news offer saves its answer).
void AskFileNotWritten() { AskOwnQuestion(Quorvex, 17); }
}  // namespace

FileWriteBatch::FileWriteBatch() { ++depth; }

FileWriteBatch::~FileWriteBatch() {
  if (--depth > 0 || !failed) return;
  failed = false;
  AskFileNotWritten();
}

void ReportFileNotWritten(const std::string& name) {
  ProtocolLine("Cannot write " + name);
  if (depth > 0)
    failed = true;
  else
    AskFileNotWritten();
}
