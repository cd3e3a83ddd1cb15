/*
 * Shows the recent job files in a dialog. ListBox1 shows each file's name, and the hidden ListBox2
 * holds the full path at the same row. The label in the bottom panel shows the full path of the
 * current row. OK, its image or a double click stores the selected row in the touch window's
 * RecentFileChoice and accepts the dialog; Cancel, its image, Escape or closing store −1 and
 * reject it. With form scaling on, Place fits the dialog into the touch window's menu area, or
 * otherwise scales it by the size rule.
 */
#include "ui/aux/RecentFilesDialog.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <cmath>

#include "app/FormScaling.h"
#include "app/ProgramGlobals.h"
#include "app/RecentFiles.h"
#include "components/Image.h"
#include "ui/aux/DialogControls.h"
#include "ui/aux/OwnFileDialog.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
constexpr int kWidth = 637, kHeight = 327;
constexpr int kListHeight = 285, kMenuHeight = 41;
constexpr int kDesignScrollWidth = 400;


// Does nothing while the touch window does not exist, so the choice is then lost.
void SetChoice(int32_t choice) {
  if (FNewQuorvex) FNewQuorvex->RecentFileChoice = choice;
}
}  // namespace

TFormZuletztGeoeffnet::TFormZuletztGeoeffnet(QWidget* owner) : QDialog(owner) {
  setObjectName("FormZuletztGeoeffnet");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Zueltz geöffnete Datei(en)"));
  resize(kWidth, kHeight);

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setFont(ArialPixels(21));
  ListBox1->setProperty("ItemHeight", 24);
  ListBox1->setProperty("ScrollWidth", kDesignScrollWidth);
  ListBox1->setTextElideMode(Qt::ElideNone);
  ListBox1->setUniformItemSizes(true);
  ListBox1->setGeometry(0, 0, kWidth, kListHeight);
  ListBox2 = new QListWidget(this);
  ListBox2->setObjectName("ListBox2");
  ListBox2->hide();

  pLaserMenue = new QWidget(this);
  pLaserMenue->setObjectName("pLaserMenue");
  pLaserMenue->setProperty("VclClass", QStringLiteral("TPanel"));
  pLaserMenue->setGeometry(0, kHeight - kMenuHeight, kWidth, kMenuHeight);
  lDateiNameKomplett = new QLabel(pLaserMenue);
  lDateiNameKomplett->setObjectName("lDateiNameKomplett");
  lDateiNameKomplett->setGeometry(8, 10, 519, 22);
  MakeDialogPicturePair(ImageCancel, ImageCancelEnabled, pLaserMenue, QStringLiteral("ImageCancel"),
                        QStyle::SP_DialogCancelButton, QRect(kWidth - 94, 0, 40, 40), [this] { bCancelClick(); });
  MakeDialogPicturePair(ImageOK, ImageOKEnabled, pLaserMenue, QStringLiteral("ImageOK"), QStyle::SP_DialogOkButton,
                        QRect(kWidth - 47, 0, 40, 40), [this] { bOKClick(); });
  MakeHiddenOkCancel(bOK, bCancel, pLaserMenue, [this] { bOKClick(); }, [this] { bCancelClick(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
  connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });

  // The extent follows the full path, which is longer than the name the row shows.
  const double factor = ListBox1->font().pixelSize() * 0.125;
  const QFontMetrics metrics(ListBox1->font());
  int extent = kDesignScrollWidth;
  // Keeps a negative or oversized RecentFileCount from reading outside RecentFiles.
  const int count = std::clamp(RecentFileCount, 0, kRecentFilesMax);
  for (int i = 0; i < count; ++i) {
    const QString path = QString::fromStdString(RecentFiles[i]);
    ListBox1->addItem(QFileInfo(path).fileName());
    extent = std::max(extent, static_cast<int>(std::trunc(metrics.horizontalAdvance(path) * factor)));
    // Adding to both lists in the same loop keeps row i of ListBox1 and ListBox2 on the same file,
    // which ListBox1Click relies on.
    ListBox2->addItem(path);
    if (i == 0) lDateiNameKomplett->setText(path);
  }
  TOwnFileDialog::SetScrollWidth(ListBox1, extent);
  // The label names entry 0, so OK untouched reports that entry.
  if (count > 0) ListBox1->setCurrentRow(0);
  if (FormScalingOn) {
    Place();
    TOwnFileDialog::SetScrollWidth(ListBox1, TOwnFileDialog::ScrollWidth(ListBox1));
  }
}

void TFormZuletztGeoeffnet::Place() {
  if (TouchUiActive && FNewQuorvex) {
    const QRect area = FNewQuorvex->MenuArea;
    const QSize form = FitToBottomPanel(this, pLaserMenue);
    const int formWidth = form.width(), formHeight = form.height();
    // Keeps the form's aspect ratio at the menu area's height: a 637×327 form in an area 400 high
    // gets 400·637/327 = 779; a zero height keeps the width.
    int newWidth = formHeight > 0 ? area.height() * formWidth / formHeight : formWidth;
    const int menuWidth = FNewQuorvex->pMenueWindow->width();
    int left;
    // When the menu window is narrower than that, the width is capped at the menu width and the
    // offset is taken from the area's width instead of the form's.
    if (menuWidth < newWidth) {
      newWidth = menuWidth;
      ScaleForm(this, true, newWidth, area.height(), formWidth, formHeight);
      left = menuWidth / 2 - area.width() / 2 + area.left();
    } else {
      ScaleForm(this, true, newWidth, area.height(), formWidth, formHeight);
      left = menuWidth / 2 - newWidth / 2 + area.left();
    }
    // The dialog is a top-level window whose move takes screen coordinates, so the area's offsets
    // are added to the touch window's screen origin.
    const QPoint origin = FNewQuorvex->mapToGlobal(QPoint(0, 0));
    move(origin.x() + left, origin.y() + area.top());
  } else {
    ScaleFormBySizeRule(this, true);
  }
}

void TFormZuletztGeoeffnet::ListBox1Click() {
  const int row = ListBox1->currentRow();
  // currentRow is −1 while nothing is current, and the bound on ListBox2 guards the path lookup.
  if (row >= 0 && row < ListBox2->count()) lDateiNameKomplett->setText(ListBox2->item(row)->text());
}

void TFormZuletztGeoeffnet::ListBox1DblClick() { bOKClick(); }

void TFormZuletztGeoeffnet::bOKClick() {
  const QListWidgetItem* item = ListBox1->currentItem();
  // OK without a selected row leaves RecentFileChoice as it was but still accepts.
  if (item && item->isSelected()) SetChoice(ListBox1->currentRow());
  done(QDialog::Accepted);
}

void TFormZuletztGeoeffnet::bCancelClick() {
  SetChoice(-1);
  done(QDialog::Rejected);
}

// Sends Escape and the window's close through bCancelClick, so −1 is stored on those paths too.
void TFormZuletztGeoeffnet::reject() { bCancelClick(); }
