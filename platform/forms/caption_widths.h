// Windows laid out at fixed places: a one-line caption placed narrower than
// its text in the running font would be cut.
#pragma once

class QWidget;

namespace forms {

// Widens every one-line label, check box and option button under `root` to
// its text, as far as its frame allows; a sibling to its right moves along
// when the widened caption would run into it.
void widenCaptionsToText(QWidget* root);

// Room a title bar takes beside its text: the icon and the window buttons.
constexpr int kTitleBarRoom = 140;

// A small window at least as wide as its title and the title bar's buttons,
// so that the title is not shortened.
void fitWidthToTitle(QWidget* window);

}  // namespace forms
