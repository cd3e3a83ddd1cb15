// The camera side of the camera view: finding the cameras, binding one, setting its
// format and properties, and showing its picture in the host window.
#include <QImage>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <cstdio>

#include "ui/aux/CameraAuswahl.h"
#include "ui/aux/CameraForm2.h"
#include "ui/aux/FormCamera.h"

namespace {
// A camera with at least this many capabilities takes the last of them as its format.
constexpr size_t kFormatCapability = 26;

// The slider's maximum from a range that was read; a slider at 0 starts at half of it.
void TakeSliderRange(QSlider* slider, const cam::ControlRange& range) {
  const QSignalBlocker quiet(slider);
  slider->setMaximum(range.maximum);
  if (slider->value() == 0) slider->setValue(range.maximum / 2);
}

void AddChoice(const std::string& name) {
  if (FCameraAuswahl) FCameraAuswahl->ListBox1->addItem(QString::fromStdString(name));
}
}  // namespace

int32_t TFCameraForm2::EnumerateCameras() {
  CaptureFilter.reset();
  const std::vector<std::string> names = cam::SelectSource().DeviceNames();
  if (names.empty()) {
    CameraName = "no camera found";
    AddChoice(CameraName);
    return 0;
  }
  int n = 0;
  for (const std::string& raw : names) {
    const std::string name = cam::CutDeviceName(raw);
    FoundName = name;
    if (name == CameraName) return 2;
    AddChoice(name);
    ++n;
  }
  return n == 1 ? 2 : 1;
}

void TFCameraForm2::BuildCaptureGraph() {
  CaptureFilter.reset();
  cam::Source& source = cam::SelectSource();
  const std::vector<std::string> names = source.DeviceNames();
  if (names.empty()) {
    std::puts("no device");
    return;
  }
  std::string chosen = names.back();
  for (const std::string& name : names)
    if (cam::CutDeviceName(name) == CameraName) {
      chosen = name;
      break;
    }
  CaptureFilter = source.Open(chosen);
  // Gone since it was listed: the last device, as for a name that no longer exists.
  if (!CaptureFilter && chosen != names.back()) CaptureFilter = source.Open(names.back());
  if (!CaptureFilter) return;

  if (CaptureFilter->Capabilities().size() > kFormatCapability) CaptureFilter->SetFormat(kFormatCapability);

  cam::ControlRange range;
  CaptureFilter->GetRange(cam::Control::Exposure, &range);
  if (CaptureFilter->GetRange(cam::Control::Focus, &range)) {
    CaptureFilter->Set(cam::Control::Exposure, -11, true);
    CaptureFilter->Set(cam::Control::Focus, 12, true);
  }
  if (CaptureFilter->GetRange(cam::Control::Brightness, &range)) TakeSliderRange(TrackBar1, range);
  CaptureFilter->GetRange(cam::Control::BacklightCompensation, &range);
  if (CaptureFilter->GetRange(cam::Control::Contrast, &range)) TakeSliderRange(TrackBar2, range);
  CaptureFilter->GetRange(cam::Control::Saturation, &range);
  CaptureFilter->GetRange(cam::Control::Sharpness, &range);
  if (CaptureFilter->GetRange(cam::Control::WhiteBalance, &range)) {
    ApplyAmplifierSettings();
    CaptureFilter->Set(cam::Control::WhiteBalance, 127, true);
  }

  VideoWindow = FormCamera;
  ResizeVideo();
  MediaControl = CaptureFilter->Start();
  if (MediaControl) FrameTimer->start();
}

void TFCameraForm2::ApplyAmplifierSettings() {
  if (!CaptureFilter) return;
  CaptureFilter->Set(cam::Control::Brightness, TrackBar1->value(), true);
  CaptureFilter->Set(cam::Control::BacklightCompensation, 0, true);
  CaptureFilter->Set(cam::Control::Contrast, TrackBar2->value(), true);
  CaptureFilter->Set(cam::Control::Saturation, 50, true);
  CaptureFilter->Set(cam::Control::Sharpness, 0, true);
}

void TFCameraForm2::ResizeVideo() {
  // The host scales the picture to its client size when it paints.
  if (VideoWindow) VideoWindow->update();
}

void TFCameraForm2::ShowNextFrame() {
  if (!CaptureFilter || !MediaControl || !VideoWindow) return;
  cam::Frame frame;
  if (!CaptureFilter->ReadFrame(&frame)) return;
  QImage picture;
  if (frame.kind == cam::Frame::Kind::Jpeg) {
    picture.loadFromData(frame.data.data(), static_cast<int>(frame.data.size()), "JPEG");
  } else if (frame.data.size() >= size_t{frame.width} * frame.height * 3) {
    picture = QImage(frame.data.data(), static_cast<int>(frame.width), static_cast<int>(frame.height),
                     static_cast<qsizetype>(frame.width) * 3, QImage::Format_RGB888)
                  .copy();
  }
  if (!picture.isNull()) VideoWindow->SetPicture(std::move(picture));
}

void TFCameraForm2::ReleaseCaptureGraph() {
  FrameTimer->stop();
  if (MediaControl && CaptureFilter) CaptureFilter->Stop();
  MediaControl = false;
  // The picture leaves the host before the host goes.
  if (VideoWindow) VideoWindow->ClearPicture();
  VideoWindow = nullptr;
  CaptureFilter.reset();
}
