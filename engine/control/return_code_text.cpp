// returnCodeText: the catalogue text of a code, from the fixed entries alone.
#include <algorithm>

#include "engine/control/catalogue.h"
#include "engine/core/text.h"

namespace tamberly {

namespace {
// RETCAT holds a code's text in columns 7-81.
constexpr std::size_t kTextWidth = CATALOGUE_WIDTH - 6;
}  // namespace

std::string returnCodeText(int code) {
    const auto entries = returnCodeEntries();
    const auto e = std::find_if(entries.begin(), entries.end(), [code](const ReturnCodeEntry& x) { return x.code == code; });
    if (e == entries.end()) return text::trim(RC_NOT_FOUND_TEXT);
    return text::trim(e->text.substr(0, std::min(kTextWidth, e->text.size())));
}

}  // namespace tamberly
