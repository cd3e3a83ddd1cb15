// The graphic toolbar's pictures and the commands of the preview and the job's placement,
// bound to their handlers.
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "components/ComponentEvents.h"
#include "components/Image.h"
#include "components/SpeedButton.h"
#include "settings/ParamTextStores.h"
#include "ui/main/CommandBinding.h"
#include "ui/main/Quorvex.h"

namespace {
// The labels of the softstick page take clicks as the pictures do.
class LabelClick : public QObject {
 public:
  LabelClick(QLabel* label, std::function<void()> click) : QObject(label), click_(std::move(click)) {
    label->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) click_();
    return false;
  }

 private:
  std::function<void()> click_;
};
}  // namespace

void TQuorvex::BindPreviewCommands() {
  BindPictures({vollbtnNormal, vollbtn}, [this] { vollbtnClick(); });
  BindPictures({zoombtnNormal, zoombtn}, [this] { zoombtnClick(); });
  BindPictures({cbMoveNormal, cbMove}, [this] { cbMoveClick(); });
  BindPictures({sbOrbitNormal, sbOrbit}, [this] { sbOrbitClick(); });
  BindPictures({sbDrehenObenNormal, sbDrehenOben}, [this] { sbDrehenObenClick(); });
  BindPictures({sbBackColorNormal, sbBackColor}, [this] { sbBackColorClick(); });
  BindPictures({sbGitterNormal, sbGitter}, [this] { sbGitterClick(); });
  BindPictures({sbZAxisNormal, sbZAxis}, [this] { sbZAxisClick(); });
  BindPictures({sbScaleNormal, sbScale}, [this] { sbScaleClick(); });
  BindPictures({drehbtnNormal, drehbtn}, [this] { drehbtnClick(); });
  for (TImage* sender : {ansichtbtnNormal, ansichtbtn, acenterbtnNormal, acenterbtn, a90btnNormal, a90btn,
                         a100btnNormal, a100btn, aundobtnNormal, aundobtn})
    BindPictures({sender}, [this, sender] { ansichtbtnClick(sender); });
  // The fit pictures stay as the job drawing leaves them (usable with a workpiece area).
  for (TImage* fit : {acenterbtnNormal, acenterbtn, a90btnNormal, a90btn, a100btnNormal, a100btn})
    if (fit) fit->setEnabled(false);
  // The pick pictures are usable once the machine is referenced (UpdatePickButtons).
  BindPictures({posbtnNormal, posbtn}, [this] { posbtnClick(); });
  if (CAMbtn) CAMbtn->OnClick = [this](QObject*) { CAMbtnClick(); };
  BindCommand(N2DCAM1, [this] { N2DCAM1Click(); });
  BindPictures({movebtnNormal, movebtn}, [this] { movebtnClick(); });
  BindPictures({sbWinkelSkalierungNormal, sbWinkelSkalierung}, [this] { sbWinkelSkalierungClick(); });
  UpdatePickButtons();
  BindPictures({imMoveGitterOn, imMoveGitterOff}, [this] { imMoveGitterClick(); });
  if (imMoveGitterOff) imMoveGitterOff->OnMouseEnter = [this](QObject*) { imMoveGitterOffMouseEnter(); };
  if (imMoveGitterOn) imMoveGitterOn->OnMouseLeave = [this](QObject*) { imMoveGitterOnMouseLeave(); };
  if (bWinkelSkalierungStart)
    connect(bWinkelSkalierungStart, &QPushButton::clicked, this, [this] { bWinkelSkalierungStartClick(); });
  if (bWinkelSkalierungAbbrechen)
    connect(bWinkelSkalierungAbbrechen, &QPushButton::clicked, this, [this] { bWinkelSkalierungAbbrechenClick(); });
  // Without the NC editor the edit command is there only for an outside editor.
  if (!ExternalEditorPath.empty()) {
    BindCommand(Editor1, [this] { Editor1Click(); });
    BindPictures({EditBtn, EditBtnEnabled}, [this] { Editor1Click(); });
  }
  BindCommand(Index1, [this] { HelpBtnClick(); });
  BindCommand(Haftung1, [this] { Haftung1Click(); });
  if (HelpBtn) connect(HelpBtn, &TSpeedButton::clicked, this, [this] { HelpBtnClick(); });
  if (sbActualFunction) connect(sbActualFunction, &TSpeedButton::clicked, this, [this] { sbActualFunctionClick(); });
  if (Label30) new LabelClick(Label30, [this] { Label30Click(); });
  if (Label31) new LabelClick(Label31, [this] { Label31Click(); });
}
