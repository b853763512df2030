/*
 * Turns a ProgID into a server proxy bound to its host executable, and narrows that proxy to its
 * concrete class.
 */
#include "platform/automation/CreateObject.h"

#include <QFileInfo>

#include "platform/automation/clVAZEvav.h"
#include "platform/automation/clZODOdedur.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"

namespace automation {

namespace {

[[noreturn]] void cannotCreate(const QString& progId) {
    throw forms::RuntimeError(ERR_CANNOT_CREATE, QStringLiteral("ActiveX component can't create object"), progId);
}

QString hostOf(const QString& progId, const QString& executable) {
    const QString path = forms::appFile(executable);
    // Checked here so that a missing host fails at creation and not at the first run.
    if (!QFileInfo(path).isExecutable()) cannotCreate(progId);
    return path;
}

}  // namespace

std::unique_ptr<ServerObject> CreateObject(const QString& progId) {
    if (progId == QStringLiteral("ZODOdedur.clZODOdedur"))
        return std::make_unique<clZODOdedur>(hostOf(progId, QStringLiteral("zododedur")));
    if (progId == QStringLiteral("VAZEvav.clVAZEvav"))
        return std::make_unique<clVAZEvav>(hostOf(progId, QStringLiteral("vazevav")));
    cannotCreate(progId);
}

// Ownership moves only after the cast has succeeded; on a mismatch the object is still owned by
// the parameter and is destroyed with it.
template <typename Server>
std::unique_ptr<Server> as(std::unique_ptr<ServerObject> object) {
    auto* server = dynamic_cast<Server*>(object.get());
    if (!server) throw forms::RuntimeError(forms::ERR_TYPE_MISMATCH);
    object.release();
    return std::unique_ptr<Server>(server);
}

// The template's body is visible only here, so each server class needs its own instantiation,
// besides its branch in CreateObject.
template std::unique_ptr<clZODOdedur> as<clZODOdedur>(std::unique_ptr<ServerObject>);
template std::unique_ptr<clVAZEvav> as<clVAZEvav>(std::unique_ptr<ServerObject>);

}  // namespace automation
