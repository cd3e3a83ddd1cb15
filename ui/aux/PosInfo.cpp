#include "ui/aux/PosInfo.h"

#include <QLabel>

TPosInfo* PosInfo = nullptr;
uint8_t PositionDisplayShown = 0;

TPosInfo::TPosInfo(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName("PosInfo");
  auto label = [this](QLabel*& l, const char* name) {
    l = new QLabel(this);
    l->setObjectName(name);
  };
  label(PosX, "PosX"), label(PosY, "PosY"), label(PosZ, "PosZ"), label(Pos4, "Pos4");
  label(RPosX, "RPosX"), label(RPosY, "RPosY"), label(RPosZ, "RPosZ"), label(RPos4, "RPos4");
  label(Label13, "Label13"), label(Label19, "Label19");
  PosInfo = this;
}

TPosInfo::~TPosInfo() {
  if (PosInfo == this) PosInfo = nullptr;
}
