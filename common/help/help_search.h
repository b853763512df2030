// A search over the installed help pages: the pages whose text holds every
// word asked for, whatever the letter case.
#pragma once

#include <QString>
#include <vector>

struct HelpHit {
    QString file;   // the page's file name in the help folder
    QString title;  // its title, or its file name when it has none
};

// The pages of `folder` (*.htm, *.html) that hold all the words of `words`,
// by title; none for an empty search.
std::vector<HelpHit> searchHelpPages(const QString& folder, const QString& words);
