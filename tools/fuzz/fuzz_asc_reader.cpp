// Fuzz target: the problem-set reader over any file.
//
// A read ends in a refusal, a run-time error of the cursor or the integer
// fields, or a complete set; a complete set agrees with its header, and the
// writer's text of it reads back complete with the same names and values.
#include <cstdint>
#include <cstdlib>

#include "common/problemset/asc_reader.h"
#include "common/problemset/asc_writer.h"
#include "platform/forms/runtime_error.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace problemset;
    AscRecords records(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    HeaderRead read;
    try {
        readHeader(records, read);
    } catch (const forms::RuntimeError&) {
        return 0;
    }
    if (read.stage != ReadStage::Complete) {
        require(read.refused());
        return 0;
    }
    const int n = read.set.dataProp(DP_SERIES);
    require(read.set.names.size() == n && static_cast<int>(read.set.types.size()) == n);
    require(read.set.types.back() == 0);
    for (const QString& name : read.set.names) require(name.size() <= kInputNameLength);
    readValues(records, read);
    require(records.atEnd() || records.lineCounter() == read.recordCount + 1);

    const QByteArray text = problemSetText(read.set, {});
    AscRecords again(text);
    HeaderRead back;
    readHeader(again, back);
    require(back.stage == ReadStage::Complete);
    readValues(again, back);
    require(back.set.names == read.set.names && back.set.types == read.set.types);
    require(problemSetText(back.set, {}) == text);
    return 0;
}
