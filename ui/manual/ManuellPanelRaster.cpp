// The manual dialog's step raster: the items, a typed free step and the touch field.
#include <QComboBox>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>

#include "app/LanguageTexts.h"
#include "components/VarEdit.h"
#include "components/VclEvents.h"
#include "manual/ManualMove.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"
#include "ui/main/FreeJogStep.h"
#include "ui/manual/DialogControls.h"
#include "ui/manual/KeypadRasterStep.h"
#include "ui/manual/ManuellPanel.h"

namespace {

// Upper bound of the range 1..kLongestFreeStep that RasterBoxExit accepts from ParseFreeJogStep.
constexpr int64_t kLongestFreeStep = 10000000;  // 10 m

// Keys typed into the box and its double click.
class RasterBoxEvents : public QObject {
 public:
  // The filter belongs to its Qt parent, while dialog_ is only referenced.
  RasterBoxEvents(TManuellPanel* dialog, QObject* parent) : QObject(parent), dialog_(dialog) {}
  // Returns false so the box still handles every key and double click itself. Any key press marks
  // an edit as pending, so RasterBoxExit parses the text when the focus leaves.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) dialog_->RasterBoxKeyDown();
    if (e->type() == QEvent::MouseButtonDblClick) dialog_->RasterBoxDblClick();
    return false;
  }

 private:
  TManuellPanel* dialog_;
};

}  // namespace

// Item index 0 is "endlos" and indices 1..9 are the fixed steps. NoInsert keeps typed text from
// ever becoming a new item.
void TManuellPanel::BuildRasterControls() {
  RasterBox = Make<QComboBox>(Panel14, "RasterBox", 220, 6, 76, 24);
  RasterBox->setEditable(true);
  RasterBox->setInsertPolicy(QComboBox::NoInsert);
  RasterBox->setMaxVisibleItems(10);
  RasterBox->setToolTip(QString::fromUtf8("Rasterweite festlegen"));
  RasterBox->addItems({"endlos", "0.01 mm", "0.1 mm", "1 mm", "10 mm", "100 mm", "0.01 inch", "0.1 inch", "1 inch",
                       "10 inch"});
  VclEvents::OnChange(RasterBox, [this](QObject*) { RasterBoxChange(); });
  // textEdited runs RasterBoxChange on every typed character, not only when an item is picked.
  connect(RasterBox->lineEdit(), &QLineEdit::textEdited, this, [this] { RasterBoxChange(); });
  VclEvents::OnExit(RasterBox, [this](QObject*) { RasterBoxExit(); });
  auto* events = new RasterBoxEvents(this, RasterBox);
  RasterBox->installEventFilter(events);
  // The filter sits on the line edit as well, because an editable combo box receives its key
  // presses there.
  RasterBox->lineEdit()->installEventFilter(events);
  // Hidden millimetre field kept at 0. A non-zero value written into it is passed on as a keypad
  // raster step.
  VRasterDummy = NewMillimetreField(Panel14, QStringLiteral("VRasterDummy"));
  VRasterDummy->setGeometry(220, 34, 76, 24);
  VRasterDummy->SetInitialWert(0);
  VRasterDummy->hide();
  VclEvents::OnChange(VRasterDummy, [this](QObject*) { VRasterDummyChange(); });
  VclEvents::OnClick(cbEndlosReset, [this](QObject*) { cbEndlosResetClick(); });
}

// Clears the keypad field first, so a later keypad entry counts as new. MatchFixedString compares
// without case, so "1 MM" finds index 3, while text that matches no item gives -1.
void TManuellPanel::RasterBoxChange() {
  VRasterDummy->SetInitialWert(0);
  // Typed text that names no item leaves the engine jogging endlessly until it is parsed.
  const int index = RasterBox->findText(RasterBox->currentText(), Qt::MatchFixedString);
  SetJogRaster(index);
}

// Selects "endlos" and repaints before the edit text is replaced by the language text (6, 12).
void TManuellPanel::RasterBoxDblClick() {
  RasterBox->setCurrentIndex(0);
  RasterBox->repaint();
  RasterBox->setEditText(QString::fromStdString(GetText(6, 12)));
  SetJogRaster(0);
}

void TManuellPanel::RasterBoxKeyDown() { RasterEditPending = 1; }

// Does something only when a key or keypad entry came after the last parse. For example, a parsed
// step of 5000 becomes the free step, while 0 or 20000000 falls back to endless jogging with the
// endless caption.
void TManuellPanel::RasterBoxExit() {
  if (!RasterEditPending) return;
  RasterEditPending = 0;
  const int64_t step = ParseFreeJogStep(RasterBox->currentText().toStdString());
  if (step >= 1 && step <= kLongestFreeStep) {
    SetFreeJogStep(static_cast<int32_t>(step));
    return;
  }
  SetJogRaster(0);
  RasterBox->setEditText(QString::fromStdString(GetText(6, 12)));
}

void TManuellPanel::VRasterDummyChange() {
  // A value of zero means nothing was entered.
  if (VRasterDummy->GetErgebnis().toDouble() == 0) return;
  // Marks the edit as pending so that the exit callback passed below really parses the keypad
  // text.
  RasterEditPending = 1;
  EnterKeypadRasterStep(RasterBox, VRasterDummy->text().trimmed(), [this] { RasterBoxChange(); },
                        [this] { RasterBoxExit(); });
}

// Stores the checkbox as 1 or 0 in ENDLESSRST.
void TManuellPanel::cbEndlosResetClick() { ParamTable[P::ENDLESSRST].value = cbEndlosReset->isChecked() ? 1 : 0; }

// Uses the same path as a double click: index 0, the endless caption and raster 0.
void TManuellPanel::RasterToEndless() { RasterBoxDblClick(); }
