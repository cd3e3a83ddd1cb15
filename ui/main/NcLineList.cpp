/*
 * Stores all lines in one UTF-8 buffer plus a vector of start offsets. Appending records the
 * buffer's current length as the new line's start. A line ends where the next line starts, or at
 * the end of the buffer for the last line.
 */
#include "ui/main/NcLineList.h"

TNcLineList& TNcLineList::operator=(const QStringList& lines) {
  clear();
  for (const QString& line : lines) append(line);
  return *this;
}

void TNcLineList::clear() {
  text_.clear();
  // shrink_to_fit hands the memory back, so clearing a large job also lowers BytesHeld.
  text_.shrink_to_fit();
  starts_.clear();
  starts_.shrink_to_fit();
}

void TNcLineList::Reserve(size_t bytes, size_t lines) {
  text_.reserve(bytes);
  starts_.reserve(lines);
}

void TNcLineList::append(std::string_view utf8) {
  starts_.push_back(text_.size());
  text_.append(utf8);
}

void TNcLineList::removeLast() {
  if (starts_.empty()) return;
  // Cutting the buffer back to the last start drops exactly that line's bytes.
  text_.resize(starts_.back());
  starts_.pop_back();
}

std::string_view TNcLineList::Line(qsizetype i) const {
  if (i < 0 || i >= size()) return {};
  const size_t at = i;
  const uint64_t begin = starts_[at];
  const uint64_t end = at + 1 < starts_.size() ? starts_[at + 1] : text_.size();
  return std::string_view(text_).substr(begin, end - begin);
}

QString TNcLineList::at(qsizetype i) const {
  const std::string_view line = Line(i);
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

qsizetype TNcLineList::IndexOfNoCase(const QString& text) const {
  for (qsizetype i = 0; i < size(); ++i)
    if (at(i).compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}
