#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The job text as the lists show it: one text buffer (UTF-8) with the start of each line,
// so that a job of a million lines costs about its file size and a few bytes a line.
class TNcLineList {
 public:
  TNcLineList() = default;
  TNcLineList& operator=(const QStringList& lines);

  void clear();
  void append(std::string_view utf8);
  void append(const QString& line) { append(std::string_view(line.toStdString())); }
  void removeLast();
  qsizetype size() const { return static_cast<qsizetype>(starts_.size()); }
  bool isEmpty() const { return starts_.empty(); }
  std::string_view Line(qsizetype i) const;
  // An index out of range gives an empty text.
  QString at(qsizetype i) const;
  QString operator[](qsizetype i) const { return at(i); }
  // The first line equal to the text regardless of case, or -1.
  qsizetype IndexOfNoCase(const QString& text) const;
  size_t BytesHeld() const { return text_.capacity() + starts_.capacity() * sizeof(uint64_t); }
  void Reserve(size_t bytes, size_t lines);

 private:
  std::string text_;
  std::vector<uint64_t> starts_;
};
