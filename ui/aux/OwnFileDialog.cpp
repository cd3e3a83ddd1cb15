/*
 * A touch-oriented file chooser: a directory list and a file list side by side with a draggable
 * splitter, page pictures and OK/Cancel pictures on a right panel, and a drive box in a bottom
 * strip. SetFolder or GoToStartFolder fills both lists from the file system; a press on a list
 * decides which one the page pictures scroll, activating a folder row enters it, and the drive box
 * switches roots. AlignControls is the one layout routine, run at construction, on resize and on
 * splitter moves. Horizontal scroll ranges live in a "ScrollWidth" property and are applied as row
 * size hints.
 */
#include "ui/aux/OwnFileDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

#include "app/FormScaling.h"
#include "app/ProgramGlobals.h"
#include "app/QuestionBox.h"
#include "app/ThreadedTimer.h"
#include "components/Image.h"
#include "ui/aux/DialogControls.h"
#include "platform/VirtualKeys.h"
#include "ui/aux/DriveVolumes.h"
#include "ui/main/Quorvex.h"
#include "ui/params/PagesDlg.h"
#include "ui/touch/FNewQuorvex.h"

namespace {

// The lists scroll per item, so a page step moves ten rows.
constexpr int kRowHeight = 25;
constexpr int kPageRows = 10;
// AlignControls keeps kSplitterWidth pixels between the two lists.
constexpr int kSplitterWidth = 3;
constexpr int kPanel1Width = 100;
constexpr int kPanel2Height = 51;


// The folder path and a '/' (the root keeps its one slash).
QString WithSlash(const QString& folder) { return folder.endsWith('/') ? folder : folder + '/'; }

// A splitter in the form's own layout: dragging moves its left edge; the dialog then widens or
// narrows the directory list and runs its moved handler.
class TDialogSplitter : public QWidget {
 public:
  TDialogSplitter(QWidget* parent, std::function<void(int)> moved) : QWidget(parent), moved_(std::move(moved)) {
    setCursor(Qt::SplitHCursor);
  }

 protected:
  // The press offset is kept so the drag keeps the same grip point.
  void mousePressEvent(QMouseEvent* e) override { grab_ = e->position().toPoint().x(); }
  void mouseMoveEvent(QMouseEvent* e) override {
    // The callback gets the new left edge in dialog coordinates; splitter at 200, pressed at 1,
    // pointer now at 11 gives 210.
    if (e->buttons() & Qt::LeftButton) moved_(x() + e->position().toPoint().x() - grab_);
  }

 private:
  std::function<void(int)> moved_;
  int grab_ = 0;
};

}  // namespace

// driveWidth sets both the drive box width and, less 8, the first directory list width; no folder
// is listed until SetFolder or GoToStartFolder runs.
TOwnFileDialog::TOwnFileDialog(QWidget* owner, const char* formName, int clientWidth, int clientHeight,
                               int menuHeight, int driveWidth, int driveFontPixels)
    : QDialog(owner) {
  setObjectName(QString::fromLatin1(formName));
  // No buttons in the title bar: OK, Cancel and Esc close the dialog.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFont(ArialPixels(16));
  resize(clientWidth, clientHeight);

  // Per-item scrolling makes the scroll bar value a row index, which TopIndex relies on; the event
  // filter routes Esc and F1 from a focused list to the dialog.
  auto makeList = [this](QListWidget*& list, const char* name, const char* kind) {
    list = new QListWidget(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setProperty("VclClass", QString::fromLatin1(kind));
    list->setProperty("ItemHeight", kRowHeight);
    list->setProperty("ScrollWidth", 0);
    list->setFont(ArialPixels(16));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setTextElideMode(Qt::ElideNone);
    list->setUniformItemSizes(true);
    list->installEventFilter(this);
  };
  makeList(DirectoryListBox1, "DirectoryListBox1", "TDirectoryListBox");
  makeList(FileListBox1, "FileListBox1", "TFileListBox");
  // A drag sets the directory list width (at least 0), lays out again, then Splitter1Moved
  // enforces the minimum and recomputes extents.
  Splitter1 = new TDialogSplitter(this, [this](int left) {
    DirectoryListBox1->resize(std::max(0, left), DirectoryListBox1->height());
    AlignControls();
    Splitter1Moved();
  });
  Splitter1->setObjectName("Splitter1");

  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  Panel1->setProperty("VclClass", QStringLiteral("TPanel"));
  Panel1->setGeometry(clientWidth - kPanel1Width, 0, kPanel1Width, clientHeight - menuHeight);
  // The up picture pages back (Button2Click), the down picture forward (Button1Click).
  MakeDialogPicturePair(ImageUp, ImageUpEnabled, Panel1, QStringLiteral("ImageUp"), QStyle::SP_ArrowUp, QRect(20, 11, 60, 60),
                        [this] { Button2Click(); });
  MakeDialogPicturePair(ImageDown, ImageDownEnabled, Panel1, QStringLiteral("ImageDown"), QStyle::SP_ArrowDown, QRect(20, 83, 60, 60),
                        [this] { Button1Click(); });
  Panel2 = new QWidget(Panel1);
  Panel2->setObjectName("Panel2");
  Panel2->setProperty("VclClass", QStringLiteral("TPanel"));
  Panel2->setGeometry(0, Panel1->height() - kPanel2Height, kPanel1Width, kPanel2Height);
  MakeDialogPicturePair(ImageCancel, ImageCancelEnabled, Panel2, QStringLiteral("ImageCancel"), QStyle::SP_DialogCancelButton, QRect(5, 4, 42, 42),
                        [this] { CancelClick(); });
  MakeDialogPicturePair(ImageOK, ImageOKEnabled, Panel2, QStringLiteral("ImageOK"), QStyle::SP_DialogOkButton, QRect(53, 4, 42, 42),
                        [this] { OkClick(); });

  pLaserMenue = new QWidget(this);
  pLaserMenue->setObjectName("pLaserMenue");
  pLaserMenue->setProperty("VclClass", QStringLiteral("TPanel"));
  pLaserMenue->setGeometry(0, clientHeight - menuHeight, clientWidth, menuHeight);
  DriveComboBox1 = new QComboBox(pLaserMenue);
  DriveComboBox1->setObjectName("DriveComboBox1");
  DriveComboBox1->setProperty("VclClass", QStringLiteral("TDriveComboBox"));
  DriveComboBox1->setFont(ArialPixels(driveFontPixels));
  DriveComboBox1->setGeometry(8, 6, driveWidth, std::min(menuHeight - 8, 30));
  // Each root is both text and data; DriveComboBox1Change reads the data.
  for (const DriveVolume& v : DriveVolumes()) DriveComboBox1->addItem(v.root, v.root);
  // activated comes only from the user, so setCurrentIndex in SelectDriveRoot does not run the
  // change handler again.
  connect(DriveComboBox1, &QComboBox::activated, this, [this] { DriveComboBox1Change(); });

  MakeHiddenOkCancel(bOK, bCancel, pLaserMenue, [this] { OkClick(); }, [this] { CancelClick(); });

  // A press picks the list the page pictures scroll; activation (double-click or Enter) enters a
  // folder.
  connect(DirectoryListBox1, &QListWidget::itemPressed, this, [this] { DirectoryListBox1Click(); });
  connect(DirectoryListBox1, &QListWidget::itemActivated, this, [this] { DirectoryListBox1DblClick(); });
  connect(FileListBox1, &QListWidget::itemPressed, this, [this] { FileListBox1Click(); });
  connect(FileListBox1, &QListWidget::currentRowChanged, this, [this] { FileListBox1Change(); });

  // Once shown, the timer ticks every 50 ms until CheckScrollTimer stops it.
  ScrollCheckTimer = new TThreadedTimer(this);
  ScrollCheckTimer->SetEnabled(false);
  ScrollCheckTimer->SetInterval(50);
  ScrollCheckTimer->SetThreadPriority(tpNormal);
  ScrollCheckTimer->SetOnTimer([this](QObject*) { CheckScrollTimer(); });

  DirectoryListBox1->setGeometry(0, 0, driveWidth - 8, clientHeight - menuHeight);
  AlignControls();
}

// Stops the timer so no tick runs into a dialog being destroyed.
TOwnFileDialog::~TOwnFileDialog() { ScrollCheckTimer->SetEnabled(false); }

// Bottom strip first, then Panel1 on the right above it, Panel2 at Panel1's foot, the directory
// list at its width but no wider than the space left of Panel1 less the splitter, the splitter
// after it, and the file list filling the rest; at width 800 Panel1 starts at 700 and the
// directory list is at most 697 wide.
void TOwnFileDialog::AlignControls() {
  const int w = width(), h = height();
  pLaserMenue->setGeometry(0, h - pLaserMenue->height(), w, pLaserMenue->height());
  const int top = h - pLaserMenue->height();
  Panel1->setGeometry(w - Panel1->width(), 0, Panel1->width(), top);
  Panel2->setGeometry(0, top - Panel2->height(), Panel1->width(), Panel2->height());
  DirectoryListBox1->setGeometry(0, 0, std::min(DirectoryListBox1->width(), std::max(0, Panel1->x() - kSplitterWidth)),
                                 top);
  Splitter1->setGeometry(DirectoryListBox1->width(), 0, kSplitterWidth, top);
  const int fileLeft = Splitter1->x() + kSplitterWidth;
  FileListBox1->setGeometry(fileLeft, 0, std::max(0, Panel1->x() - fileLeft), top);
}

// ---- Folders and files.

void TOwnFileDialog::SetFolder(const QString& path) {
  // The path is made absolute and normalized so the parent walk in FillDirectoryList and the
  // drive-root comparisons see one form.
  folder_ = QDir::cleanPath(QDir(path).absolutePath());
  FillDirectoryList();
  FillFileList();
  DirectoryListBox1Change();
}

// A folder is used as is, a file gives its folder, and an empty or missing folder falls back to
// the current one; a file hidden by the mask gives row -1, leaving no current row. NetworkPath
// then locks the drive box for a network drive.
void TOwnFileDialog::GoToStartFolder(const QString& path) {
  const QFileInfo info(path);
  QString folder = info.isDir() || path.isEmpty() ? path : info.absolutePath();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::currentPath();
  SetFolder(folder);
  SelectDriveOf(folder_);
  if (info.isFile()) FileListBox1->setCurrentRow(FileRow(info.fileName()));
  const std::vector<DriveVolume> volumes = DriveVolumes();
  NetworkPath = DriveOfPath(volumes, folder_).network;
}

void TOwnFileDialog::SelectDriveRoot(const QString& root) {
  int index = DriveComboBox1->findData(root);
  // A root not in the box is appended so the box can still show it.
  if (index < 0) {
    DriveComboBox1->addItem(root, root);
    index = DriveComboBox1->count() - 1;
  }
  DriveComboBox1->setCurrentIndex(index);
}

void TOwnFileDialog::SelectDriveOf(const QString& path) { SelectDriveRoot(DriveOfPath(DriveVolumes(), path).root); }

void TOwnFileDialog::FillDirectoryList() {
  DirectoryListBox1->clear();
  const QString root = DriveOfPath(DriveVolumes(), folder_).root;
  // From the drive's root down to the folder, then its subfolders, one level deeper each.
  QStringList chain;
  // Walks up until the drive root, "/" or a path no longer than the root; /data/jobs/a with root
  // /data gives /data, /data/jobs, /data/jobs/a at depths 0, 1, 2.
  for (QString p = folder_; ; p = QFileInfo(p).absolutePath()) {
    chain.prepend(p);
    if (p == root || p == QLatin1String("/") || p.size() <= root.size()) break;
  }
  int depth = 0;
  auto add = [this](const QString& path, const QString& name, int level) {
    // Two spaces of indent per level; the full path rides in UserRole for the activation handler.
    auto* item = new QListWidgetItem(QString(level * 2, ' ') + name, DirectoryListBox1);
    item->setData(Qt::UserRole, path);
  };
  for (const QString& p : chain) {
    add(p, depth == 0 ? p : QFileInfo(p).fileName(), depth);
    ++depth;
  }
  // The current folder is the last chain row; its subfolders follow one level deeper.
  DirectoryListBox1->setCurrentRow(DirectoryListBox1->count() - 1);
  const QDir dir(folder_);
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
    add(WithSlash(folder_) + sub, sub, depth);
  // Reapplies the stored extent so the new rows get the size hint.
  SetScrollWidth(DirectoryListBox1, ScrollWidth(DirectoryListBox1));
}

void TOwnFileDialog::FillFileList() {
  FileListBox1->clear();
  QDir::Filters filter = QDir::Files;
  // In executables-only mode the mask is ignored; otherwise every file the mask matches is listed.
  if (executablesOnly_) filter |= QDir::Executable;
  for (const QString& name : QDir(folder_).entryList(filter, QDir::Name | QDir::IgnoreCase))
    if (executablesOnly_ || mask_.Matches(name)) FileListBox1->addItem(name);
  SetScrollWidth(FileListBox1, ScrollWidth(FileListBox1));
  FileListBox1Change();
}

void TOwnFileDialog::SetFileMask(const FileMask& mask, bool executablesOnly) {
  mask_ = mask;
  executablesOnly_ = executablesOnly;
  // With no folder yet there is nothing to refill.
  if (!folder_.isEmpty()) FillFileList();
}

QString TOwnFileDialog::SelectedFile() const {
  const QListWidgetItem* item = FileListBox1->currentItem();
  // A current but unselected item counts as no choice; only the bare file name is returned.
  return item && item->isSelected() ? item->text() : QString();
}

int TOwnFileDialog::FileRow(const QString& name) const {
  for (int i = 0; i < FileListBox1->count(); ++i)
    if (FileListBox1->item(i)->text() == name) return i;
  return -1;
}

// ---- Paging.

int TOwnFileDialog::TopIndex(const QListWidget* list) { return list->verticalScrollBar()->value(); }

void TOwnFileDialog::SetTopIndex(QListWidget* list, int row) { list->verticalScrollBar()->setValue(row); }

// Pages the list last pressed. Down stops at the count for the file list and leaves the directory
// list to the scroll bar's own clamp; up from 11 or more goes back ten, otherwise to the top, so
// 15 gives 5 and 7 gives 0.
void TOwnFileDialog::MovePage(bool down) {
  QListWidget* list = PageFileList ? FileListBox1 : DirectoryListBox1;
  const int top = TopIndex(list);
  int row;
  if (down)
    row = PageFileList ? std::min(top + kPageRows, list->count()) : top + kPageRows;
  else
    row = top >= kPageRows + 1 ? top - kPageRows : 0;
  SetTopIndex(list, row);
}

void TOwnFileDialog::Button1Click() { MovePage(true); }
void TOwnFileDialog::Button2Click() { MovePage(false); }
void TOwnFileDialog::DirectoryListBox1Click() { PageFileList = false; }
void TOwnFileDialog::FileListBox1Click() { PageFileList = true; }

// With a grow-only extent the directory extent is reset first so the new folder's rows are
// measured from zero; only a folder FolderListable accepts is entered.
void TOwnFileDialog::DirectoryListBox1DblClick() {
  const QListWidgetItem* item = DirectoryListBox1->currentItem();
  if (!item) return;
  const QString path = item->data(Qt::UserRole).toString();
  if (dirExtentGrowsOnly_) SetScrollWidth(DirectoryListBox1, 0);
  if (FolderListable(path)) SetFolder(path);
}

// ---- Drives.

void TOwnFileDialog::DriveComboBox1Change() {
  // On a network path the box cannot change drives: it is set back to the folder's drive.
  if (NetworkPath) {
    SelectDriveOf(folder_);
    return;
  }
  const QString root = DriveComboBox1->currentData().toString();
  // A drive that cannot be listed is undone in the box before the question is shown.
  if (!FolderListable(root)) {
    // With no good drive yet the box shows the folder's own drive again.
    if (LastGoodDrive.isEmpty())
      SelectDriveOf(folder_);
    else
      SelectDriveRoot(LastGoodDrive);
    AskOwnQuestion(this, 21);
    return;
  }
  // Only a drive that listed is kept as the fallback, and the folder moves to its root.
  LastGoodDrive = root;
  SetFolder(root);
}

// ---- Horizontal extents.

int TOwnFileDialog::ScrollWidth(const QListWidget* list) { return list->property("ScrollWidth").toInt(); }

// The property is set first so later ScrollWidth reads see it; an extent of zero still gives rows
// 1 pixel wide.
void TOwnFileDialog::SetScrollWidth(QListWidget* list, int extent) {
  list->setProperty("ScrollWidth", extent);
  // Rows as wide as the extent give the list its horizontal scroll range.
  const QSize row(std::max(1, extent), list->property("ItemHeight").toInt());
  for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(row);
}

// The widest row text in pixels times the active window's width factor, truncated; text 180 px and
// factor 1.2 give 216, and with neither window the factor and extent are 0.
int TOwnFileDialog::ListExtent(const QListWidget* list) const {
  const double factor = TouchUiActive && FNewQuorvex ? FNewQuorvex->ListTextWidthFactor
                        : Quorvex                    ? Quorvex->ListTextWidthFactor
                                                     : 0.0;
  const QFontMetrics metrics(list->font());
  int extent = 0;
  for (int i = 0; i < list->count(); ++i)
    extent = std::max(extent, static_cast<int>(std::trunc(metrics.horizontalAdvance(list->item(i)->text()) * factor)));
  return extent;
}

void TOwnFileDialog::DirectoryListBox1Change() {
  const int extent = ListExtent(DirectoryListBox1);
  // In grow-only mode the directory extent never drops below its previous value.
  SetScrollWidth(DirectoryListBox1, dirExtentGrowsOnly_ ? std::max(extent, ScrollWidth(DirectoryListBox1)) : extent);
}

void TOwnFileDialog::FileListBox1Change() { SetScrollWidth(FileListBox1, ListExtent(FileListBox1)); }

// A splitter left of SplitterMinSize puts the directory list back to that width, then both extents
// are recomputed.
void TOwnFileDialog::Splitter1Moved() {
  if (Splitter1->x() < SplitterMinSize) {
    DirectoryListBox1->resize(SplitterMinSize, DirectoryListBox1->height());
    AlignControls();
  }
  SetScrollWidth(DirectoryListBox1, ListExtent(DirectoryListBox1));
  SetScrollWidth(FileListBox1, ListExtent(FileListBox1));
}

// Ticks only count until the counter reaches 4; then the timer stops itself and Splitter1Moved
// runs once.
void TOwnFileDialog::CheckScrollTimer() {
  if (ScrollCheckTicks < 4) {
    ++ScrollCheckTicks;
    return;
  }
  ScrollCheckTimer->SetEnabled(false);
  Splitter1Moved();
}

// ---- Showing, sizes and keys.

void TOwnFileDialog::LayOutLists() {
  // A stored directory width wins, else the drive box width less its left offset; SplitterMinSize
  // becomes a sixth of the width, 120 for 720.
  DirectoryListBox1->resize(DirWidthStored ? DirWidth : DriveComboBox1->width() - DriveComboBox1->x(),
                            DirectoryListBox1->height());
  SplitterMinSize = width() / 6;
  AlignControls();
}

void TOwnFileDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Layout and the timer start only on the first show, so later shows keep the user's splitter
  // position.
  if (shown_) return;
  shown_ = true;
  LayOutLists();
  ScrollCheckTimer->SetEnabled(true);
}

// LastHeight 0 means not scaled yet and nothing is checked. The minimum is the down picture's
// bottom, half a picture more, the strip and Panel2; a shrink below it plus 10 goes back to
// LastHeight, or on the first resize after scaling to the minimum plus firstShrinkExtra_. E.g.
// minimum 300, LastHeight 500, dragged to 305 gives 500.
void TOwnFileDialog::FormResize() {
  if (LastHeight != 0) {
    const int minimum = ImageDown->y() + ImageDown->height() + ImageDown->height() / 2 + pLaserMenue->height() +
                        Panel2->height();
    const int h = height();
    int target = h;
    if ((h < LastHeight || FirstResize) && h < minimum + 10) {
      target = FirstResize ? minimum + firstShrinkExtra_ : LastHeight;
      FirstResize = false;
    }
    // Remembered first: the resize below comes back through here.
    LastHeight = target;
    if (target != h) resize(width(), target);
  }
  AfterResize();
}

// Layout runs first so FormResize reads current positions.
void TOwnFileDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  AlignControls();
  FormResize();
}

// Zeroing the key marks it handled, so keyPressEvent does not pass it on to QDialog.
void TOwnFileDialog::FormKeyDown(uint16_t& key) {
  if (key == VK_ESCAPE) {
    CancelClick();
    key = 0;
  } else if (key == VK_F1) {
    HelpKey();
    key = 0;
  }
}

void TOwnFileDialog::keyPressEvent(QKeyEvent* event) {
  // The Qt key becomes a virtual key, keypad flag kept, so FormKeyDown can test VK_ codes.
  uint16_t key = static_cast<uint16_t>(VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier));
  FormKeyDown(key);
  if (key != 0) QDialog::keyPressEvent(event);
}

bool TOwnFileDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    // Esc and F1 in a list go to the dialog's own handler and no further.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_F1) {
      keyPressEvent(e);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Every other reject path also goes through CancelClick, like the Cancel picture.
void TOwnFileDialog::reject() { CancelClick(); }

void TOwnFileDialog::Close(bool accepted) { done(accepted ? QDialog::Accepted : QDialog::Rejected); }

// ---- Registry geometry and scaling.

void TOwnFileDialog::ReadGeometry(const GeometryIds& ids) {
  // Each value applies only when read; a stored width or height clears UseDefaultSize, and a
  // stored directory width is used by LayOutLists at first show.
  int32_t v = 0;
  if (RegReadValue(ids.width, &v, nullptr, nullptr, 0)) {
    resize(v, height());
    UseDefaultSize = false;
  }
  if (RegReadValue(ids.left, &v, nullptr, nullptr, 0)) move(v, y());
  if (RegReadValue(ids.height, &v, nullptr, nullptr, 0)) {
    resize(width(), v);
    UseDefaultSize = false;
  }
  if (RegReadValue(ids.top, &v, nullptr, nullptr, 0)) move(x(), v);
  if (RegReadValue(ids.dirWidth, &v, nullptr, nullptr, 0)) {
    DirWidth = v;
    DirWidthStored = true;
  }
}

// Writes the five values ReadGeometry reads, the directory width as the list is now.
void TOwnFileDialog::WriteGeometry(const GeometryIds& ids) const {
  RegWriteValue(ids.left, x(), 0, nullptr);
  RegWriteValue(ids.top, y(), 0, nullptr);
  RegWriteValue(ids.height, height(), 0, nullptr);
  RegWriteValue(ids.width, width(), 0, nullptr);
  RegWriteValue(ids.dirWidth, DirectoryListBox1->width(), 0, nullptr);
}

// Without the touch window nothing happens. The dialog is scaled to the menu-area height keeping
// its aspect, so 600×400 into 300 gives 450 wide, then placed at the parameter pages' left when
// asked and they are visible, hiding two of their pictures, otherwise centred on the menu window
// shifted by the area's left; the graphic panel is moved to its hidden place.
void TOwnFileDialog::PlaceInMenuArea(bool besideParameters) {
  if (!FNewQuorvex) return;
  const QRect area = FNewQuorvex->MenuArea;
  const QSize form = FitToBottomPanel(this, pLaserMenue);
  const int formWidth = form.width(), formHeight = form.height();
  const int newWidth = formHeight > 0 ? area.height() * formWidth / formHeight : formWidth;
  ScaleForm(this, true, newWidth, area.height(), formWidth, formHeight);
  AlignControls();
  // The menu area is in the touch window's client coordinates.
  const QPoint origin = FNewQuorvex->mapToGlobal(QPoint(0, 0));
  int left;
  if (besideParameters && PagesDlg && PagesDlg->isVisible()) {
    left = PagesDlg->x();
    PagesDlg->ImageCancel->hide();
    PagesDlg->ImageParameterSave->hide();
  } else {
    left = origin.x() + FNewQuorvex->pMenueWindow->width() / 2 + area.left() - newWidth / 2;
  }
  move(left, origin.y() + area.top());
  FNewQuorvex->PlaceGraphicPanel(FNewQuorvex->HiddenPlace());
}

// Arms FormResize: the next resize counts as the first, and a nonzero LastHeight starts the
// minimum-height check.
void TOwnFileDialog::ScaleByScreenClass() {
  ScaleFormBySizeRule(this, UseDefaultSize);
  AlignControls();
  FirstResize = true;
  LastHeight = height();
}

void TOwnFileDialog::RestoreGraphic() {
  // Returns the graphic panel that PlaceInMenuArea hid to the menu-window place, only while the
  // touch UI is active.
  if (TouchUiActive && FNewQuorvex) FNewQuorvex->PlaceGraphicPanel(FNewQuorvex->MenuWindowPlace());
}
