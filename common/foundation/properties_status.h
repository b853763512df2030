// What the main window shows and guards from the series-set properties.
#pragma once

class QLabel;

// Sets the status-bar panel to "Engine = L" for the large engine, else
// "Engine = M", centred.
void ShowEngineSize(QLabel& panel);

// Clears the exit flag; when the properties panel holds edits that were
// neither applied nor cancelled, says so in a box and sets the exit flag, so
// the calling command stops.
void CheckUnappliedChanges();
