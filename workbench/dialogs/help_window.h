// The help window: the program's help pages (the folder "help" of the
// application folder) in a browser pane, one window for every topic.
#pragma once

#include <QString>

class QWidget;

// The folder of the help pages and the page start-up requires.
QString helpFolder();
QString helpContentsPage();

// Shows the help page `topic` ("CONTENTS.htm") in the help window.
void showHelpTopic(QWidget* owner, const QString& topic);
