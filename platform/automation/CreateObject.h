// Creation of an automation server object by its ProgID.
#pragma once

#include <QString>
#include <memory>

#include "platform/automation/ServerObject.h"

namespace automation {

// "ZODOdedur.clZODOdedur" or "VAZEvav.clVAZEvav", with its host executable
// from the application folder. Fails with error 429 for another name or a
// host that is not there.
std::unique_ptr<ServerObject> CreateObject(const QString& progId);

// The object as the server class it was created for; error 13 otherwise.
template <typename Server>
std::unique_ptr<Server> as(std::unique_ptr<ServerObject> object);

}  // namespace automation
