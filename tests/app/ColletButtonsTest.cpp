/*
 * Checks that UpdateColletButtons picks which collet picture shows, the plain one or the "Enabled"
 * one, in the classic, touch and tool windows. Visibility is read relative to each window, so
 * nothing has to be shown on screen.
 */
#include "app/ColletButtons.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "app/ProgramGlobals.h"
#include "core/host/ReceiveState.h"
#include "operations/CommandSequencer.h"
#include "app/BoxImage.h"
#include "components/Image.h"
#include "ui/aux/Werkwaehlenform.h"
#include "ui/main/Quorvex.h"
#include "ui/touch/FNewQuorvex.h"

namespace {
// isVisibleTo ignores whether the window itself is open and looks only at the widget's own
// visibility flags.
bool Shown(QWidget* w) { return w->isVisibleTo(w->window()); }
}

TEST(ColletButtons, StatesInEveryWindow) {
  TQuorvex classic;
  classic.Spannzangebtn->setEnabled(true);  // as the collet command's binding leaves it
  TFNewQuorvex touch;
  Twerkwaehlenform tools;
  ToolDialogOpen = 1;
  TouchUiActive = true;

  // While the controller is offline, both pictures are hidden in all three windows.
  ControllerOffline = 1;
  UpdateColletButtons();
  for (QLabel* l : std::initializer_list<QLabel*>{classic.Spannzangebtn, classic.SpannzangebtnEnabled, touch.ImageSpannzange,
                                                 touch.ImageSpannzangeEnabled, tools.ImageSpannZange,
                                                 tools.ImageSpannZangeEnabled})
    EXPECT_FALSE(Shown(l)) << l->objectName().toStdString();

  ControllerOffline = 0;
  // With the collet state set, the "Enabled" picture replaces the plain one.
  ColletState = 1;
  UpdateColletButtons();
  EXPECT_TRUE(Shown(touch.ImageSpannzangeEnabled));
  EXPECT_FALSE(Shown(touch.ImageSpannzange));
  EXPECT_TRUE(Shown(tools.ImageSpannZangeEnabled));
  EXPECT_FALSE(Shown(tools.ImageSpannZange));
  EXPECT_FALSE(Shown(classic.SpannzangebtnEnabled));  // with the touch design only its window

  ColletState = 0;
  UpdateColletButtons();
  EXPECT_TRUE(Shown(classic.Spannzangebtn));
  EXPECT_FALSE(Shown(classic.SpannzangebtnEnabled));
  EXPECT_TRUE(Shown(touch.ImageSpannzange));
  EXPECT_FALSE(Shown(touch.ImageSpannzangeEnabled));
  EXPECT_TRUE(Shown(tools.ImageSpannZange));

  // A disabled collet button means no collet at all.
  classic.Spannzangebtn->setEnabled(false);
  // The classic button is disabled and the touch design switched off in the same step. The touch
  // picture keeps what the last update set.
  TouchUiActive = false;
  UpdateColletButtons();
  EXPECT_FALSE(Shown(classic.Spannzangebtn));
  EXPECT_TRUE(Shown(touch.ImageSpannzange));  // without the touch design it is left alone
}
