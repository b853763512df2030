// Moving the highlighted names of one list box to another, as the windows
// with an available and a selected list do.
#pragma once

class QListWidget;

// Moves the highlighted items of `from` to the end of `to`, last to first;
// false when none is highlighted.
bool moveHighlighted(QListWidget& from, QListWidget& to);
