// Small services of the forms run time for windows: pending events, the
// top-most layer, centring, option buttons set from code, and the busy
// mouse pointer.
#pragma once

class QRadioButton;
class QWidget;

namespace forms {

// Lets pending window events run once.
void DoEvents();

// Places `window` above all windows that are not top-most (true) or releases
// it from that layer (false), without moving or resizing it, and shows it.
void setTopMost(QWidget& window, bool onTop);

// Moves `window` to the centre of its screen.
void centreOnScreen(QWidget& window);

// Selects or clears `option` from code; clearing leaves its group with no
// option selected instead of the group forcing one on.
void setOption(QRadioButton& option, bool on);

// The hourglass pointer while an instance lives; the default pointer again
// afterwards.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace forms
