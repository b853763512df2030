// The model page of the Model tab: the model lines the engine returned,
// each without its last character, in a preformatted block.
#pragma once

#include <QString>
#include <QStringList>

// The page's HTML; the lines are escaped, so an engine text with "<" or "&"
// shows as written.
QString modelPageHtml(const QStringList& modelLines);
