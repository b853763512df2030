// EQUATE and the lines it writes.
#include "engine/forecast/equation_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/core/format.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/day_serial.h"
#include "engine/data/series_table.h"
#include "engine/forecast/details_report.h"
#include "engine/forecast/observation_dates.h"
#include "engine/forecast/report_state.h"
#include "engine/identify/model_table.h"
#include "engine/model/bjmain.h"
#include "engine/model/model_building_state.h"

namespace tamberly {

namespace {

constexpr std::size_t kBufferWidth = 251;
constexpr int kWritten = 120;         // columns of a written line
constexpr int kLabelledWidth = 180;   // columns of a line that carries a label
constexpr double kNoPower = 0.000001;

std::string digits(int n) { return std::to_string(n); }

std::string powerText(double power) {
    if (power == 0.0) return fmt::write("(F2.0)", {power});
    return fmt::write(power > 0 ? "(F4.2)" : "(F5.2)", {power});
}

std::string magnitudeText(double c) {
    const double a = std::fabs(c);
    if (a < 0.1) return fmt::write("(F6.4)", {a});
    if (a < 1.0) return fmt::write("(F5.3)", {a});
    if (a < 9.9) return fmt::write("(F6.4)", {a});
    if (a < 99.9) return fmt::write("(F7.4)", {a});
    return fmt::write("(G11.5)", {a});
}

std::string lagText(int lag) {
    if (lag < 10) return fmt::write("(I2)", {lag});
    if (lag < 100) return fmt::write("(I3)", {lag});
    return fmt::write("(I4)", {lag});
}

int lastNonBlank(const std::string& s, int within) {
    const auto n = static_cast<std::size_t>(std::clamp(within, 0, static_cast<int>(s.size())));
    return static_cast<int>(text::withoutTrailingBlanks(std::string_view(s).substr(0, n)).size());
}

// The period text of observation j of the data in use: year, "/", period,
// or blanks when either does not fit.
std::string periodText(int j) {
    int year = 0, period = 0;
    dateOfObservationInUse(j, year, period);
    if (year > 9999 || period > 9999) return std::string(8, ' ');
    return fmt::write("(I4,A1,I3)", {year, std::string("/"), period});
}

std::string dateText(int serial) {
    int month = 0, day = 0, year = 0;
    FINDDATE(serial, month, day, year);
    return fmt::write("(I2.2,A1,I2.2,A1,I2.2)", {month, std::string("/"), day, std::string("/"), year - 2000});
}

// The label of input k at column col of the term's last line.
void putLabel(std::string& line, int k, int col) {
    const std::string& name = SER.SERNAM(static_cast<std::size_t>(k));
    if (name.rfind("I~", 0) != 0 || name.size() < 8) {
        text::putAt(line, static_cast<std::size_t>(col), text::fixed(name, NAME_LENGTH));
        return;
    }
    const char kind = name[2];
    const char* word = kind == 'P' ? ":PULSE         " : kind == 'S' ? ":SEASONAL PULSE"
                       : kind == 'L' ? ":LEVEL SHIFT   " : kind == 'T' ? ":TIME TREND    " : nullptr;
    if (!word) {
        text::putAt(line, static_cast<std::size_t>(col), text::fixed(name, NAME_LENGTH));
        return;
    }
    text::putAt(line, static_cast<std::size_t>(col), word);
    int index = 0;
    fmt::read("(BN,I5)", name.substr(3, 5), {&index});
    const int iobs = observationsBeforeUse() + index;  // counted as handed in
    const auto at = [&](int offset, const std::string& s) { text::putAt(line, static_cast<std::size_t>(col + offset), s); };
    if (SER.NPER == 7 && DSN.IDAY0 >= 0) {
        at(16, dateText(dayOfObservationInUse(index)));
        at(26, periodText(index));
        at(36, fmt::write("(I4)", {iobs}));
    } else if (SER.NPER == 1) {
        int year = 0, period = 0;
        dateOfObservationInUse(index, year, period);
        at(16, fmt::write("(I4)", {year}));
    } else {
        at(16, periodText(index));
        at(26, fmt::write("(I4)", {iobs}));
    }
}

// The line builder: a cursor over a 251-column buffer, written in 120 columns.
class EquationWriter {
public:
    std::vector<std::string> lines;
    int c = 1;   // column of the next token
    int cc = 1;  // column where a continued line resumes

    void put(int col, std::string_view s) { text::putAt(buf_, static_cast<std::size_t>(col), s); }
    void token(std::string_view s) {
        put(c, s);
        c += static_cast<int>(s.size());
    }
    void flush() {
        lines.push_back(buf_.substr(0, kWritten));
        clear();
    }
    void clear() { buf_.assign(kBufferWidth, ' '); }
    void clearFrom(int col) {
        if (col < 1 || col > static_cast<int>(buf_.size())) return;
        const auto from = static_cast<std::size_t>(col - 1);
        buf_.replace(from, buf_.size() - from, buf_.size() - from, ' ');
    }
    void wrap() {
        if (c <= EQUATION_WRAP) return;
        flush();
        c = cc;
    }
    std::string& buffer() { return buf_; }
    bool blank() const { return buf_.find_first_not_of(' ') == std::string::npos; }

private:
    std::string buf_ = std::string(kBufferWidth, ' ');
};

// The factors of series k: kind 1 "[...]**-1 ", kind 2 "[...]".
void factors(EquationWriter& w, int k, bool noise) {
    const auto col = static_cast<std::size_t>(k);
    int pos = 0, factor = 0;
    for (int kind = 1; kind <= 2; ++kind) {
        const int nf = MODTAB.NFAC(static_cast<std::size_t>(kind), col);
        if (nf <= 0) continue;
        w.wrap();  // the bracket goes with its first factor
        w.token("[");
        for (int f = 0; f < nf; ++f, ++factor) {
            if (f > 0) w.wrap();
            w.token(kind == 1 || noise ? "(1" : "(");
            const int nc = MODTAB.NCOF(static_cast<std::size_t>(factor + 1), col);
            for (int j = 0; j < nc; ++j, ++pos) {
                w.wrap();
                const double v = MODTAB.COEF(static_cast<std::size_t>(pos + 1), col);
                const bool ownSign = kind == 2 && !noise && j == 0;
                const char sign = v == 0.0 ? ' ' : (ownSign ? (v > 0 ? '+' : '-') : (v > 0 ? '-' : '+'));
                w.token(std::string(1, sign) + " " + magnitudeText(v));
                const int lag = MODTAB.LAGS(static_cast<std::size_t>(pos + 1), col);
                if (lag != 0) w.token("B**" + lagText(lag));
            }
            w.token(")");
        }
        w.token(kind == 1 ? "]**-1 " : "]");
    }
}

bool transformed(double power) { return std::fabs(power - 1.0) > kNoPower; }

// The last line of series k's term, labelled when a label column is given.
void endTerm(EquationWriter& w, int k, bool noise, int labelColumn, int& maxlen) {
    std::string& line = w.buffer();
    const int len = lastNonBlank(line, kWritten);
    maxlen = std::max(maxlen, len);
    int width = kWritten;
    if (labelColumn > 0 && !noise) {
        putLabel(line, k, labelColumn);
        width = kLabelledWidth;
    }
    w.lines.push_back(line.substr(0, static_cast<std::size_t>(lastNonBlank(line, width))));
    w.clear();
}

// The term of input k from column `start`: its series, power, differencing and factors.
void inputTerm(EquationWriter& w, int k, int start, int labelColumn, int& maxlen) {
    const auto col = static_cast<std::size_t>(k);
    w.c = start;
    w.token("+[X" + digits(k) + "(T)]");
    if (transformed(MODTAB.XLAM(col))) w.token("**" + powerText(MODTAB.XLAM(col)));
    for (int d = 1; d <= MODTAB.NDIF(col); ++d)
        w.token("[(1-B**" + digits(MODTAB.LDIF(static_cast<std::size_t>(d), col)) + ")]");
    w.clearFrom(w.c);
    factors(w, k, false);
    endTerm(w, k, false, labelColumn, maxlen);
}

std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// What makes the unlabelled lines of input k's term, bit for bit: its
// starting column, power, differencing and factors.
void termKey(int k, int start, std::vector<std::uint64_t>& key) {
    const auto col = static_cast<std::size_t>(k);
    key.clear();
    const auto whole = [&](int n) { key.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(n))); };
    whole(start);
    key.push_back(bits(MODTAB.XLAM(col)));
    whole(MODTAB.NDIF(col));
    for (int d = 1; d <= MODTAB.NDIF(col); ++d) whole(MODTAB.LDIF(static_cast<std::size_t>(d), col));
    const int nf = std::max(MODTAB.NFAC(1, col), 0) + std::max(MODTAB.NFAC(2, col), 0);
    whole(MODTAB.NFAC(1, col));
    whole(MODTAB.NFAC(2, col));
    std::size_t pos = 0;
    for (int f = 1; f <= nf; ++f) {
        const int nc = MODTAB.NCOF(static_cast<std::size_t>(f), col);
        whole(nc);
        for (int j = 0; j < nc; ++j, ++pos) {
            key.push_back(bits(MODTAB.COEF(pos + 1, col)));
            whole(MODTAB.LAGS(pos + 1, col));
        }
    }
}

// Input k's term as inputTerm writes it without a label, from the lines it
// gave the last time when nothing that makes them has changed: a wide
// model is printed again and again with most of its inputs as they were.
void knownInputTerm(EquationWriter& w, int k, int start, int& maxlen) {
    struct Known {
        std::vector<std::uint64_t> key;
        std::vector<std::string> lines;
        int length = 0;  // the longest line's significant length
        bool made = false;
    };
    static thread_local std::vector<Known> known;
    static thread_local std::vector<std::uint64_t> key;
    termKey(k, start, key);
    if (known.size() <= static_cast<std::size_t>(k)) known.resize(static_cast<std::size_t>(k) + 1);
    Known& term = known[static_cast<std::size_t>(k)];
    if (!term.made || term.key != key) {
        const std::size_t before = w.lines.size();
        term.length = 0;
        inputTerm(w, k, start, 0, term.length);
        term.lines.assign(w.lines.begin() + static_cast<std::ptrdiff_t>(before), w.lines.end());
        term.key = key;
        term.made = true;
    } else {
        w.lines.insert(w.lines.end(), term.lines.begin(), term.lines.end());
    }
    maxlen = std::max(maxlen, term.length);
}

}  // namespace

std::vector<std::string> equationLines(double cfscal, int labelColumn, int& maxlen) {
    EquationWriter w;
    const int nser = SER.NSERIE;
    const auto out = static_cast<std::size_t>(nser);
    for (int d = 1; d <= MODTAB.NDIF(out); ++d)
        w.token("[(1-B**" + digits(MODTAB.LDIF(static_cast<std::size_t>(d), out)) + ")]");
    w.token("Y(T)");
    if (transformed(MODTAB.XLAM(out))) w.token("**" + powerText(MODTAB.XLAM(out)));
    w.token(" = ");
    const int m = w.c;
    w.cc = m;
    const std::string outName = text::fixed(SER.SERNAM(out), NAME_LENGTH);
    bool pending = true;  // the output line is not yet written
    if (MODTAB.ICONST == 1) {
        w.put(m, fmt::write("(G11.5)", {MODTAB.CONST * cfscal}));
        w.c = m + 14;
        w.put(m + 39, outName);
        if (nser > 1) {
            w.flush();
            pending = false;
        }
    } else {
        w.put(45, outName);
    }
    if (m > 24 && nser > 1) {
        w.c = w.cc = 10;
        if (pending) w.flush();
    }

    for (int k = 1; k < nser; ++k) {
        // from the second input on a term starts on a line of its own
        if (k > 1 && labelColumn <= 0) knownInputTerm(w, k, w.cc, maxlen);
        else inputTerm(w, k, w.cc, labelColumn, maxlen);
    }

    const auto col = static_cast<std::size_t>(nser);
    const int p = nser > 1 ? w.cc : w.c;
    w.put(p - 1, "+  ");
    w.c = p + 5;
    w.clearFrom(w.c);
    if (MODTAB.NFAC(1, col) == 0) {
        // Column 28, unless the output's part still on this line
        // reaches it: long differencing or a power pushes the equals
        // sign, its plus or the constant's digits there.
        const int outputEnd = nser == 1 ? lastNonBlank(w.buffer(), m + 10) : 0;
        const int plus = std::max(28, outputEnd + 2);
        w.put(plus, "+ ");
        w.c = plus + 2;
    }
    factors(w, nser, true);
    const int ncoef = MODTAB.NFAC(1, col) + MODTAB.NFAC(2, col);
    if (ncoef == 0) {
        w.put(w.c - 1, "  ");
        w.c += 1;
    }
    w.put(w.c + 1, "[A(T)]");
    w.c += 7;
    // A univariate model's name went with the line cleared for the
    // noise term: it follows the error term.
    if (nser == 1) w.put(w.c + 3, text::fixed(SER.SERNAM(out), 21));
    endTerm(w, nser, true, labelColumn, maxlen);
    return w.lines;
}

std::vector<std::string> equationHead() {
    std::vector<std::string> head = {" ", " VELTRIX", " AUTOMATIC TIME-SERIES FORECASTING", " MODEL EQUATION",
                                     RPT.VERTXT, " "};
    if (MLP.IOBSBEG > 1)
        head.push_back(text::fixed("                A SIGNIFICANT CHANGE IN PARAMETERS WAS FOUND AT PERIOD : " +
                                       fmt::write("(I4)", {MLP.IOBSBEG}),
                                   80));
    const double outPower = MODTAB.XLAM(static_cast<std::size_t>(SER.NSERIE));
    if (std::fabs(outPower) <= kNoPower) head.push_back(text::fixed(std::string(27, ' ') + "LOGARITHMIC TRANSFORMATION", 53));
    head.insert(head.end(), {"", ""});
    head.push_back("MODELLING OUTPUT SERIES:" + text::fixed(SER.SERNAM(static_cast<std::size_t>(SER.NSERIE)), NAME_LENGTH));
    head.insert(head.end(), {"", "", std::string(kWritten, ' ')});
    return head;
}

void EQUATE(int icall, int ifile, double cfscal, int iline, int& maxlen) {
    if (SER.SERNAM(1).rfind("INTERVAL", 0) == 0) return;
    if (ifile == 1 && (MBS.IMBSW1 != 0 || MBS.IMBSW2 != 0)) return;
    Routine routine("EQUATE" + fmt::write("(I3.3)", {icall}));
    if (ifile == 0) {
        int ignored = 0;
        const std::string& pattern = RPT.TPLTAB(static_cast<std::size_t>(std::clamp(iline, 1, TEMPLATE_LINES)));
        std::string row(static_cast<std::size_t>(kWritten), ' ');
        for (const std::string& line : equationLines(cfscal, 0, ignored)) {
            // each line of the report pass starts as a copy of the template line
            copyPadded(row, pattern);
            row.replace(0, line.size(), line);
            writeReportText(row);
        }
        return;
    }
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    SESAME(unit, "EQUATION.TXT");
    if (IRETC != RC_OK) return;
    const int label = maxlen == 0 ? EQUATION_LABEL_FIRST : maxlen + 4;
    for (const std::string& line : equationHead()) io::writeLine(unit, line);
    int measured = 0;
    for (const std::string& line : equationLines(cfscal, label, measured)) io::writeLine(unit, line);
    if (maxlen == 0) maxlen = measured;
    FILECL(unit, 0, 73400);
}

}  // namespace tamberly
