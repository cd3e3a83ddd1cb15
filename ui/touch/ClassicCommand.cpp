/*
 * Triggers an item only when IsBound accepts it and it is enabled, else false; a picture's
 * OnClick, if set, gets the picture as sender.
 */
#include "ui/touch/ClassicCommand.h"

#include <QAction>

#include "components/Image.h"
#include "ui/main/CommandBinding.h"

bool RunClassicCommand(QAction* item) {
  if (!IsBound(item) || !item->isEnabled()) return false;
  item->trigger();
  return true;
}

void RunClassicPicture(TImage* picture) {
  if (picture && picture->OnClick) picture->OnClick(picture);
}
