// The application-folder files the wizard lists, writes, copies and deletes.
#pragma once

#include <QString>
#include <QStringList>

// Archived rule sets of every series: "*.U??" ending in a digit.
QStringList archivedRuleSets();
// The first free archive name of `base`, .U01 to .U99 in upper case; empty
// when all 99 are taken.
QString nextArchiveName(const QString& base);
// The stored final models of `output`, every number the model saver uses.
QStringList storedModels(const QString& output);

// Replaces `to` by a copy of `from` (a name in the application folder, or a
// full path); raises the file-access error when the copy cannot be made.
void copyAppFile(const QString& from, const QString& to);
// Creates or replaces `name` with `content`; raises on failure.
void writeAppFile(const QString& name, const QString& content);
