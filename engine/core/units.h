// Unit numbers connected to files, with sequential and direct access.
//
// Engine routines name open files by small unit numbers. A sequential unit
// reads and writes whole records (lines) from a position: opening starts at
// the first record, and a write makes its record the last of the file, so a
// file opened and written is replaced from that point. A direct unit holds
// fixed-length records addressed by number. Writes are held back per unit and
// reach the file at its close, when another unit opens the file, at flushAll,
// or in pieces as they grow; the unit keeps no copy of the lines it wrote.
//
// A write or close that fails (a full disk) is kept here for the run's exit,
// whichever routine wrote: callers need not test each write. The file that
// lost it is removed at once, so no cut file looks complete, and its unit
// refuses further writes until it is opened again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bounded_log.h"
#include "engine/core/format.h"

namespace tamberly::io {

enum class Access { Sequential, Direct };

// Connects `unit` to the file `name` (found ignoring case, created with this
// spelling when missing), positioned at its first record. A unit already
// connected is closed first. False when the file cannot be opened.
bool open(int unit, std::string_view name, Access access = Access::Sequential, int recordLength = 0);

// Connects `unit` to the sequential file `name` as open does, positioned
// after its last record, for records to be added: as open and reading to the
// end would leave it, without reading the records unless the unit reads or
// moves back.
bool openAtEnd(int unit, std::string_view name);

// Disconnects the unit, deleting its file when asked. Unknown units: nothing.
void close(int unit, bool deleteFile = false);

// Closes every connected unit, keeping the files.
void closeAll();

// The sequential unit, not yet read, reads its file in pieces as far as its
// records are read, not whole at its first read: for a reader of a long
// file's first records. A write to the file through a unit first reads the
// rest in, so the reader still sees the file as it stood at its first read.
void readAsNeeded(int unit);

bool isConnected(int unit);

// The name the unit was opened under ("" when not connected).
std::string connectedName(int unit);

// The unit connected to the file `name` (ignoring case), 0 when none.
int unitOf(std::string_view name);

// Sequential records. readLine gives false at the end of the file; records
// read without their line end (LF or CR LF).
bool writeLine(int unit, std::string_view record);

// Holds the sequential unit's file to at most `ceiling` bytes from now on
// (bounded_log.h): a record, or a group of up to eight, given to
// writeRepeatable again and again in a row is written once with the count,
// and past its head the file keeps the latest
// records and says how many it left out. The file as it stands counts when
// the unit was opened at the end. False when the unit is not connected.
bool bound(int unit, long ceiling);
// A record that may repeat the one before it: counted on a bounded unit,
// else written as writeLine writes it.
bool writeRepeatable(int unit, std::string_view record);
// The same for a record given by its key (bounded_log.h), spelt only when the
// text is needed: a repeat costs no text.
bool writeRepeatable(int unit, RecordKey key, SpellRecord spell);
bool readLine(int unit, std::string& record);
void rewind(int unit);
void backspace(int unit);

// Direct records, numbered from 1, padded or cut to the record length.
bool writeRecord(int unit, int recordNumber, std::string_view record);
bool readRecord(int unit, int recordNumber, std::string& record);

// Adds record recordNumber to a direct file that no unit has open and that
// holds exactly the records before it, without reading them: the file as
// opening, writing that record and closing would leave it. NotNext (nothing
// done) when the file is otherwise; Failed when the write or close failed
// (the file is then gone, as a cut file is).
// The file stays open for the next record (closeAll and keepScratchFiles, at
// the call's end, close it).
enum class Appended { Written, Failed, NotNext };
Appended appendRecord(std::string_view name, int recordLength, int recordNumber, std::string_view record);
// appendRecord to the file it added to last, through the file it keeps open:
// NotNext, without looking at the folder, unless `name` as spelt is still
// that file and holds exactly the records before this one.
Appended appendRecordToLast(std::string_view name, int recordLength, int recordNumber, std::string_view record);

// Puts every unit's held-back writes into its file.
void flushAll();

// Puts the scratch files still held in memory into their folder and ends
// holding them (scratch_files.h); a file the folder does not take counts as
// a failed write. Units still connected to one go on with the folder's file.
// The call ends with it: the file appendRecord kept open is closed.
void keepScratchFiles();

// Whether a write or close failed since the last clear, and the first file
// that lost one.
bool writeFailed();
std::string failedFile();
void clearWriteFailure();

// Test hook: the nth write (or close) from now on fails as on a full disk;
// nth 0 ends the injection. transfersDone counts them since the process began.
enum class Transfer { Write, Close };
void injectFailure(Transfer kind, int nth);
int transfersDone(Transfer kind);

// Formatted and free-form transfer on a sequential unit.
bool writef(int unit, std::string_view layout, fmt::Items items);
fmt::ReadStatus readf(int unit, std::string_view layout, const std::vector<fmt::Target>& targets);
bool writeList(int unit, fmt::Items items);
// Each real free-form on a line of its own, as writeList makes it of one,
// without building a list per value.
// The run of reals written or read last is kept with its lines' text
// (within a bound): readReals of records that are exactly that text gives
// the kept values, as reading each record would, without reading them.
bool writeReals(int unit, const double* v, int n);
fmt::ReadStatus readList(int unit, const std::vector<fmt::Target>& targets);
// Reals into v[0..n), each as readList reads one into its own target (from
// 0 where the record leaves it as it is), a record written by writeReals
// without building a list: the number read, stopping at the first that does
// not read, whose slot stays as it was.
int readReals(int unit, double* v, int n);

}  // namespace tamberly::io
