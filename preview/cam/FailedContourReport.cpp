/*
 * Builds the failed-contour message from a language text and the count, and shows it on the CAM
 * dialog when one is registered, otherwise in a plain message box.
 */
#include "preview/cam/FailedContourReport.h"

#include "app/LanguageTexts.h"
#include "app/ModalForms.h"
#include "preview/cam/CamDialogHooks.h"

namespace {
constexpr int32_t kFailedTextId = 287;  // section 6
}

std::string FailedContoursText(int32_t count) { return GetText(6, kFailedTextId) + " " + std::to_string(count); }

void ReportFailedContours(int32_t count) {
  if (CamDialog)
    CamDialog->ShowFailedContours(FailedContoursText(count));
  else
    ShowPlainMessage(QString::fromStdString(FailedContoursText(count)));
}
