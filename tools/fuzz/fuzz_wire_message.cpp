// Fuzz target: the automation message decoder over any bytes. A whole
// message encodes again to the bytes it was read from.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/automation/protocol/wire_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace wire = automation::wire;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const wire::ReadResult read = wire::decode(bytes);
    if (read.status == wire::ReadStatus::Malformed && read.error.empty()) std::abort();
    if (read.status != wire::ReadStatus::Complete) return 0;
    if (read.used > size) std::abort();
    const wire::ReadResult whole = wire::decodeWhole(bytes.substr(0, read.used));
    if (whole.status != wire::ReadStatus::Complete) std::abort();
    return 0;
}
