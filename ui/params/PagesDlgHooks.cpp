#include "ui/params/PagesDlg.h"

// Steps of the showing and of the pages that their own parts of the dialog fill in: the
// plasma page logic. Until then each leaves the dialog as
// it is, so the showing, OK and Cancel keep their order around them.

void TPagesDlg::RBZHKKeineClick() {}
