// RANINI, RANFIL, MSRNG.
#include "engine/identify/random_numbers.h"

#include <algorithm>
#include <cmath>

#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/control/trace.h"
#include "engine/control/triggers.h"
#include "engine/core/units.h"

namespace tamberly {

namespace {

constexpr std::int32_t kModulus = 1000000000;
constexpr std::int32_t kSeedOffset = 2147483000;
constexpr int kStirPasses = 12;
constexpr int kUniformsPerDeviate = 12;
constexpr double kUniformScale = 1.0E-9;

// 32-bit two's-complement sums and differences, without signed overflow.
std::int32_t wrap(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
std::int32_t wrappedAdd(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::int64_t>(a) + b); }
std::int32_t wrappedSub(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::int64_t>(a) - b); }

// One modulus added back to a negative difference.
std::int32_t subtractModulo(std::int32_t a, std::int32_t b) {
    const std::int32_t d = wrappedSub(a, b);
    return d < 0 ? wrappedAdd(d, kModulus) : d;
}

// The integer part of the caller's seed (toward zero) plus the offset, in
// 32-bit arithmetic, so seeds above 647 wrap to negative table seeds.
std::int32_t tableSeedOf(double seed) {
    const double whole = std::trunc(seed);
    const std::int64_t part = std::isfinite(whole) && std::fabs(whole) < 9.0E18 ? static_cast<std::int64_t>(whole) : 0;
    return wrap(part + kSeedOffset);
}

// Table seeds outside [0, 10^9) leave entries out of range after the
// stirring, and so uniforms outside [0, 1); the seed is brought into range
// first, which keeps the draws of a seed repeatable.
std::int32_t inRange(std::int32_t tableSeed) {
    const std::int32_t r = tableSeed % kModulus;
    return r < 0 ? r + kModulus : r;
}

// Successive uniforms from the table, stirring it after every 55.
class UniformStream {
public:
    explicit UniformStream(std::int32_t* table) : table_(table) {}
    double next() {
        if (++position_ > GENERATOR_SIZE) position_ = RANFIL(table_);
        return table_[position_ - 1] * kUniformScale;
    }

private:
    std::int32_t* table_;
    int position_ = GENERATOR_SIZE;
};

// The first `count` values of `out`, or all of them when it holds fewer.
std::span<double> firstOf(std::span<double> out, int count) {
    return out.first(std::min(out.size(), static_cast<std::size_t>(std::max(count, 0))));
}

void drawNormal(UniformStream& uniforms, double sd, std::span<double> out) {
    for (double& value : out) {
        double sum = 0.0;
        for (int i = 0; i < kUniformsPerDeviate; ++i) sum += uniforms.next();
        value = (sum - 6.0) * sd;
    }
}

// Reads the histogram: a count, then one line of probability, lower and
// upper value per segment. An unreadable line ends the reading; segments
// beyond the twentieth are ignored, as the histogram holds no more. False
// when the file could not be opened (IRETC tells why).
bool readHistogram(DelphiHistogram& histogram) {
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return false;
    SESAME(unit, "DELPHI.ZMT");
    if (IRETC != RC_OK) return false;
    int count = 0;
    if (io::readList(unit, {&count}) == fmt::ReadStatus::Ok) {
        double total = 0.0;
        for (int k = 1; k <= std::min(count, DELPHI_MAX_SEGMENTS); ++k) {
            const auto s = static_cast<std::size_t>(k);
            if (io::readList(unit, {&histogram.A(s), &histogram.B(s), &histogram.C(s)}) != fmt::ReadStatus::Ok) break;
            total += histogram.A(s);
            histogram.P(s) = total;
            histogram.segments = k;
        }
    }
    FILECL(unit, 0, 99999);
    return true;
}

// DELPHI.FUM: "DELPHI", the count, 1, then one drawn value a line.
void writeDelphiFile(std::span<const double> values) {
    int unit = 0;
    FIOGTU(unit);
    if (unit == 0) return;
    SESAME(unit, "DELPHI.FUM");
    if (IRETC != RC_OK) return;
    io::writeLine(unit, "DELPHI");
    io::writeList(unit, {static_cast<int>(values.size())});
    io::writef(unit, "(BN,I4)", {1});
    for (double value : values) io::writeList(unit, {value});
    FILECL(unit, 0, 99999);
}

}  // namespace

int RANFIL(std::int32_t* table) {
    Routine r("RANFIL");
    for (int i = 1; i <= GENERATOR_SIZE; ++i) {
        const int j = i <= 24 ? i + 31 : i - 24;
        table[i - 1] = subtractModulo(table[i - 1], table[j - 1]);
    }
    return 1;
}

void RANINI(std::int32_t* table, std::int32_t seed) {
    Routine r("RANINI");
    table[GENERATOR_SIZE - 1] = seed;
    std::int32_t j = seed;
    std::int32_t k = 1;
    for (int i = 1; i <= GENERATOR_SIZE - 1; ++i) {
        const int m = (21 * i) % GENERATOR_SIZE;
        table[m - 1] = k;
        k = subtractModulo(j, k);
        j = table[m - 1];
    }
    for (int pass = 0; pass < kStirPasses; ++pass) RANFIL(table);
}

double delphiDraw(const DelphiHistogram& histogram, double u) {
    int k = histogram.segments;
    for (int s = 1; s <= histogram.segments; ++s) {
        if (u <= histogram.P(static_cast<std::size_t>(s))) {
            k = s;
            break;
        }
    }
    const auto s = static_cast<std::size_t>(k);
    const double below = k > 1 ? histogram.P(s - 1) : 0.0;
    // A segment of no probability is drawn only at its edge.
    if (histogram.A(s) <= 0.0) return histogram.B(s);
    return histogram.B(s) + (histogram.C(s) - histogram.B(s)) * (u - below) / histogram.A(s);
}

void MSRNG(int n, const double* variance, double& seed, std::span<double> out, std::int32_t* table, int& nsimul) {
    Routine r("MSRNG");
    const double sd = std::sqrt(variance[0]);
    const std::int32_t tableSeed = tableSeedOf(seed);
    RANINI(table, inRange(tableSeed));
    UniformStream uniforms(table);

    if (TRG.ITRIGGER(TRIG_DELPHI) != 1) {
        drawNormal(uniforms, sd, firstOf(out, n));
        return;
    }

    seed = tableSeed;
    if (nsimul > DELPHI_MAX_DRAWS) nsimul = DELPHI_MAX_DRAWS;
    const std::span<double> draws = firstOf(out, nsimul);
    const bool fromFile = fileExists("DELPHI.ZMT");
    DelphiHistogram histogram;
    if (fromFile && !readHistogram(histogram)) return;
    if (histogram.segments > 0) {
        for (double& value : draws) value = delphiDraw(histogram, uniforms.next());
    } else {
        drawNormal(uniforms, sd, draws);
    }
    if (fromFile) writeDelphiFile(draws);
}

void drawUniforms(double seed, std::span<double> out) {
    std::int32_t table[GENERATOR_SIZE] = {};
    RANINI(table, inRange(tableSeedOf(seed)));
    UniformStream uniforms(table);
    for (double& u : out) u = uniforms.next();
}

}  // namespace tamberly
