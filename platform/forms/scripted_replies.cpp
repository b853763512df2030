/*
 * Keeps one global script: a queue of replies for each group of dialogs and a log of what was
 * shown. Constructing a ScriptedReplies creates the script and turns active() on; dialog code then
 * calls take, which logs the dialog and pops the front reply of its queue; destruction drops both.
 * Order counts within a queue but not between queues, so replies for input boxes and messages can
 * be queued in either order.
 */
#include "platform/forms/scripted_replies.h"

#include <array>
#include <deque>
#include <stdexcept>

namespace forms {

namespace {

// Open and save dialogs share one queue of file answers.
enum Queue { Q_MESSAGE, Q_INPUT, Q_FILE, Q_FOLDER, Q_MODAL, Q_COUNT };

Queue queueOf(DialogKind kind) {
    switch (kind) {
    case DialogKind::Message: return Q_MESSAGE;
    case DialogKind::Input: return Q_INPUT;
    case DialogKind::OpenFile:
    case DialogKind::SaveFile: return Q_FILE;
    case DialogKind::Folder: return Q_FOLDER;
    case DialogKind::Modal: return Q_MODAL;
    }
    // The switch has no default, so a compiler can warn about a kind added without a queue; this
    // return serves values outside the enumeration.
    return Q_MESSAGE;
}

struct Script {
    std::array<std::deque<Reply>, Q_COUNT> queues;
    std::vector<Shown> shown;
};

Script* current = nullptr;

// Needs a live script, which holds for the callers here because they are members of
// ScriptedReplies.
void enqueue(Queue q, Reply reply) { current->queues[q].push_back(std::move(reply)); }

}  // namespace

ScriptedReplies::ScriptedReplies() {
    // Two objects would share the one pointer, and the first destroyed would take the script from
    // the other.
    if (current) throw std::logic_error("scripted replies do not nest");
    current = new Script;
}

ScriptedReplies::~ScriptedReplies() {
    delete current;
    current = nullptr;
}

void ScriptedReplies::message(int answer) { enqueue(Q_MESSAGE, Reply{true, answer, {}, 1, {}}); }
void ScriptedReplies::input(const QString& text) { enqueue(Q_INPUT, Reply{true, 0, text, 1, {}}); }
void ScriptedReplies::cancelInput() { enqueue(Q_INPUT, Reply{false, 0, {}, 1, {}}); }
void ScriptedReplies::file(const QString& path, int filterIndex) {
    enqueue(Q_FILE, Reply{true, 0, path, filterIndex, {}});
}
void ScriptedReplies::cancelFile() { enqueue(Q_FILE, Reply{false, 0, {}, 1, {}}); }
void ScriptedReplies::folder(const QString& path) { enqueue(Q_FOLDER, Reply{true, 0, path, 1, {}}); }
void ScriptedReplies::cancelFolder() { enqueue(Q_FOLDER, Reply{false, 0, {}, 1, {}}); }
void ScriptedReplies::modal(std::function<void(QDialog&)> act) {
    enqueue(Q_MODAL, Reply{true, 0, {}, 1, std::move(act)});
}

// The reference points into the live script: it gains entries as dialogs show and must not outlive
// this object.
const std::vector<Shown>& ScriptedReplies::shown() const { return current->shown; }

std::vector<Shown> ScriptedReplies::shown(DialogKind kind) const {
    std::vector<Shown> of;
    for (const Shown& s : current->shown)
        if (s.kind == kind) of.push_back(s);
    return of;
}

int ScriptedReplies::pending() const {
    int n = 0;
    for (const auto& q : current->queues) n += static_cast<int>(q.size());
    return n;
}

namespace scripting {

bool active() { return current != nullptr; }

// Callers test active() first, since `current` is used here without a check.
std::optional<Reply> take(const Shown& shown) {
    Shown record = shown;
    auto& queue = current->queues[queueOf(shown.kind)];
    // Read before the pop below, after which the queue of a last reply would look empty.
    record.scripted = !queue.empty();
    // Logged before the early return, so that dialogs without a reply are recorded too.
    current->shown.push_back(record);
    if (queue.empty()) return std::nullopt;
    Reply reply = std::move(queue.front());
    queue.pop_front();
    return reply;
}

}  // namespace scripting

}  // namespace forms
