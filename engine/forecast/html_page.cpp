/*
 * Builds an HTML head element, cutting the title's trailing blanks before escaping it.
 */
#include "engine/forecast/html_page.h"

#include "engine/core/text.h"

namespace tamberly {

std::string pageHead(std::string_view title) {
    return "<head><meta charset=\"windows-1252\"><title>" + text::htmlEscape(text::trimRight(std::string(title))) +
           "</title></head>";
}

}  // namespace tamberly
