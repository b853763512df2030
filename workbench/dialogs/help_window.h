// The help window: the program's help pages (the folder "help" of the
// application folder) in a browser pane, one window for every topic, with
// a search over the pages above it when asked for.
#pragma once

#include <QString>

class QWidget;

// The folder of the help pages and the page start-up requires.
QString helpFolder();
QString helpContentsPage();

// Shows the help page `topic` ("CONTENTS.htm") in the help window.
void showHelpTopic(QWidget* owner, const QString& topic);

// Shows the help window at `topic` with its search field ready for the words.
void showHelpSearch(QWidget* owner, const QString& topic);
