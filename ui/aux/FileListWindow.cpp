/*
 * Builds the floating job-text window and moves the selection of its list, and of the main
 * window's list, to the command being run. The list's model asks LBNCFileData for each row's text,
 * which is read from Quorvex->NcLines, so ShowFromTop only has to set the row count. ShowFileList
 * creates the window once (when NCFENSTER is 1) and then restores its size and place from the
 * settings; HideFileList and the destructor write them back. TrackFileListLine calls Follow for
 * each list, which scrolls the line into view, selects it and publishes its start and number on
 * Quorvex.
 */
#include "ui/aux/FileListWindow.h"

#include <QCoreApplication>
#include <QListView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "app/FormScaling.h"
#include "app/LanguageTexts.h"
#include "app/MotionMessageBox.h"
#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "run/JobRun.h"
#include "run/JobSeek.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "settings/RegistryValues.h"
#include "ui/main/NcListModel.h"
#include "ui/main/NcListing.h"
#include "ui/main/Quorvex.h"

// The one window: the constructor sets it and the destructor clears it, so it is null while no
// window exists.
TFileList* FileList = nullptr;
int32_t FileListVisibleRows = 0;
uint8_t FileListOpen = 0;

namespace {

// The delegate forces this row height, and resizeEvent divides by it to count the rows that fit.
constexpr int kRowHeight = 15;
constexpr int kDesignWidth = 238, kDesignHeight = 442;
// Characters of the selected line that are published as CurrentCommandText.
constexpr int kCommandTextLength = 7;

// Every row gets kRowHeight while keeping the style's width, so rows and per-item scroll steps
// line up.
class FixedRowHeight : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
  }
};

// Gives zero without a list or model, so Follow can leave such lists alone.
int RowCount(const QListView* list) { return list && list->model() ? list->model()->rowCount() : 0; }

// The list scrolls a row at a time, so the scroll bar's value is the top row.
int TopRow(const QListView* list) { return list->verticalScrollBar()->value(); }
void SetTopRow(QListView* list, int row) { list->verticalScrollBar()->setValue(row); }

void Select(QListView* list, int row) {
  list->setCurrentIndex(list->model()->index(row, 0));
}

// One list follows the line; a line past the end selects the last row. The published
// text and number are those of the selected row.
void Follow(QListView* list, int visibleRows, int32_t n) {
  const int count = RowCount(list);
  if (!Quorvex || count == 0) return;
  int row = 0;
  int32_t number = 0;
  if (n != 0) {
    number = std::min(SourceLineOfCommand(n), count);
    // Scrolls only when the line lies outside the shown rows, and then puts three rows above it.
    // Example: number 50, top row 10, 20 visible rows: 50 >= 30, so the top becomes 47.
    if (number < TopRow(list) || number >= TopRow(list) + visibleRows) SetTopRow(list, number <= 3 ? 0 : number - 3);
    // Source lines count from 1 and rows from 0. Because number was clamped to count, the row is
    // at most count - 1.
    row = number < 1 ? 0 : number - 1;
  } else {
    // Command 0 returns to the top, selects row 0 and publishes number 0.
    SetTopRow(list, 0);
  }
  Select(list, row);
  Quorvex->CurrentCommandText = Quorvex->NcLines.at(row).left(kCommandTextLength);
  Quorvex->CurrentCommandNo = number;
  // repaint draws at once instead of waiting for the event loop.
  list->viewport()->repaint();
}

// The rows a list shows, less one, as the window counts them.
int VisibleRows(const QListView* list) {
  // Measures the real row height from row 0. It is at least 1, so the division below never divides
  // by zero, and it falls back to kRowHeight for an empty list.
  const int rowHeight = RowCount(list) > 0 ? std::max(1, list->sizeHintForRow(0)) : kRowHeight;
  // Example: a viewport 300 high with 15-pixel rows gives 20 - 1 = 19.
  return list->viewport()->height() / rowHeight - 1;
}

// Writes *place only when the settings hold a value, so a missing key keeps the window's current
// figure.
void ApplyStored(RegValueId id, int* place) {
  int32_t value = 0;
  if (RegReadValue(id, &value, nullptr, static_cast<char*>(nullptr), 0)) *place = value;
}

}  // namespace

// A tool window with a title and a close button only.
TFileList::TFileList(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                          Qt::WindowCloseButtonHint) {
  setObjectName("FileList");
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  setFont(font);
  LBNCFile = new QListView(this);
  LBNCFile->setObjectName("LBNCFile");
  LBNCFile->setUniformItemSizes(true);
  LBNCFile->setItemDelegate(new FixedRowHeight(LBNCFile));
  LBNCFile->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  LBNCFile->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The model calls LBNCFileData back for each row it draws.
  LBNCFileModel = new TNcListModel(this, [this](int row, QString& text) { LBNCFileData(row, text); });
  LBNCFile->setModel(LBNCFileModel);
  resize(kDesignWidth, kDesignHeight);
  // Published before ShowFromTop and the scaling run.
  FileList = this;
  // Created.
  if (FormScalingOn) ScaleFormBySizeRule(this);
  ShowFromTop();
}

// Clearing NcListingReady makes TrackFileListLine do nothing until it is set again.
TFileList::~TFileList() {
  StoreGeometry();
  NcListingReady = 0;
  if (FileList == this) FileList = nullptr;
}

void TFileList::LBNCFileData(int index, QString& text) const {
  // While hidden or without the main window, rows are drawn empty and NcLines is not read.
  if (!isVisible() || !Quorvex) {
    text.clear();
    return;
  }
  text = Quorvex->NcLines.at(index);
}

// -1 without the main window, otherwise the index of the case-insensitive match in NcLines.
int TFileList::LBNCFileDataFind(const QString& text) const {
  return Quorvex ? static_cast<int>(Quorvex->NcLines.IndexOfNoCase(text)) : -1;
}

void TFileList::ShowFromTop() {
  // The row count comes from NcLines, 0 without the main window.
  LBNCFileModel->SetCount(Quorvex ? static_cast<int>(Quorvex->NcLines.size()) : 0);
  SetTopRow(LBNCFile, 0);
  if (LBNCFileModel->Count() > 0) Select(LBNCFile, 0);
}

void TFileList::StoreGeometry() const {
  RegWriteValue(RegValueId::FileListWidth, width(), 0, nullptr);
  RegWriteValue(RegValueId::FileListLeft, x(), 0, nullptr);
  RegWriteValue(RegValueId::FileListHeight, height(), 0, nullptr);
  RegWriteValue(RegValueId::FileListTop, y(), 0, nullptr);
}

void TFileList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LBNCFile->setGeometry(rect());
  // Same formula as VisibleRows, but with the fixed height. Example: the designed 442 pixels give
  // 29 - 1 = 28.
  FileListVisibleRows = LBNCFile->height() / kRowHeight - 1;
}

void ShowFileList() {
  ProtocolLine("Open FileList");
  FileListOpen = 1;
  // Only NCFENSTER 1 shows or creates the window; an existing window still gets its title and
  // stored geometry below.
  if (ParamTable[P::NCFENSTER].value == 1) {
    if (FileList) {
      FileList->show();
      FileList->ShowFromTop();
    } else {
      // Connects once per process. The window is deleted at quit, so its destructor still stores
      // the geometry.
      static const bool freedAtQuit = [] {
        if (QCoreApplication::instance())
          QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { delete FileList; });
        return true;
      }();
      (void)freedAtQuit;
      (new TFileList(nullptr))->show();
    }
  }
  if (!FileList) return;
  FileList->setWindowTitle(QString::fromStdString(GetText(5, 20)));
  // The window's current geometry serves as the default for any setting that is missing.
  int width = FileList->width(), left = FileList->x(), height = FileList->height(), top = FileList->y();
  ApplyStored(RegValueId::FileListWidth, &width);
  ApplyStored(RegValueId::FileListLeft, &left);
  ApplyStored(RegValueId::FileListHeight, &height);
  ApplyStored(RegValueId::FileListTop, &top);
  FileList->resize(width, height);
  FileList->move(left, top);
}

void HideFileList() {
  if (!FileList) return;
  EndFahrMeldungWithOk();
  FileList->hide();
  FileList->StoreGeometry();
}

void TrackFileListLine(int32_t n) {
  // Nothing happens in the touch UI or before the listing is ready. A nonzero command is followed
  // only while a job runs; 0 (back to the top) goes through at any time.
  if (TouchUiActive || !NcListingReady) return;
  if (n != 0 && !(Quorvex && Quorvex->JobRunning)) return;
  if (FileList && FileList->isVisible()) Follow(FileList->LBNCFile, FileListVisibleRows, n);
  if (LeftPanelShown && Quorvex && Quorvex->LBNCFile) {
    // The main list's visible lines are worked out again on each call, from its current viewport.
    Quorvex->NcVisibleLines = VisibleRows(Quorvex->LBNCFile);
    Follow(Quorvex->LBNCFile, Quorvex->NcVisibleLines, n);
  }
}

int32_t GetFileListIndex() {
  if (!FileList) return -1;
  const QModelIndex current = FileList->LBNCFile->currentIndex();
  return current.isValid() ? current.row() : -1;
}
