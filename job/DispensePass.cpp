#include "job/DispensePass.h"

// The dispensing pass comes with its own change; until then no marks are inserted.
void InsertDispenseOffMarks() {}
