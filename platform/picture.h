#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

// A picture from our resources, read by the decoder its file suffix names.
// Letting Qt guess the format loads every image plugin it has, which costs the
// program a good part of its start.
QImage LoadPicture(const QString& path);

// An icon made of the pictures at the given paths, one per size.
QIcon LoadIcon(const QStringList& paths);
