// formSearchKey, keptFormSearch, keepFormSearch, forgetFormSearches.
#include "engine/identify/form_search_reuse.h"


#include "engine/control/retcode.h"
#include "engine/control/triggers.h"
#include "engine/data/series_table.h"
#include "engine/identify/model_table.h"

namespace tamberly {

// Turns what a form search reads into a byte string and holds finished searches in one list, found
// again by comparing that string whole. A caller builds the key before searching, since the search
// changes state the key covers, then looks it up and hands over its record after a miss. Found
// pointers lead into the list, so they hold only until the next search is kept or the list is
// cleared.
FormSearchReuse FORMREUSE;

namespace {

// The last few searches, within a byte budget for their keys.
constexpr std::size_t kKeptSearches = 64;
constexpr std::size_t kKeptKeyBytes = 1u << 20;

class Bytes {
public:
    template <class T>
    void add(const T& x) {
        // Raw bytes make doubles match bit for bit: 0.0 and -0.0 give different keys, which costs
        // only a repeated search.
        const auto* p = reinterpret_cast<const char*>(&x);
        s_.append(p, sizeof x);
    }
    template <class T>
    void values(const T* p, int n) {
        add(n);
        if (n > 0) s_.append(reinterpret_cast<const char*>(p), sizeof(T) * static_cast<std::size_t>(n));
    }
    void text(const std::string& t) {
        // The length goes first so that neighbouring names cannot run together: "AB","C" and
        // "A","BC" give different keys.
        add(t.size());
        s_.append(t);
    }
    std::string take() { return std::move(s_); }

private:
    std::string s_;
};

std::vector<KeptFormSearch>& kept() {
    static std::vector<KeptFormSearch> k;  // oldest first
    return k;
}

}  // namespace

std::string formSearchKey(const FormSearchCall& c) {
    Bytes b;
    for (int x : {c.mode, c.period, c.nv, c.nobs, c.periodFlag, c.lagTwoFlag, c.origin, c.iser, c.delay, c.callerCode,
                  c.nonZero, IRETC})
        b.add(x);
    b.add(c.mean);
    b.values(c.v, c.nv);
    for (int slot : {TRIG_NOARIMA, TRIG_NOSEASAR, TRIG_MAKENOTR2}) b.add(TRG.ITRIGGER(static_cast<std::size_t>(slot)));
    for (int x : {FSR.NOBFS, SER.NSERIN, SER.NOB, SER.NPER, SER.NSERIE, SER.NINP}) b.add(x);
    for (int k = 1; k <= SER.NINP; ++k) b.text(SER.SERNAM(static_cast<std::size_t>(k)));
    const auto o = static_cast<std::size_t>(SER.NSERIE);
    b.values(MODTAB.NFAC.column(o), 2);
    b.values(MODTAB.NCOF.column(o), MAXFAC);
    b.add(MODTAB.NDIF(o));
    return b.take();
}

const KeptFormSearch* keptFormSearch(const std::string& key) {
    for (const KeptFormSearch& s : kept())
        if (s.key == key) return &s;
    return nullptr;
}

void keepFormSearch(KeptFormSearch search) {
    std::vector<KeptFormSearch>& k = kept();
    const auto bytes = [&k] {
        std::size_t n = 0;
        for (const KeptFormSearch& s : k) n += s.key.size();
        return n;
    };
    // Checked before evicting, or one oversized key would empty the list and still not fit.
    if (search.key.size() > kKeptKeyBytes) return;
    // Drops the oldest kept, however recently served: with 64 held, a new one removes the first.
    while (!k.empty() && (k.size() >= kKeptSearches || bytes() + search.key.size() > kKeptKeyBytes))
        k.erase(k.begin());
    k.push_back(std::move(search));
    ++FORMREUSE.kept;
}

void forgetFormSearches() {
    kept().clear();
    FORMREUSE.kept = FORMREUSE.served = 0;
}

}  // namespace tamberly
