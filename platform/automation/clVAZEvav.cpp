#include "platform/automation/clVAZEvav.h"

#include "lite/velxlite.h"

namespace automation {

clVAZEvav::clVAZEvav(QString hostPath)
    : ServerObject(QStringLiteral("VAZEvav.clVAZEvav"), std::move(hostPath), wire::Kind::LiteRun,
                   wire::Kind::LiteResult, id(LiteMember::ReturnCode)) {}

void clVAZEvav::Run() {
    const auto it = members_.find(id(LiteMember::RunFolder));
    const std::string folder = it == members_.end() ? std::string() : std::get<std::string>(it->second);
    runIn(folder, VELXLITE_PATH_LENGTH, VELXLITE_NO_FOLDER);
}

void clVAZEvav::refusal(std::int16_t code, const std::string&) {
    // The light server has no message member: the code tells it all.
    members_[id(LiteMember::ReturnCode)] = code;
}

}  // namespace automation
