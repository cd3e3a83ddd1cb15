/*
 * Simulates a camera that needs no hardware. PatternSource opens a PatternDevice only under its
 * own name. The device keeps one value per control, checked against a fixed range table, and after
 * Start each ReadFrame gives an RGB frame of eight colour bars that move 4 pixels per frame.
 * Brightness and contrast tone the bars, and the frame number is drawn in white near the bottom
 * left corner.
 */
#include "platform/PatternCamera.h"

#include <algorithm>

namespace cam {
namespace {
// Every control has a fixed range here; a value outside the enum gets a value-initialized range.
constexpr ControlRange RangeOf(Control c) {
  switch (c) {
    case Control::Exposure: return {-13, -1, 1, -6};
    case Control::Focus: return {0, 255, 1, 0};
    case Control::Brightness: return {0, 255, 1, 128};
    case Control::Contrast: return {0, 255, 1, 128};
    case Control::Saturation: return {0, 100, 1, 50};
    case Control::Sharpness: return {0, 10, 1, 0};
    case Control::BacklightCompensation: return {0, 1, 1, 0};
    case Control::WhiteBalance: return {0, 255, 1, 127};
  }
  return {};
}

// Digits 0-9 as 3 × 5 bitmaps, one row a nibble (bit 2 the left column).
constexpr uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
constexpr uint8_t kBars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                 {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
constexpr int kScale = 6;

void DrawCounter(std::vector<uint8_t>& rgb, uint64_t n) {
  const std::string text = std::to_string(n);
  // The counter sits 16 pixels in from the left and bottom edges; a glyph is 5 × 6 = 30 pixels
  // tall, and each digit takes a cell 4 × 6 = 24 pixels wide, including a one-column gap.
  const int x0 = 16, y0 = PatternDevice::kHeight - 16 - 5 * kScale;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = kDigits[text[i] - '0'];
    for (int row = 0; row < 5 * kScale; ++row)
      for (int col = 0; col < 4 * kScale; ++col) {
        // Columns 18 to 23 of the cell are the gap. Digit 1's top row is 2, binary 010, so only
        // the middle column, pixels 6 to 11, is lit.
        const bool on = col < 3 * kScale && (glyph[row / kScale] >> (2 - col / kScale)) & 1;
        const size_t x = x0 + i * 4 * kScale + col, y = y0 + row;
        // Digits past the right edge are cut off; no row check is needed because the counter's
        // rows are fixed.
        if (x >= PatternDevice::kWidth) continue;
        uint8_t* p = &rgb[(y * PatternDevice::kWidth + x) * 3];
        // The whole cell is painted white or black, so the digits stay readable over the bars.
        p[0] = p[1] = p[2] = on ? 255 : 0;
      }
  }
}
}  // namespace

PatternDevice::PatternDevice() {
  for (Control c : {Control::Exposure, Control::Focus, Control::Brightness, Control::BacklightCompensation,
                    Control::Contrast, Control::Saturation, Control::Sharpness, Control::WhiteBalance})
    values_[c] = RangeOf(c).defaultValue;
}

// A single format; SetFormat accepts only index 0.
std::vector<Capability> PatternDevice::Capabilities() { return {{0x33424752 /* RGB3 */, kWidth, kHeight}}; }

bool PatternDevice::SetFormat(size_t capabilityIndex) { return capabilityIndex == 0; }

bool PatternDevice::GetRange(Control control, ControlRange* range) {
  // A null range is allowed, and the call always succeeds.
  if (range) *range = RangeOf(control);
  return true;
}

bool PatternDevice::Set(Control control, int32_t value, bool) {
  const ControlRange r = RangeOf(control);
  // A value out of range leaves the stored one unchanged; the third argument is ignored.
  if (value < r.minimum || value > r.maximum) return false;
  values_[control] = value;
  return true;
}

bool PatternDevice::Start() {
  running_ = true;
  return true;
}

void PatternDevice::Stop() { running_ = false; }

bool PatternDevice::ReadFrame(Frame* frame) {
  // A frame is only numbered when one is produced.
  if (!running_ || !frame) return false;
  frame->kind = Frame::Kind::Rgb;
  frame->width = kWidth;
  frame->height = kHeight;
  frame->number = frames_++;
  frame->data.assign(size_t{kWidth} * kHeight * 3, 0);
  // Brightness is an offset from 128, and contrast scales around 128 with 128 as unity. With
  // contrast 64 and brightness 128, 255 becomes 127 × 64 / 128 + 128 = 191 and 0 becomes 64.
  const int brightness = values_[Control::Brightness] - 128, contrast = values_[Control::Contrast];
  const auto tone = [&](int v) { return static_cast<uint8_t>(std::clamp((v - 128) * contrast / 128 + 128 + brightness, 0, 255)); };
  // The bars move 4 pixels per frame and wrap at the frame width.
  const uint32_t barWidth = kWidth / 8, shift = static_cast<uint32_t>(frame->number * 4 % kWidth);
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      const uint8_t* c = kBars[((x + shift) % kWidth) / barWidth];
      uint8_t* p = &frame->data[(size_t{y} * kWidth + x) * 3];
      for (int k = 0; k < 3; ++k) p[k] = tone(c[k]);
    }
  // The counter is drawn after toning, so brightness and contrast do not touch it.
  DrawCounter(frame->data, frame->number);
  return true;
}

std::unique_ptr<Device> PatternSource::Open(const std::string& name) {
  // Any other name gives no device.
  if (name != PatternDevice::kName) return nullptr;
  return std::make_unique<PatternDevice>();
}

}  // namespace cam
