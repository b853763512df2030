// What both server hosts do around their library call: read the one request
// from standard input, keep standard output for the result (the library's own
// output goes to standard error), load the library beside the executable,
// and move members between messages and the entry's fixed-width arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/automation/protocol/wire_message.h"

namespace servers {

using automation::wire::Message;

// Reads standard input to its end as one message of `kind`; false with the
// reason when it is malformed, truncated or of another kind.
bool readRequest(automation::wire::Kind kind, Message& request, std::string& error);

// Keeps standard output for the result and sends what else is written there
// to standard error; returns the result's descriptor.
int takeResultOutput();

bool writeResult(int fd, const Message& result);

// The address of `symbol` in `library`, loaded from the executable's folder.
void* loadEntry(const char* library, const char* symbol, std::string& error);

// A member of the request, when present with that type.
template <typename T>
std::optional<T> member(const Message& m, std::uint16_t id) {
    const auto it = m.members.find(id);
    if (it == m.members.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
    return std::get<T>(it->second);
}

// The lines one after the other, each padded or cut to `width`, `count` of them.
std::string fixedLines(const std::vector<std::string>& lines, std::size_t width, std::size_t count);
// `count` lines of `width` characters from a fixed-width text.
std::vector<std::string> splitLines(const std::string& text, std::size_t width, std::size_t count);

// `values` at least `size` long, zero-filled.
template <typename T>
std::vector<T> atLeast(std::vector<T> values, std::size_t size) {
    if (values.size() < size) values.resize(size, T{});
    return values;
}
// The first `size` of `values`, a vector or the host's zeroed arrays.
template <typename Values>
auto firstOf(const Values& values, std::size_t size) {
    using T = std::remove_cvref_t<decltype(*values.begin())>;
    return std::vector<T>(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(std::min(size, values.size())));
}

}  // namespace servers
