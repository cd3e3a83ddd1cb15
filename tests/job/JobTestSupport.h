#pragma once
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ModalForms.h"
#include "job/JobCharReader.h"
#include "settings/RegistryValues.h"

// Answers every modal box while it lives and notes the error numbers shown (the error box
// publishes its number in ErrorNo while it is open).
class ErrorBoxes {
 public:
  explicit ErrorBoxes(int answer = 1) {
    SetModalAnswerer([this, answer](QDialog*) {
      int32_t n = 0;
      if (RegReadValue(RegValueId::ErrorNo, &n, nullptr, static_cast<std::string*>(nullptr)) && n != 0)
        shown_.push_back(n);
      return answer;
    });
  }
  ~ErrorBoxes() { SetModalAnswerer(nullptr); }
  const std::vector<int32_t>& Shown() const { return shown_; }
  void Clear() { shown_.clear(); }

 private:
  std::vector<int32_t> shown_;
};

// Everything the character source yields up to its end.
inline std::string ReadAllJobChars(size_t limit = 1 << 24) {
  std::string out;
  while (out.size() < limit) {
    const unsigned char c = ReadJobChar();
    if (c == 0) break;
    out.push_back(static_cast<char>(c));
  }
  return out;
}
