// A stand-in server host for the proxy tests: it answers a request with the
// same members and, as its run folder, the folder it was started in. The
// variable VX_ECHO_HOST makes it misbehave: "hang" waits to be killed,
// "truncate" sends half a result, "garbage" sends no message at all, "code"
// answers with return code 7, "linger" stays a second after its answer,
// "nan" answers with a forecast that is not a number.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/automation/protocol/server_members.h"
#include "servers/host_io.h"

using automation::wire::Kind;

int main() {
    const int out = servers::takeResultOutput();
    const char* how = std::getenv("VX_ECHO_HOST");
    const std::string mode = how ? how : "";
    // Either server's request: the first read tells which.
    std::string bytes;
    char buffer[1 << 16];
    for (ssize_t n; (n = ::read(STDIN_FILENO, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    const auto r = automation::wire::decodeWhole(bytes);
    if (r.status != automation::wire::ReadStatus::Complete) return 3;
    if (mode == "hang") {
        for (;;) ::pause();
    }
    const bool engine = r.message.kind == Kind::EngineRun;
    servers::Message result = r.message;
    result.kind = engine ? Kind::EngineResult : Kind::LiteResult;
    const auto folderId = engine ? static_cast<std::uint16_t>(automation::EngineMember::RunFolder)
                                 : static_cast<std::uint16_t>(automation::LiteMember::RunFolder);
    const auto codeId = engine ? static_cast<std::uint16_t>(automation::EngineMember::ReturnCode)
                               : static_cast<std::uint16_t>(automation::LiteMember::ReturnCode);
    result.members[folderId] = std::filesystem::current_path().string();
    result.members[codeId] = static_cast<std::int16_t>(mode == "code" ? 7 : 0);
    if (mode == "nan") {
        const auto forecastsId = engine ? static_cast<std::uint16_t>(automation::EngineMember::Forecasts)
                                        : static_cast<std::uint16_t>(automation::LiteMember::Forecasts);
        result.members[forecastsId] = automation::wire::Reals{549.0, std::nan(""), 560.0};
    }
    std::string reply = automation::wire::encode(result);
    if (mode == "truncate") reply.resize(reply.size() / 2);
    if (mode == "garbage") reply = "this is not a message";
    for (std::size_t done = 0; done < reply.size();) {
        const ssize_t n = ::write(out, reply.data() + done, reply.size() - done);
        if (n <= 0) return 5;
        done += static_cast<std::size_t>(n);
    }
    if (mode == "linger") ::sleep(1);
    return 0;
}
