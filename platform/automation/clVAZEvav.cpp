/*
 * Binds the light server to ServerObject with its message kinds and return code member, and starts
 * its runs in the stored folder.
 */
#include "platform/automation/clVAZEvav.h"

#include "platform/automation/protocol/member_bounds.h"

namespace automation {

clVAZEvav::clVAZEvav(QString hostPath)
    : ServerObject(QStringLiteral("VAZEvav.clVAZEvav"), std::move(hostPath), wire::Kind::LiteRun,
                   wire::Kind::LiteResult, id(LiteMember::ReturnCode)) {}

void clVAZEvav::Run() {
    const auto it = members_.find(id(LiteMember::RunFolder));
    // A folder never set becomes an empty text, which runIn refuses with kLiteNoFolder, 2184.
    const std::string folder = it == members_.end() ? std::string() : std::get<std::string>(it->second);
    runIn(folder, bounds::kLiteFolder, bounds::kLiteNoFolder);
}

void clVAZEvav::refusal(std::int16_t code, const std::string&) {
    // The light server has no message member: the code tells it all.
    members_[id(LiteMember::ReturnCode)] = code;
}

}  // namespace automation
