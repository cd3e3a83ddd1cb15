#pragma once

// The connection check's query list: the fixed queries of the controller's identity, its
// settings and its signals, then the lines of the program's DFL file while fewer than 147
// entries are in the list.
void BuildConnectionQueryList();
// Appends the lines of the DFL file beside the program (each with a carriage return in place
// of its line end) while fewer than limit entries are in the list.
void AppendSideFileLines(int limit);
