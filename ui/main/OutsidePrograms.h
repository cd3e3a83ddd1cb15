#pragma once
#include <QString>
#include <QStringList>

// How the window starts an outside program and opens a document; tests put their own in.
// The program is started with its argument list, never through a shell; a document is opened
// only when it is a regular file.
extern bool (*StartDetachedProgram)(const QString& program, const QStringList& arguments);
extern bool (*OpenDocument)(const QString& path);
