// Scripted replies: a test answers message boxes, input boxes, file and
// folder dialogs and modal windows in place of a person.
//
// While a ScriptedReplies object lives, every box or dialog of this layer
// takes the next queued reply of its kind instead of waiting for input, and
// records what it showed. A box with no queued reply gets the answer of its
// cancel button (OK when that is its only button) and is recorded as not
// scripted, so a test sees it instead of hanging.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QDialog;

namespace forms {

enum class DialogKind { Message, Input, OpenFile, SaveFile, Folder, Modal };

// A box, dialog or modal window as it was shown.
struct Shown {
    DialogKind kind = DialogKind::Message;
    QString title;
    QString text;          // message or prompt
    int buttons = 0;       // message box: type and icon flags
    QString preset;        // input box: default text; file dialog: file name; folder: start folder
    QString filter;        // file dialog: "desc|pattern" filter
    QString folder;        // file dialog: initial folder
    bool scripted = true;  // false when no reply was queued
};

// A reply queued for the next box of its kind.
struct Reply {
    bool accepted = true;               // false: the person cancelled
    int answer = 0;                     // message box: the code of the button pressed
    QString text;                       // input box text, chosen file or folder
    int filterIndex = 1;                // file dialog: the chosen filter, from 1
    std::function<void(QDialog&)> act;  // modal window: what the person does while it shows
};

class ScriptedReplies {
public:
    ScriptedReplies();
    ~ScriptedReplies();
    ScriptedReplies(const ScriptedReplies&) = delete;
    ScriptedReplies& operator=(const ScriptedReplies&) = delete;

    void message(int answer);
    void input(const QString& text);
    void cancelInput();
    void file(const QString& path, int filterIndex = 1);  // open and save dialogs
    void cancelFile();
    void folder(const QString& path);
    void cancelFolder();
    // The next modal window shows, `act` runs on it, and the window is
    // closed (cancelled) afterwards when `act` left it open.
    void modal(std::function<void(QDialog&)> act);

    const std::vector<Shown>& shown() const;
    std::vector<Shown> shown(DialogKind kind) const;
    int pending() const;  // replies queued and not used yet
};

namespace scripting {

// True while a ScriptedReplies object lives.
bool active();

// Records `shown` and hands out the reply queued for its kind; nullopt when
// none is queued (recorded as not scripted).
std::optional<Reply> take(const Shown& shown);

}  // namespace scripting

}  // namespace forms
