/*
 * Hands project saves from the calling thread to one writer thread through a single slot,
 * `waiting_`, which a newer save overwrites. One mutex guards the slot, the two state flags and
 * the failures, and one condition variable wakes both sides. Failures travel back as texts with
 * the next `save` or `finish`.
 */
#include "batch/run/project_saves.h"

#include <utility>

#include "platform/forms/runtime_error.h"

namespace batchrun {

ProjectSaves::ProjectSaves(QString path) : path_(std::move(path)), writer_([this] { writeSaves(); }) {}

ProjectSaves::~ProjectSaves() {
    {
        const std::lock_guard lock(guard_);
        ending_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

QStringList ProjectSaves::save(const cBatchFile& project) {
    QStringList told;
    {
        const std::lock_guard lock(guard_);
        waiting_ = project;
        told = std::exchange(failures_, {});
    }
    changed_.notify_all();
    return told;
}

QStringList ProjectSaves::finish() {
    std::unique_lock lock(guard_);
    changed_.wait(lock, [this] { return !waiting_ && !writing_; });
    return std::exchange(failures_, {});
}

void ProjectSaves::writeSaves() {
    QByteArray written;
    std::unique_lock lock(guard_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || ending_; });
        if (!waiting_) return;
        saving_ = std::move(*waiting_);
        waiting_.reset();
        // Set under the same lock that empties the slot, so `finish` cannot find both clear while
        // a save is still to be written.
        writing_ = true;
        lock.unlock();
        QString failure;
        try {
            QByteArray text = saving_.fileText();
            if (text != written) {
                cBatchFile::writeFileText(path_, text, Durability::Unforced);
                // A write that throws leaves this as it was, so the same text handed over again is
                // tried again.
                written = std::move(text);
            }
        } catch (const forms::RuntimeError& error) {
            failure = QStringLiteral("Error #") + QString::number(error.number()) + QStringLiteral(": ") + error.description();
        }
        lock.lock();
        writing_ = false;
        if (!failure.isEmpty()) failures_ << failure;
        changed_.notify_all();
    }
}

}  // namespace batchrun
