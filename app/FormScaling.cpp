/*
 * Scales a form and its named widgets from a design size to a target size. ScaleForm builds a
 * horizontal and a vertical factor and frees every component's font from its parent. It optionally
 * resizes the form, then passes each component through two rule lists: every matching rule of the
 * first list applies, but only the first matching rule of the second. A widget's kind comes from
 * its Qt class or from its "VclClass" property, and a widget with any VclClass never counts as a
 * plain Qt kind. ScaleFormBusy blocks a nested call while a scaling runs.
 */
#include "app/FormScaling.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>
#include <vector>

#include "app/ModalForms.h"
#include "app/ProgramGlobals.h"
#include "components/AutoLed.h"
#include "components/ColorBut.h"
#include "components/HemisphereButton.h"
#include "components/PanelButton.h"
#include "components/SpeedButton.h"
#include "components/VarEdit.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

// Set by BusyGuard during ScaleForm; while it is nonzero, a nested ScaleForm returns at once.
uint8_t ScaleFormBusy = 0;
// ScaleBoxForm does nothing while this flag is zero.
uint8_t FormScalingOn = 0;
// The size the forms were laid out for; ScaleFormBySizeRule uses it as the old size.
int32_t DesignWidth = 0, DesignHeight = 0;
// The last size chosen by ScaleFormBySizeRule.
int32_t TargetWidth = 0, TargetHeight = 0;
uint8_t ScreenScalingApplied = 0;

namespace {

// Test hook; while it is empty, PrimaryScreenSize asks Qt.
ScreenSizeProvider screenSizeProvider;

// One axis of the scaling: old × num / den, computed in floating point and cut toward zero.
struct Factor {
  int32_t num, den;
  int operator()(int value) const {
    // The division is done in double, so num × value cannot overflow. Example: 800 × 1280 / 1024 =
    // 1000; 7 × 2 / 3 = 4.67 is cut to 4, and -7 × 2 / 3 to -4.
    return static_cast<int>(std::trunc(static_cast<double>(value) * num / den));
  }
  // new × value / old in integer arithmetic (the list item heights of two kinds).
  int Integer(int value) const { return static_cast<int>(static_cast<int64_t>(num) * value / den); }
};

// frageForm is true for the form named "Frage"; its labels scale their font by the horizontal
// factor.
struct Scale {
  Factor fx, fy;
  bool frageForm;
};

QString VclClass(const QObject* o) { return o->property("VclClass").toString(); }
bool HasVclClass(const QObject* o, const char* name) { return VclClass(o) == QLatin1String(name); }
// A widget whose kind is named by VclClass is only that kind.
bool Plain(const QObject* o) { return VclClass(o).isEmpty(); }

// The page of a tab widget, or nullptr.
QTabWidget* TabPageOwner(const QWidget* w) {
  // Qt keeps tab pages in a QStackedWidget whose parent is the QTabWidget. The indexOf check makes
  // sure the widget is one of its pages and not some other child of the stack.
  auto* stack = w->parentWidget() ? qobject_cast<QStackedWidget*>(w->parentWidget()) : nullptr;
  auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
  return tabs && tabs->indexOf(const_cast<QWidget*>(w)) >= 0 ? tabs : nullptr;
}

// The kinds by which a component is matched; "descendants included" follows the original's
// class tree, so, for example, a TPanelButton is also a speed button.
bool IsPanelButton(const QObject* o) { return dynamic_cast<const TPanelButton*>(o); }
bool IsRichEdit(const QObject* o) { return qobject_cast<const QTextEdit*>(o); }
bool IsMemo(const QObject* o) { return qobject_cast<const QPlainTextEdit*>(o); }
bool IsDirectoryList(const QObject* o) { return HasVclClass(o, "TDirectoryListBox"); }
bool IsFileList(const QObject* o) { return HasVclClass(o, "TFileListBox"); }
bool IsColorGrid(const QObject* o) { return HasVclClass(o, "TColorGrid"); }
bool IsColorList(const QObject* o) { return HasVclClass(o, "TColorListBox"); }
bool IsDriveCombo(const QObject* o) { return HasVclClass(o, "TDriveComboBox"); }
bool IsSplitView(const QObject* o) { return HasVclClass(o, "TSplitView"); }
bool IsTrackBar(const QObject* o) { return qobject_cast<const QSlider*>(o); }
bool IsStatusBar(const QObject* o) { return qobject_cast<const QStatusBar*>(o); }
bool IsProgressBar(const QObject* o) { return qobject_cast<const QProgressBar*>(o); }
bool IsPanel(const QObject* o) {
  // Only a widget whose class is exactly QFrame and that has no VclClass counts as a panel;
  // subclasses of QFrame do not.
  return HasVclClass(o, "TPanel") || (Plain(o) && o->metaObject() == &QFrame::staticMetaObject);
}
bool IsScrollBar(const QObject* o) { return qobject_cast<const QScrollBar*>(o); }
bool IsBevel(const QObject* o) { return HasVclClass(o, "TBevel"); }
bool IsAutoLed(const QObject* o) { return dynamic_cast<const TAutoLed*>(o); }
bool IsHemisphere(const QObject* o) { return dynamic_cast<const THemisphereButton*>(o); }
bool IsImage(const QObject* o) { return HasVclClass(o, "TImage"); }
bool IsBitmapButton(const QObject* o) { return qobject_cast<const QPushButton*>(o) && HasVclClass(o, "TBitBtn"); }
bool IsPushButton(const QObject* o) { return qobject_cast<const QPushButton*>(o) && Plain(o); }
bool IsValueListEditor(const QObject* o) { return HasVclClass(o, "TValueListEditor"); }
bool IsPageControl(const QObject* o) { return qobject_cast<const QTabWidget*>(o); }
bool IsTabSheet(const QObject* o) {
  auto* w = qobject_cast<const QWidget*>(o);
  return w && TabPageOwner(w);
}
bool IsGroupBox(const QObject* o) { return qobject_cast<const QGroupBox*>(o) && Plain(o); }
bool IsRadioGroup(const QObject* o) { return qobject_cast<const QGroupBox*>(o) && HasVclClass(o, "TRadioGroup"); }
bool IsListBox(const QObject* o) { return qobject_cast<const QListView*>(o) && Plain(o); }
bool IsComboBox(const QObject* o) { return qobject_cast<const QComboBox*>(o) && Plain(o); }
bool IsLabel(const QObject* o) { return qobject_cast<const QLabel*>(o) && Plain(o); }
bool IsRadioButton(const QObject* o) { return qobject_cast<const QRadioButton*>(o); }
bool IsCheckBox(const QObject* o) { return qobject_cast<const QCheckBox*>(o); }
bool IsColorBut(const QObject* o) { return dynamic_cast<const TColorBut*>(o); }
bool IsSpeedButton(const QObject* o) {
  // A plain QToolButton counts as a speed button as well.
  return dynamic_cast<const TSpeedButton*>(o) || qobject_cast<const QToolButton*>(o);
}
bool IsVarEdit(const QObject* o) { return dynamic_cast<const TVarEdit*>(o); }
bool IsMaskEdit(const QObject* o) { return qobject_cast<const QLineEdit*>(o) && HasVclClass(o, "TMaskEdit"); }
bool IsEdit(const QObject* o) { return qobject_cast<const QLineEdit*>(o) && Plain(o); }
bool IsStringGrid(const QObject* o) { return qobject_cast<const QTableView*>(o) && Plain(o); }

// The form's components: its named descendants, in creation order.
std::vector<QWidget*> Components(QWidget* form) {
  std::vector<QWidget*> out;
  // findChildren returns descendants at every depth. Unnamed widgets and names starting with
  // "qt_", which Qt uses for its internal widgets, are skipped, so only designed components are
  // scaled.
  for (QWidget* w : form->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) out.push_back(w);
  }
  return out;
}

// Makes every font attribute the widget's own, so that it no longer follows its parent.
void ParentFontOff(QWidget* w) {
  QFont f = w->font();
  // Marking every property as resolved keeps the font from taking its parent's values when the
  // parent's font changes later.
  f.setResolveMask(QFont::AllPropertiesResolved);
  w->setFont(f);
}

// A font set in pixels reports pointSize -1, so its pixel size is used instead.
int FontSize(const QFont& f) { return f.pointSize() > 0 ? f.pointSize() : f.pixelSize(); }

void SetFontSize(QWidget* w, int size) {
  QFont f = w->font();
  f.setResolveMask(QFont::AllPropertiesResolved);
  const int s = size < 1 ? 1 : size;  // a size that scales to nothing still draws
  // The size is written back in the same unit it was read in.
  if (f.pointSize() > 0)
    f.setPointSize(s);
  else
    f.setPixelSize(s);
  w->setFont(f);
}

void ScaleFont(QWidget* w, const Factor& f) { SetFontSize(w, f(FontSize(w->font()))); }

void SetFontName(QWidget* w, const char* name) {
  QFont f = w->font();
  f.setResolveMask(QFont::AllPropertiesResolved);
  f.setFamily(QString::fromLatin1(name));
  w->setFont(f);
}

void ScaleBounds(QWidget* w, const Scale& s) {
  const QRect g = w->geometry();
  // Position and size scale together: x and width by fx, y and height by fy.
  w->setGeometry(s.fx(g.x()), s.fy(g.y()), s.fx(g.width()), s.fy(g.height()));
}

void ScaleIntProperty(QWidget* w, const char* name, int fallback, const Factor& f) {
  const QVariant v = w->property(name);
  // A missing property is scaled from the fallback, so the property exists afterwards either way.
  // Example: no ItemHeight with fy 1280/1024 gives 16.
  w->setProperty(name, f(v.isValid() ? v.toInt() : fallback));
}

// The design item height of a list without its own "ItemHeight".
constexpr int kDefaultItemHeight = 13;

void SetListTextWidthFactor(QWidget* list) {
  // Example: a 12-point font gives a factor of 1.5.
  const double factor = FontSize(list->font()) * 0.125;
  // The factor is stored on the touch window when the touch UI is active and that window exists,
  // and otherwise on the classic window.
  if (TouchUiActive && FNewQuorvex)
    FNewQuorvex->ListTextWidthFactor = factor;
  else if (Quorvex)
    Quorvex->ListTextWidthFactor = factor;
}

// Runs over all components before any scaling, so that scaling one widget's font does not carry
// into children that are scaled on their own.
void UnparentFonts(const std::vector<QWidget*>& components) {
  for (QWidget* w : components) {
    if (IsPanel(w) || IsPageControl(w) || IsTabSheet(w) || IsGroupBox(w) || IsComboBox(w) || IsLabel(w) ||
        IsRadioButton(w) || IsCheckBox(w) || IsBitmapButton(w) || IsSpeedButton(w) || IsVarEdit(w) ||
        IsRadioGroup(w) || IsListBox(w) || IsEdit(w) || IsMaskEdit(w))
      ParentFontOff(w);
  }
}

// Every matching row applies, in this order.
void ApplyFirstList(QWidget* w, const Scale& s) {
  // Only the inner panel's size is scaled here. Per the existing comment a TPanelButton is also a
  // speed button, so the second list scales its bounds and font.
  if (IsPanelButton(w)) {
    auto* b = static_cast<TPanelButton*>(w);
    b->SetPanelHeight(s.fy(b->PanelHeight()));
    b->SetPanelWidth(s.fx(b->PanelWidth()));
  }
  if (IsRichEdit(w)) {
    // A rich edit keeps its position; only its size and font scale.
    w->resize(s.fx(w->width()), s.fy(w->height()));
    ScaleFont(w, s.fy);
  }
  if (IsDirectoryList(w)) {
    ScaleBounds(w, s);
    // Directory lists and drive combos scale the font size in integer arithmetic: 8 × 1280 / 1024
    // = 10.
    SetFontSize(w, s.fy.Integer(FontSize(w->font())));
    const QVariant ih = w->property("ItemHeight");
    // A directory list without an item height starts from 13: 13 × 1280 / 1024 = 16, with 16.25
    // cut.
    w->setProperty("ItemHeight", s.fy.Integer(ih.isValid() ? ih.toInt() : kDefaultItemHeight));
    SetListTextWidthFactor(w);
  }
  if (IsColorGrid(w)) ScaleBounds(w, s);
  if (IsColorList(w)) {
    ScaleBounds(w, s);
    ScaleIntProperty(w, "ItemHeight", kDefaultItemHeight, s.fy);
  }
  if (IsDriveCombo(w)) {
    ScaleBounds(w, s);
    SetFontSize(w, s.fy.Integer(FontSize(w->font())));
  }
  if (IsSplitView(w)) {
    const QRect g = w->geometry();
    w->setGeometry(s.fx(g.x()), s.fy(g.y()), s.fx(g.width()), s.fy(g.height()));
  }
  if (IsTrackBar(w)) ScaleBounds(w, s);
  if (IsStatusBar(w)) {
    // Only direct children of the status bar that have a minimum width are widened; their heights
    // stay as they are.
    for (QWidget* panel : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (panel->minimumWidth() > 0) panel->setMinimumWidth(s.fx(panel->minimumWidth()));
  }
  if (IsMemo(w)) {
    ParentFontOff(w);
    SetFontName(w, "Arial");
    ScaleFont(w, s.fy);
  }
  if (IsProgressBar(w)) ScaleBounds(w, s);
  if (IsPanel(w)) ScaleBounds(w, s);
  if (IsScrollBar(w)) ScaleBounds(w, s);
  if (IsBevel(w)) ScaleBounds(w, s);
  if (IsAutoLed(w)) ScaleBounds(w, s);
  if (IsHemisphere(w)) ScaleBounds(w, s);
  if (IsImage(w)) ScaleBounds(w, s);
  if (IsPushButton(w)) {
    ParentFontOff(w);
    SetFontName(w, "Arial");
    ScaleFont(w, s.fy);
    ScaleBounds(w, s);
  }
  if (IsValueListEditor(w)) {
    ScaleBounds(w, s);
    // A value list editor scales its bounds, each model row's height and the widths of its first
    // two columns. A view without a model has no rows to scale.
    if (auto* t = qobject_cast<QTableView*>(w)) {
      const int rows = t->model() ? t->model()->rowCount() : 0;
      for (int r = 0; r < rows; ++r) t->setRowHeight(r, s.fy(t->rowHeight(r)));
      for (int c = 0; c < 2; ++c) t->setColumnWidth(c, s.fx(t->columnWidth(c)));
    }
  }
}

// Only the first matching row applies.
void ApplySecondList(QWidget* w, const Scale& s) {
  // Exactly one branch applies, so the order of these tests decides which rule a widget that
  // matches several kinds receives.
  if (IsPageControl(w)) {
    auto* tabs = static_cast<QTabWidget*>(w);
    for (int i = 0; i < tabs->count(); ++i) {
      QWidget* page = tabs->widget(i);
      ParentFontOff(page);
      // Pages keep their width; only their height and font scale.
      page->resize(page->width(), s.fy(page->height()));
      ScaleFont(page, s.fy);
    }
    ParentFontOff(w);
    ScaleFont(w, s.fy);
    const QRect g = w->geometry();
    // The tab widget keeps its left edge, while y, width and height scale.
    w->setGeometry(g.x(), s.fy(g.y()), s.fx(g.width()), s.fy(g.height()));
  } else if (IsTabSheet(w)) {
    ScaleBounds(w, s);
  } else if (IsGroupBox(w)) {
    ParentFontOff(w);
    ScaleFont(w, s.fy);
    ScaleBounds(w, s);
  } else if (IsListBox(w)) {
    ParentFontOff(w);
    ScaleFont(w, s.fy);
    ScaleIntProperty(w, "ItemHeight", kDefaultItemHeight, s.fy);
    ScaleIntProperty(w, "ScrollWidth", 0, s.fx);
    // Only the list named "LBNCFile", and only under the touch UI, sets the text width factor.
    if (TouchUiActive && w->objectName() == QLatin1String("LBNCFile")) SetListTextWidthFactor(w);
    ScaleBounds(w, s);
  } else if (IsFileList(w)) {
    ParentFontOff(w);
    ScaleFont(w, s.fy);
    // A file list's item height always comes from the fixed 19, not from its current value: 19 ×
    // 1280 / 1024 = 23, with 23.75 cut.
    w->setProperty("ItemHeight", s.fy(19));
    ScaleBounds(w, s);
    SetListTextWidthFactor(w);
  } else if (IsComboBox(w)) {
    ParentFontOff(w);
    ScaleFont(w, s.fy);
    ScaleBounds(w, s);
  } else if (IsLabel(w)) {
    ParentFontOff(w);
    SetFontName(w, "Arial");
    // Labels of the "Frage" form scale their font by the width factor, and all other labels by the
    // height factor.
    ScaleFont(w, s.frageForm ? s.fx : s.fy);
    ScaleBounds(w, s);
  } else if (IsRadioButton(w) || IsCheckBox(w)) {
    ParentFontOff(w);
    ScaleFont(w, s.fy);
    ScaleBounds(w, s);
  } else if (IsBitmapButton(w)) {
    ParentFontOff(w);
    // Bitmap buttons scale their font by the width factor rather than the height factor.
    ScaleFont(w, s.fx);
    ScaleBounds(w, s);
  } else if (IsColorBut(w)) {
    ScaleFont(w, s.fy);
    ScaleBounds(w, s);
  } else if (IsSpeedButton(w)) {
    ParentFontOff(w);
    ScaleFont(w, s.fy);
    ScaleBounds(w, s);
  } else if (IsVarEdit(w)) {
    auto* e = static_cast<TVarEdit*>(w);
    ParentFontOff(w);
    SetFontName(w, "Arial");
    // Auto size is turned off before the font and bounds change, so the scaled bounds are the ones
    // that are set.
    e->SetAutoSize(false);
    e->setAlignment(Qt::AlignCenter);
    ScaleFont(w, s.fy);
    ScaleBounds(w, s);
  } else if (IsMaskEdit(w)) {
    ParentFontOff(w);
    ScaleFont(w, s.fy);
    ScaleBounds(w, s);
  } else if (IsEdit(w)) {
    ParentFontOff(w);
    SetFontName(w, "Arial");
    static_cast<QLineEdit*>(w)->setAlignment(Qt::AlignCenter);
    ScaleFont(w, s.fy);
    ScaleBounds(w, s);
  } else if (IsRadioGroup(w)) {
    ParentFontOff(w);
    ScaleFont(w, s.fy);
    ScaleBounds(w, s);
    // The radio group's direct child buttons are scaled too, but only their bounds.
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) ScaleBounds(c, s);
  } else if (IsStringGrid(w)) {
    auto* t = static_cast<QTableView*>(w);
    ScaleBounds(w, s);
    // Grids scale their default row height and column width, not each existing section.
    t->verticalHeader()->setDefaultSectionSize(s.fy(t->verticalHeader()->defaultSectionSize()));
    t->horizontalHeader()->setDefaultSectionSize(s.fx(t->horizontalHeader()->defaultSectionSize()));
    ScaleFont(w, s.fy);
  }
}

// Clears ScaleFormBusy on every way out.
struct BusyGuard {
  BusyGuard() { ScaleFormBusy = 1; }
  ~BusyGuard() { ScaleFormBusy = 0; }
};

}  // namespace

void SetScreenSizeProvider(ScreenSizeProvider provider) { screenSizeProvider = std::move(provider); }

QSize PrimaryScreenSize() {
  // With no primary screen reported by Qt, the size is 0 × 0.
  if (screenSizeProvider) return screenSizeProvider();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(0, 0);
}

void ScaleForm(QWidget* form, bool resizeForm, int32_t newWidth, int32_t newHeight, int32_t oldWidth,
               int32_t oldHeight) {
  if (ScaleFormBusy) return;
  // Created after the busy test, so a nested call returns without touching the flag held by the
  // outer call.
  BusyGuard busy;
  if (!form) {
    // A null form is reported in a plain message box and nothing is scaled.
    ShowPlainMessage(QStringLiteral("(ScaleForm) NULL-Pointer!"));
    return;
  }
  // Without an old size there is no factor.
  if (oldWidth <= 0 || oldHeight <= 0) return;
  // Example: design 1024 × 768 scaled to 1280 × 960 gives fx 1280/1024 and fy 960/768, both 1.25.
  const Scale s{{newWidth, oldWidth}, {newHeight, oldHeight}, form->objectName() == QLatin1String("Frage")};
  const std::vector<QWidget*> components = Components(form);
  UnparentFonts(components);
  // The form itself scales only its size, never its position.
  if (resizeForm) form->resize(s.fx(form->width()), s.fy(form->height()));
  for (QWidget* w : components) {
    // A widget can be changed by both lists, first by every matching rule of the first list, then
    // by one rule of the second.
    ApplyFirstList(w, s);
    ApplySecondList(w, s);
  }
}

// Only heights are compared; the width arguments play no part. The result is false for a null form
// or an old height of zero or less.
bool FitsScreenHeight(QWidget* form, int32_t, int32_t newHeight, int32_t, int32_t oldHeight) {
  if (!form || oldHeight <= 0) return false;
  const Factor fy{newHeight, oldHeight};
  // Example: a 700-pixel form scaled by 1280/1024 becomes 875 and fits a screen 900 pixels high.
  return fy(form->height()) <= PrimaryScreenSize().height();
}

void SetVarEditFont(QWidget* form, const char* fontName) {
  if (!form) {
    ShowPlainMessage(QStringLiteral("(ScaleForm) NULL-Pointer!"));
    return;
  }
  // Every descendant is searched, named or not, and a null font name means Arial.
  for (QWidget* w : form->findChildren<QWidget*>())
    if (IsVarEdit(w)) SetFontName(w, fontName ? fontName : "Arial");
}

QSize ScreenClassTarget(int32_t screenClass) {
  // Classes 0 to 4 multiply the design size by these factors, class 5 and above take the whole
  // primary screen, and negative classes keep the design size.
  static constexpr double kFactors[] = {1.0, 1.25, 1.5, 1.75, 2.0};
  if (screenClass >= 5) return PrimaryScreenSize();
  const double factor = screenClass >= 0 ? kFactors[screenClass] : 1.0;
  // Example: class 2 with a 1024 × 768 design gives 1536 × 1152.
  return {static_cast<int>(std::trunc(DesignWidth * factor)), static_cast<int>(std::trunc(DesignHeight * factor))};
}

void ScaleFormBySizeRule(QWidget* form, bool resizeForm) {
  // The SCREEN parameter chooses the class, and the chosen size is kept in TargetWidth and
  // TargetHeight.
  const QSize target = ScreenClassTarget(ParamTable[P::SCREEN].value);
  TargetWidth = target.width();
  TargetHeight = target.height();
  // A design size of zero leaves the form unscaled, since ScaleForm needs a positive old size.
  ScaleForm(form, resizeForm, TargetWidth, TargetHeight, DesignWidth, DesignHeight);
}

void ScaleBoxForm(QWidget* form) {
  if (!FormScalingOn || !form) return;
  // Under the touch UI a box is scaled to a quarter of the screen height and keeps its aspect
  // ratio.
  if (TouchUiActive) {
    const int w = form->width(), h = form->height();
    // A box without height is left as it is, which also avoids dividing by zero.
    if (h <= 0) return;
    const int newHeight = PrimaryScreenSize().height() / 4;
    // Example: a 400 × 200 box on a screen 1080 pixels high gets height 270 and width 270 × 400 /
    // 200 = 540.
    ScaleForm(form, true, newHeight * w / h, newHeight, w, h);
  } else {
    ScaleFormBySizeRule(form);
  }
}
