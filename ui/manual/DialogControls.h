#pragma once
#include <QLabel>
#include <QPushButton>
#include <QString>

#include "components/Image.h"
#include "ui/main/ButtonPictures.h"
#include "ui/params/PagesDlg.h"

// Small makers of the manual dialog's named controls at their design place.
template <typename W>
W* Make(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* widget = new W(parent);
  widget->setObjectName(name);
  widget->setGeometry(x, y, w, h);
  return widget;
}

inline QLabel* Caption(QWidget* parent, const char* name, const char* text, int x, int y, int w = 20) {
  QLabel* label = Make<QLabel>(parent, name, x, y, w, 22);
  label->setText(QString::fromUtf8(text));
  return label;
}

inline QPushButton* Button(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h) {
  QPushButton* b = Make<QPushButton>(parent, name, x, y, w, h);
  b->setText(QString::fromUtf8(text));
  return b;
}

// A picture of the program's drawn set: "Enabled" at the end of the name is the highlighted
// look, "Disabled" the greyed one, of the picture without that ending.
inline TImage* Picture(QWidget* parent, const QString& name, int x, int y, int w, int h) {
  auto* image = Make<TImage>(parent, name.toUtf8().constData(), x, y, w, h);
  QString base = name;
  PictureLook look = PictureLook::Resting;
  if (base.endsWith("Enabled")) {
    base.chop(7);
    look = PictureLook::Highlight;
  } else if (base.endsWith("Disabled")) {
    base.chop(8);
    look = PictureLook::Disabled;
  }
  image->SetPicturePainter([base, look](QSize size) { return CommandPicture(base, look, size); });
  return image;
}

// An option box of the parameters dialog is ticked (false while that dialog does not exist).
inline bool OptionTicked(QCheckBox* TPagesDlg::*box) {
  return PagesDlg && PagesDlg->*box && (PagesDlg->*box)->isChecked();
}
