// The application-folder files the wizard lists, writes, copies and deletes.
#pragma once

#include <QString>
#include <QStringList>

// Archived rule sets of every series: "*.U??" ending in a digit.
QStringList archivedRuleSets();
// The first free archive name of `base`, .U01 to .U99 in upper case; empty
// when all 99 are taken.
QString nextArchiveName(const QString& base);
// The lines of a stored model or starting-model file; raises when it
// cannot be read or holds no line.
QStringList readModelFile(const QString& path);

// Replaces `to` by a copy of `from` (each a name in the application folder,
// or a full path); raises the file-access error when the copy cannot be made.
void copyAppFile(const QString& from, const QString& to);
// Writes `lines`, each ended by CR LF, to `path`: the file replaced whole,
// or the lines appended to it (created when missing). Raises the
// file-access error when they cannot be written.
void writeModelLines(const QString& path, const QStringList& lines, bool append = false);
// Creates or replaces `name` with `content`; raises on failure.
void writeAppFile(const QString& name, const QString& content);
