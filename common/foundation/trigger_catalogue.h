// The trigger catalogue: the file TRIGGER of the application folder, which
// lists the trigger files the developer dialog offers. Line 1 is a header;
// every further line holds a file name in columns 7 to 29 and a type digit
// in column 32: 0 not offered, 1 presence switch (the file's existence is
// the setting), 2 value switch (the file holds one value); other digits are
// offered and left alone.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

enum TriggerType : int { TRIGGER_HIDDEN = 0, TRIGGER_PRESENCE = 1, TRIGGER_VALUE = 2 };

struct TriggerEntry {
    QString name;  // the trigger file's name
    int type = 0;  // its type digit
};

// The catalogue's path in the application folder.
QString triggerCatalogueFile();

// The entries the catalogue offers, in file order: lines of type 0 and lines
// naming no plain file (a name with a folder part) are left out. Raises the
// type-mismatch error for a line whose column 32 holds no digit (a short or
// blank line too) and the input-past-end error for a catalogue without its
// header line.
std::vector<TriggerEntry> readTriggerCatalogue(const QString& path);

// A list entry of the dialog: the name, 50 blanks and the type digit; and
// the entry read back (the name from its first 23 characters).
QString triggerListEntry(const TriggerEntry& entry);
TriggerEntry triggerFromListEntry(const QString& listEntry);

// The input box of a value switch.
struct ValuePrompt {
    QString title, prompt, preset;
};

// The prompt of a value switch: the catalogue's own table, or for a name it
// does not hold, a prompt naming the file with an empty default.
ValuePrompt valuePromptOf(const QString& name);
