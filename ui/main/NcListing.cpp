/*
 * Reads the whole job file into memory, splits it into lines and appends them to the main window's
 * NcLines, then publishes the line count to the lists that show the job text. The text is kept as
 * it is when it is valid UTF-8 and converted from code page 1252 otherwise. While lines are added
 * NcListingReady stays clear, so LBNCFileData serves only row 0 and below. On most exits the
 * flags, the list timer and FileListOpen are reset together.
 */
#include "ui/main/NcListing.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <cstdio>
#include <memory>
#include <string>

#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "app/ThreadedTimer.h"
#include "components/Image.h"
#include "app/BoxImage.h"
#include "job/JobLoadView.h"
#include "job/JobRecords.h"
#include "platform/TextCodec.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/aux/FileListWindow.h"
#include "ui/main/NcListModel.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

uint8_t NcListingPending = 0;
uint8_t NcListingReady = 0;

namespace {
// The heartbeat gets a turn this often while a long text is listed, as while a job is read.
constexpr int32_t kLinesPerHeartbeat = 3756;

bool ReadWholeFile(std::FILE* f, std::string& out) {
  char chunk[1 << 16];
  for (;;) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, f);
    out.append(chunk, n);
    // A short read ends the loop: end of file gives true and a read error gives false. The bytes
    // read so far stay in out either way.
    if (n < sizeof chunk) return !std::ferror(f);
  }
}

// The progress box shown during the load has its stop pictures hidden and its height cut to end at
// Label2. It closes when the struct goes out of scope.
struct ProgressBox {
  std::unique_ptr<TFahrMeldung> box;
  void Open() {
    box = std::make_unique<TFahrMeldung>(nullptr);
    box->setWindowTitle(QString::fromStdString(GetText(5, 4)));
    box->Label1->setText(QString::fromStdString(GetText(6, 210)));
    if (box->ImageStop) box->ImageStop->hide();
    if (box->ImageStopRot) box->ImageStopRot->hide();
    box->resize(box->width(), box->Label2->y() + box->Label2->height());
    if (QScreen* s = QGuiApplication::primaryScreen()) box->move(s->geometry().center() - box->rect().center());
    box->show();
    box->repaint();
  }
  void Count(uint32_t lines) {
    box->Label1->setText(QString::fromStdString(GetText(6, 210)) + QString::number(lines));
    box->repaint();
  }
};

void StopListTimer() {
  if (Quorvex && Quorvex->NcListTimer) Quorvex->NcListTimer->SetEnabled(false);
}

// The list counts after a load: with the touch interface only the touch window's list.
void PublishCounts(bool toTop) {
  // With the touch interface active, only the touch window's list gets the count; the file-list
  // window and the left panel are left alone.
  if (TouchUiActive) {
    if (FNewQuorvex) FNewQuorvex->SetNcListCount(static_cast<int>(Quorvex->NcLines.size()), toTop);
    return;
  }
  if (ParamTable[P::NCFENSTER].value) ShowFileList();
  if (Quorvex->pLeft && Quorvex->pLeft->isVisible()) Quorvex->SetNcListCount(static_cast<int>(Quorvex->NcLines.size()), toTop);
}

// On a failed read the list shows two message lines in place of the job, published without jumping
// to the top.
void ReadFailed() {
  Quorvex->NcLines.clear();
  NcListingReady = 0;
  HideFileList();
  FileListOpen = 0;
  NcListingPending = 0;
  Quorvex->NcLines.append(GetText(6, 180));
  Quorvex->NcLines.append(GetText(6, 209));
  PublishCounts(false);
}
}  // namespace

// Checks each lead byte for a 2-, 3- or 4-byte sequence and requires that many continuation bytes.
// It rejects overlong forms, code points above 0x10FFFF and surrogates. Example: C3 A9 gives 0xE9,
// which is at least 0x80, so it passes; C0 80 gives 0 and is rejected as overlong.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len;
    uint32_t cp;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) len = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0) len = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0) len = 4, cp = c & 0x07;
    else return false;
    // A sequence cut off by the end of the text makes the whole text invalid.
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

void LoadNcListing() {
  if (!Quorvex) {
    NcListingPending = 0;
    return;
  }
  TQuorvex& w = *Quorvex;
  if (ParamTable[P::NONCWIN].value) {
    FileListOpen = 0;
    NcListingPending = 0;
    StopListTimer();
    return;
  }
  w.NcExpectedLines = JobSourceLine;
  // The label is refreshed about every tenth of the expected lines: 1000 expected lines give a
  // step of 100. With fewer than ten expected lines the step is 0, and every line updates the
  // label.
  w.NcProgressStep = static_cast<int32_t>(static_cast<uint32_t>(w.NcExpectedLines) / 10u);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(JobFileName.c_str(), "rb"), &std::fclose);
  w.NcLineCount = 0;
  w.StopLoadRequest = 0;
  ProgressBox progress;
  progress.Open();
  // The progress box is already open here and closes when this return destroys it.
  if (!file) {
    NcListingReady = 0;
    StopListTimer();
    FileListOpen = 0;
    NcListingPending = 0;
    return;
  }
  NcListingReady = 0;
  w.NcLines.clear();
  // The shown lists drop to zero rows while NcLines is refilled.
  if (TouchUiActive && FNewQuorvex) FNewQuorvex->SetNcListCount(0, false);
  if (!TouchUiActive && FileList) FileList->LBNCFileModel->SetCount(0);
  if (!TouchUiActive && w.pLeft && w.pLeft->isVisible()) w.SetNcListCount(0, false);
  std::string text;
  const bool read = ReadWholeFile(file.get(), text);
  // The file is closed right after reading; the split below works only on the copy in memory.
  file.reset();
  if (!read) {
    ReadFailed();
    StopListTimer();
    return;
  }
  // A file that is valid UTF-8 is taken as it is; any other is 8-bit text.
  const bool utf8 = IsValidUtf8(text);
  // Reserving the file size and the expected line count up front avoids regrowing both buffers for
  // a large job.
  w.NcLines.Reserve(text.size(), static_cast<size_t>(w.NcExpectedLines > 0 ? w.NcExpectedLines : 0));
  int32_t sinceLabel = 0, sinceBeat = 0;
  size_t begin = 0;
  const size_t n = text.size();
  while (begin < n) {
    size_t end = begin;
    while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
    const std::string_view line(text.data() + begin, end - begin);
    if (utf8)
      w.NcLines.append(line);
    else
      w.NcLines.append(std::string_view(Cp1252ToUtf8(line)));
    if (end < n && text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ++end;
    // Example: "G1\r\nG2" gives end 2, which is stepped to 3 over the LF, so the next line starts
    // at 4. A final break adds no empty line, because begin then equals n.
    begin = end + 1;
    ++w.NcLineCount;
    if (++sinceLabel > w.NcProgressStep) {
      sinceLabel = 0;
      progress.Count(static_cast<uint32_t>(w.NcLineCount));
    }
    if (++sinceBeat >= kLinesPerHeartbeat) {
      sinceBeat = 0;
      // The heartbeat may destroy or replace the main window. If Quorvex no longer points at this
      // one, the load stops without touching it.
      RunJobHeartbeat();
      if (Quorvex != &w) return;
    }
  }
  // The copy of the file is freed before the lists are told their counts.
  text = std::string();
  PublishCounts(true);
  NcListingReady = 1;
  progress.box.reset();
  StopListTimer();
  FileListOpen = 0;
  NcListingPending = 0;
}

void TQuorvex::LBNCFileData(int index, QString& text) {
  // During a load only row 0 and below are served. For a higher row the text is cleared and the
  // classic list jumps back to its first row.
  if (NcListingReady || index <= 0) {
    text = NcLines.at(index);
    return;
  }
  text.clear();
  if (LBNCFile && LBNCFileModel && LBNCFileModel->Count() > 0) {
    LBNCFile->scrollToTop();
    LBNCFile->setCurrentIndex(LBNCFileModel->index(0));
  }
}

int TQuorvex::LBNCFileDataFind(const QString& text) const { return static_cast<int>(NcLines.IndexOfNoCase(text)); }

void TQuorvex::SetNcListCount(int count, bool toTop) { SetNcListRows(LBNCFile, LBNCFileModel, count, toTop); }
