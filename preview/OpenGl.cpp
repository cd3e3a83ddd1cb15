#include "preview/OpenGl.h"

// The display lists come with the preview; there are none to delete yet.
void TOpenGl::DeleteLists() {}
