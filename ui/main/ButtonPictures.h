#pragma once
#include <QCursor>
#include <QPixmap>
#include <QSize>
#include <QString>

// The main window's pictures, drawn by the program: each command has one glyph, and its
// resting, highlight and disabled pictures are made from that glyph by one rule. Nothing
// is read from a file, so no picture can be missing.

enum class PictureLook { Resting, Highlight, Disabled };

// The picture of a command (the base name of its stack: "StartBtn", "zoombtn", "bFahrenX")
// at the given size.
QPixmap CommandPicture(const QString& command, PictureLook look, QSize size);

// The preview's cursors: "C_Arrow", "C_Zoom1", "C_Move1", "C_Move1Rot", "C_OrbitNeu",
// "C_Precision", "PinNadel"; any other name gives the arrow.
QCursor PreviewCursor(const QString& name);

// The tool-group button's bitmap: "BM_30Werk", or its grey twin "BM_30WerkGrau".
QPixmap ToolGroupBitmap(bool grey);

// The program's logo, shown while no job is shown.
QPixmap ProgramLogo(QSize size);
