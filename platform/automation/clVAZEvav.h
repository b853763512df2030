// The light server "VAZEvav.clVAZEvav": its members in their types and
// bounds, `Run`, and the event `LiteReady(code)`, raised once per run.
#pragma once

#include "platform/automation/ServerObject.h"

namespace automation {

class clVAZEvav : public ServerObject {
    Q_OBJECT
public:
    // `hostPath` is the host executable "vazevav" of the application folder.
    explicit clVAZEvav(QString hostPath);

    using Texts = wire::Texts;
    using Reals = wire::Reals;
    using Int16s = wire::Int16s;

    void setModelP(Int16s v) { put(id(LiteMember::ModelP), std::move(v)); }
    Int16s ModelP() const { return take<Int16s>(id(LiteMember::ModelP)); }
    std::int16_t ReturnCode() const { return take<std::int16_t>(id(LiteMember::ReturnCode), 0); }
    void setRunFolder(const QString& folder) { put(id(LiteMember::RunFolder), folder.toStdString()); }
    void setForecasts(Reals v) { put(id(LiteMember::Forecasts), std::move(v)); }
    Reals Forecasts() const { return take<Reals>(id(LiteMember::Forecasts)); }
    void setModel(Texts v) { put(id(LiteMember::Model), std::move(v)); }
    void setFutData(Reals v) { put(id(LiteMember::FutData), std::move(v)); }
    Reals FutData() const { return take<Reals>(id(LiteMember::FutData)); }
    void setHistData(Reals v) { put(id(LiteMember::HistData), std::move(v)); }
    Reals HistData() const { return take<Reals>(id(LiteMember::HistData)); }
    void setCaller(std::int16_t v) { put(id(LiteMember::Caller), v); }
    std::int16_t Caller() const { return take<std::int16_t>(id(LiteMember::Caller), 0); }

    // Starts the run and returns at once; the end is `LiteReady`.
    void Run();

signals:
    void LiteReady(std::int16_t code);

private:
    static std::uint16_t id(LiteMember m) { return static_cast<std::uint16_t>(m); }
    void refusal(std::int16_t code, const std::string& message) override;
    void completed() override { emit LiteReady(ReturnCode()); }
};

}  // namespace automation
