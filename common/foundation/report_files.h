// The fixed lists of files that the clean-up deletes, relative to the
// application folder, in the order the clean-up visits them.
#pragma once

#include <QStringList>

// Control files of a run, deleted at start-up.
QStringList startupControlFiles();

// The report files a run may leave; the report tree lists those present.
QStringList reportFiles();

// The graph images a run may leave.
QStringList graphFiles();
