// Formatted write and read: the items or targets matched to the steps of a
// parsed layout, records started by "/" and by format reversion.
#include "engine/core/format.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/core/format_edit.h"
#include "engine/core/format_input.h"
#include "engine/core/format_layout.h"

namespace tamberly::fmt {

namespace {

using layout::Code;
using layout::Cursor;
using layout::Step;

// The F, E, D or G field a step describes.
edit::RealField realEdit(const Step& st) {
    edit::RealField field;
    switch (st.code) {
    case Code::Exponent: field.form = edit::RealForm::Exponent; break;
    case Code::DExponent: field.form = edit::RealForm::DExponent; break;
    case Code::General: field.form = edit::RealForm::General; break;
    default: field.form = edit::RealForm::Fixed; break;
    }
    field.w = st.w;
    field.d = st.d;
    field.e = st.e;
    return field;
}

// Settings that a layout changes as the write goes on.
struct WriteModes {
    bool plus = false;  // SP in force
    int scale = 0;      // kP in force
};

// Appends one item under a data descriptor. A text under a numeric
// descriptor fills the field with asterisks; a number under A is written
// as its free-form text.
void editItem(std::string& out, const Step& st, const Value& item, const WriteModes& modes) {
    const auto* integer = std::get_if<long long>(&item.v);
    const auto* real = std::get_if<double>(&item.v);
    const auto* text = std::get_if<std::string>(&item.v);
    if (st.code == Code::Text) {
        std::string own;
        if (!text) {
            own = listWrite({item}).substr(1);
            text = &own;
        }
        if (st.w < 0) {
            out += *text;
        } else if (text->size() < static_cast<std::size_t>(st.w)) {
            out.append(static_cast<std::size_t>(st.w) - text->size(), ' ');
            out += *text;
        } else {
            out.append(*text, 0, static_cast<std::size_t>(st.w));
        }
        return;
    }
    if (text) {
        edit::stars(out, st.w);
        return;
    }
    if (st.code == Code::Integer || (st.code == Code::General && integer)) {
        const int least = st.code == Code::Integer ? st.d : -1;
        if (integer) {
            edit::integer(out, *integer, st.w, least, modes.plus);
        } else if (std::isfinite(*real) && std::fabs(*real) < 9.2e18) {
            edit::integer(out, static_cast<long long>(*real), st.w, least, modes.plus);
        } else {
            edit::stars(out, st.w);
        }
        return;
    }
    const double x = integer ? static_cast<double>(*integer) : *real;
    edit::real(out, x, realEdit(st), modes.scale, modes.plus);
}

// The record being written and the column where the next field goes.
class RecordWriter {
public:
    // Puts what `edit` appends at the current column, over what stands there.
    template <class Edit>
    void put(Edit&& edit) {
        if (column_ >= record_.size()) {
            record_.resize(column_, ' ');
            edit(record_);
            column_ = record_.size();
            return;
        }
        scratch_.clear();
        edit(scratch_);
        const std::size_t over = std::min(scratch_.size(), record_.size() - column_);
        record_.replace(column_, over, scratch_);
        column_ += scratch_.size();
    }
    void skip(int n) { column_ += static_cast<std::size_t>(n); }
    void back(int n) { column_ = static_cast<std::size_t>(n) > column_ ? 0 : column_ - static_cast<std::size_t>(n); }
    void tab(int column) { column_ = static_cast<std::size_t>(column - 1); }
    // Hands the record over and starts an empty one. Columns skipped at the
    // end of a record add nothing to it.
    std::string take() {
        column_ = 0;
        return std::exchange(record_, std::string());
    }

private:
    std::string record_;
    std::string scratch_;
    std::size_t column_ = 0;
};

// Writes the items under the program, handing each finished record to
// `emit`.
template <class Emit>
void produce(const layout::Program& program, Items items, Emit&& emit) {
    Cursor cursor(program);
    RecordWriter rec;
    WriteModes modes;
    std::size_t next = 0;
    for (;;) {
        const Step* st = nullptr;
        const Cursor::Event event = cursor.next(next < items.size(), st);
        if (event == Cursor::Event::End) {
            emit(rec.take());
            return;
        }
        if (event == Cursor::Event::NewRecord) {
            emit(rec.take());
            continue;
        }
        switch (st->code) {
        case Code::Slash: emit(rec.take()); break;
        case Code::Skip: rec.skip(st->n); break;
        case Code::TabLeft: rec.back(st->n); break;
        case Code::TabTo: rec.tab(st->n); break;
        case Code::Literal: rec.put([&](std::string& out) { out += st->text; }); break;
        case Code::SignPlus: modes.plus = true; break;
        case Code::SignDefault: modes.plus = false; break;
        case Code::Scale: modes.scale = st->n; break;
        case Code::BlankNull:
        case Code::BlankZero: break;
        default: {
            const Value& item = items[next++];
            rec.put([&](std::string& out) { editItem(out, *st, item, modes); });
            break;
        }
        }
    }
}

// The first record of a linear program (layout::Program::linear), written
// as produce writes it, without the cursor and the record's columns: the
// steps run in order, skipped columns become blanks before the next field,
// and the record ends at a data step with no item left or at the last step.
std::string firstLinearRecord(const layout::Program& program, Items items) {
    std::string out;
    WriteModes modes;
    std::size_t next = 0;
    std::size_t skipped = 0;
    for (const Step& st : program.steps) {
        switch (st.code) {
        case Code::Skip: skipped += static_cast<std::size_t>(st.n); continue;
        case Code::SignPlus: modes.plus = true; continue;
        case Code::SignDefault: modes.plus = false; continue;
        case Code::Scale: modes.scale = st.n; continue;
        case Code::BlankNull:
        case Code::BlankZero: continue;
        case Code::Literal:
            out.append(std::exchange(skipped, 0), ' ');
            out += st.text;
            continue;
        default: break;
        }
        for (int r = 0; r < st.repeat; ++r) {
            if (next == items.size()) return out;
            out.append(std::exchange(skipped, 0), ' ');
            editItem(out, st, items[next++], modes);
        }
    }
    return out;
}

// Settings that a layout changes as the read goes on.
struct ReadModes {
    bool blanksZero = false;  // BZ in force
    int scale = 0;            // kP in force
};

// Converts one field into its target. Integer targets read under I (and
// under G, as Fortran does); under F, E or D they take the real number cut
// toward zero. Real targets read under any numeric descriptor.
bool storeField(std::string_view field, const Step& st, const Target& t, const ReadModes& modes) {
    if (st.code == Code::Text) {
        auto p = std::get_if<std::string*>(&t);
        if (!p) return false;
        (*p)->assign(field);
        if (st.w > 0) (*p)->resize(static_cast<std::size_t>(st.w), ' ');
        return true;
    }
    if (std::holds_alternative<std::string*>(t)) return false;
    const unsigned long long limit = input::integerLimit(t);
    if (st.code == Code::Integer || (st.code == Code::General && limit)) {
        long long v = 0;
        return input::integerField(field, modes.blanksZero, limit ? limit : LLONG_MAX, v) && input::storeWhole(v, t);
    }
    if (auto p = std::get_if<float*>(&t)) return input::realField(field, st.d, modes.scale, modes.blanksZero, **p);
    double x = 0;
    if (!input::realField(field, st.d, modes.scale, modes.blanksZero, x)) return false;
    if (auto p = std::get_if<double*>(&t)) {
        **p = x;
        return true;
    }
    const double whole = std::trunc(x);
    if (!(std::fabs(whole) < 9.2e18)) return false;
    return input::storeWhole(static_cast<long long>(whole), t);
}

// Reads the targets from the records of `next` under the program. With
// `trimmed`, numeric fields end at the record's last non-blank character.
ReadStatus consume(const layout::Program& program, const NextRecord& next, const std::vector<Target>& targets,
                   bool trimmed) {
    std::string record;
    if (!next(record)) return ReadStatus::End;
    std::size_t numericEnd = record.size();
    if (trimmed) {
        while (numericEnd > 0 && record[numericEnd - 1] == ' ') --numericEnd;
    }
    std::size_t column = 0;
    ReadModes modes;
    Cursor cursor(program);
    std::size_t filled = 0;
    for (;;) {
        const Step* st = nullptr;
        const Cursor::Event event = cursor.next(filled < targets.size(), st);
        if (event == Cursor::Event::End) return ReadStatus::Ok;
        if (event == Cursor::Event::NewRecord) {
            if (!next(record)) return ReadStatus::End;
            column = 0;
            continue;
        }
        switch (st->code) {
        case Code::Slash:
            if (!next(record)) return ReadStatus::End;
            column = 0;
            break;
        case Code::Skip: column += static_cast<std::size_t>(st->n); break;
        case Code::TabLeft:
            column = static_cast<std::size_t>(st->n) > column ? 0 : column - static_cast<std::size_t>(st->n);
            break;
        case Code::TabTo: column = static_cast<std::size_t>(st->n - 1); break;
        case Code::BlankNull: modes.blanksZero = false; break;
        case Code::BlankZero: modes.blanksZero = true; break;
        case Code::Scale: modes.scale = st->n; break;
        case Code::SignPlus:
        case Code::SignDefault: break;
        case Code::Literal: return ReadStatus::Error;  // nothing to read a quoted text into
        default: {
            // A without a width takes the rest of the record; other fields
            // take w columns, those beyond the record's end being blank.
            if (st->w == 0) return ReadStatus::Error;
            const std::size_t end = st->code == Code::Text ? record.size() : numericEnd;
            const std::size_t width = st->w < 0 ? (column < end ? end - column : 0) : static_cast<std::size_t>(st->w);
            const std::string_view field =
                column < end ? std::string_view(record).substr(column, std::min(width, end - column))
                             : std::string_view();
            if (!storeField(field, *st, targets[filled++], modes)) return ReadStatus::Error;
            column += width;
            break;
        }
        }
    }
}

}  // namespace

bool valid(std::string_view layout) { return layout::compile(layout) != nullptr; }

std::vector<std::string> writeRecords(std::string_view layout, Items items) {
    std::vector<std::string> records;
    if (const layout::Program* program = layout::compile(layout)) {
        produce(*program, items, [&](std::string&& record) { records.push_back(std::move(record)); });
    }
    return records;
}

std::string write(std::string_view layout, Items items) {
    Layout held(layout);
    return write(held, items);
}

Layout::Layout(std::string_view text) : program_(layout::compile(text)) {}

std::string write(const Layout& layout, Items items) {
    std::string first;
    bool seen = false;
    if (const layout::Program* program = layout.program_) {
        if (program->linear) return firstLinearRecord(*program, items);
        produce(*program, items, [&](std::string&& record) {
            if (!seen) first = std::move(record);
            seen = true;
        });
    }
    return first;
}

ReadStatus read(std::string_view layout, const NextRecord& next, const std::vector<Target>& targets) {
    const layout::Program* program = layout::compile(layout);
    return program ? consume(*program, next, targets, false) : ReadStatus::Error;
}

ReadStatus read(std::string_view layout, std::string_view record, const std::vector<Target>& targets) {
    const layout::Program* program = layout::compile(layout);
    if (!program) return ReadStatus::Error;
    // As in a Fortran internal read, the record's trailing blanks do not
    // count unless the layout reads blanks as zeros or goes on to further
    // records. Only a lone sign at the end of the record tells: it is not
    // a number here, while from a file it reads as zero.
    return consume(*program, input::onlyRecord(record), targets, program->trimsOneRecord);
}

}  // namespace tamberly::fmt
