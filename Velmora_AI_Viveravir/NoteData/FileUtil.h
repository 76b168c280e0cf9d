#pragma once

#include "NoteData/DataResult.h"

#include <QByteArray>
#include <QString>

namespace FileUtil {

// Creates a folder and any missing parents, each new one readable by the owner only.
DataStatus makeOwnerOnlyPath(const QString &path);

// Creates exactly this folder (its parent must exist), owner-only; false when
// it already exists or cannot be made.
bool makeOwnerOnlyFolder(const QString &path);

// Replaces the file in one step: a reader sees the old or the new content, never a part.
DataStatus writeAtomically(const QString &path, const QByteArray &data);

// Stored files are small; anything past the cap is refused rather than read into memory.
constexpr qint64 maxReadBytes = 64 * 1024 * 1024;
DataResult<QByteArray> readAll(const QString &path, qint64 maxBytes = maxReadBytes);

// True when `path` lies strictly inside `folder` (after resolving links and "..").
bool isInside(const QString &path, const QString &folder);

} // namespace FileUtil
