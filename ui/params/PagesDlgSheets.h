#pragma once

// The parameters dialog's page controls and tab sheets as the form defines them.

struct PageControlInfo {
  const char* name;
  const char* sheet;  // the sheet of ParamFenster that holds it; null for ParamFenster itself
  int tag;
};

struct SheetInfo {
  const char* pageControl;
  const char* name;
  const char* caption;  // design caption, replaced by the language text of the Tag
  int tag;
  int pageNumber;  // recorded when the sheet is shown; 0 for none
  bool tabShow;    // records its number through TabShow (the others have their own handlers)
};

extern const PageControlInfo kPageControls[];
extern const int kPageControlCount;
extern const SheetInfo kSheets[];
extern const int kSheetCount;

// The sheet of that name, or null.
const SheetInfo* FindSheet(const char* name);
