/*
 * Drives one run of the 2D CAM over the shared CamModel. It reads the job's lines, numbers them
 * and distributes them over rows. Unless DataFormat is 1 or 2, it then builds contours and applies
 * either the radius or the drag-knife correction. Finally it orders empty moves and writes the
 * result file. Each stage checks the global CamCancelled flag, which CancelContourCam sets, so a
 * cancel skips the stages after it. DumpCamStage is called between stages with fixed stage
 * numbers.
 */
#include "preview/cam/ContourCam.h"

#include "app/ProgramGlobals.h"
#include "core/host/Protocol.h"
#include "job/JobLoadFlags.h"
#include "preview/cam/CamCleaning.h"
#include "preview/cam/FailedContourReport.h"
#include "preview/cam/CamModel.h"
#include "preview/cam/CamProgress.h"
#include "preview/cam/CamReading.h"
#include "preview/cam/CamScaling.h"
#include "preview/cam/CamStageDump.h"
#include "preview/cam/ContourApproach.h"
#include "preview/cam/ContourNesting.h"
#include "preview/cam/ContourOffset.h"
#include "preview/cam/ContourOrientation.h"
#include "preview/cam/DragKnife.h"
#include "preview/cam/ContourSearch.h"
#include "preview/cam/ContourShaping.h"
#include "preview/cam/EmptyMoveOrder.h"
#include "preview/cam/OptFileWriter.h"
#include "settings/ParamKeys.h"
#include "settings/RegistryValues.h"

namespace {

bool On(int key) { return CamParam(key) != 0; }

// Cleaning comes before the search. Nesting runs only on the simplified, renumbered contours.
// Scaling comes after both, so search and nesting see the unscaled coordinates.
void BuildContours() {
  if (On(P::KMBEREINIGEN) && !CamCancelled) {
    RemoveNullVectors();
    DumpCamStage(0, 13);
    RemoveDuplicateLines();
  }
  DumpCamStage(0, 2);
  if (On(P::KMSUCHEN) && !CamCancelled) {
    SearchContours();
    MergeContoursCollinear();
    StartContoursAtLongest();
    StartContoursAtTouch();
    DumpCamStage(0, 3);
    if (CamStepLimit < 9) NumberCamElements();
    SimplifyContours();
    NumberCamElements();
    if (On(P::KMNESTING)) DetectNesting();
    DumpCamStage(0, 4);
  }
  DumpCamStage(0, 11);
  if (On(P::KMSKALIEREN)) ScaleCamModel(CamParam(P::KMSKALIERENX), CamParam(P::KMSKALIERENY));
  DumpCamStage(0, 12);
}

void CorrectContours() {
  // Both corrections work on found contours, so they need KMSUCHEN. The radius correction takes
  // precedence over the drag knife, which also needs a positive KMSCHLEPPWEG. AddApproachMoves
  // reads each row's Left flag, which OrientContours sets.
  if (!On(P::KMSUCHEN) || CamCancelled) return;
  if (On(P::KMRADIEN)) {
    OffsetContours();
    if (!CamCancelled && CamStepLimit <= 0) OrientContours(0, 1);
    if (CamParam(P::KMANFAHR) != 0 && !CamCancelled) AddApproachMoves();
  } else if (On(P::KMSCHLEPP) && CamParam(P::KMSCHLEPPWEG) > 0 && !CamCancelled) {
    DragKnifeCorrection();
  }
}

}  // namespace

void CancelContourCam() { CamCancelled = 1; }

void RunContourCam() {
  // With all five stage switches off there is no progress display, no model and no hand-over.
  if (!On(P::KMBEREINIGEN) && !On(P::KMSUCHEN) && !On(P::KMRADIEN) && !On(P::KMLEERWEGE) && !On(P::KMSKALIEREN))
    return;
  ShowCamProgress(0, 0);
  ShowCamProgress(1, 0);
  InitCamModel();
  ReadCamLines();
  if (!CamCancelled) NumberCamLines();
  if (!CamCancelled) DistributeCamLines();
  DumpCamStage(1, 1);
  CamFailedContours = 0;
  if (DataFormat != 1 && DataFormat != 2) {
    BuildContours();
    CorrectContours();
  }
  if ((On(P::KMLEERWEGE) || On(P::KMEFERTIG)) && !CamCancelled) OrderEmptyMoves();
  DumpCamStage(0, 10);
  bool written = false;
  if (!CamCancelled) written = WriteOptFile();
  // FreeCamModel runs even after a cancel, once the model was initialised. The hand-over below
  // needs both a written file and no cancel.
  FreeCamModel();
  if (CamCancelled || !written) return;
  // A contour without its corrected path must not go unnoticed.
  if (CamFailedContours > 0) ReportFailedContours(CamFailedContours);
  CamSourceFileName = JobFileName;
  const std::string result = CamResultFileName();
  RegWriteValue(RegValueId::NewFile, 0, 0, result.c_str());
}
