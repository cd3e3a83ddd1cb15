#pragma once
#include <QString>
#include <QRegularExpression>
#include <vector>

// A file mask of the own file dialogs: ";"-separated patterns ("*.NC; *.CNC"), blanks around
// each trimmed, matched against a file name without regard to case. "*.*" takes every name,
// with or without an extension.
class FileMask {
 public:
  FileMask() = default;
  explicit FileMask(const QString& mask);
  bool Matches(const QString& fileName) const;
  const QString& Text() const { return text_; }

 private:
  QString text_;
  std::vector<QRegularExpression> patterns_;
};
