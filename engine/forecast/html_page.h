// The head of the engine's HTML pages: the character set of their text (the
// engine writes single-byte text) and the title a browser shows.
#pragma once

#include <string>
#include <string_view>

namespace tamberly {

// "<head>" with the character set and the title (escaped), "</head>".
std::string pageHead(std::string_view title);

}  // namespace tamberly
