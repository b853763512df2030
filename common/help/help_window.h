// The help window: the program's help pages (the folder "help" of the
// application folder) in a browser pane, one window for every topic, with
// a search over the pages above it when asked for; and the guides beside it.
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

// Opens the guide at `path` with the program the system has for it; a guide
// that is not installed, or that no program opens, is named in a message
// titled `guide` ("User Guide").
void openGuide(const QString& path, const QString& guide);
