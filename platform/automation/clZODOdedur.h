// The engine server "ZODOdedur.clZODOdedur": its members in their types and
// bounds, `Run`, and the event `EngineReady`, raised once per run before
// `ReturnCode` tells the outcome.
#pragma once

#include "platform/automation/ServerObject.h"

namespace automation {

class clZODOdedur : public ServerObject {
    Q_OBJECT
public:
    // `hostPath` is the host executable "zododedur" of the application folder.
    explicit clZODOdedur(QString hostPath);

    using Texts = wire::Texts;
    using Reals = wire::Reals;
    using Int16s = wire::Int16s;

    void setEquationLines(Texts v) { put(id(EngineMember::EquationLines), std::move(v)); }
    Texts EquationLines() const { return take<Texts>(id(EngineMember::EquationLines)); }
    void setStatistics(Reals v) { put(id(EngineMember::Statistics), std::move(v)); }
    Reals Statistics() const { return take<Reals>(id(EngineMember::Statistics)); }
    void setModelP(Int16s v) { put(id(EngineMember::ModelP), std::move(v)); }
    Int16s ModelP() const { return take<Int16s>(id(EngineMember::ModelP)); }
    void setAdjustedValues(Reals v) { put(id(EngineMember::AdjustedValues), std::move(v)); }
    Reals AdjustedValues() const { return take<Reals>(id(EngineMember::AdjustedValues)); }
    void setRetData(Reals v) { put(id(EngineMember::RetData), std::move(v)); }
    Reals RetData() const { return take<Reals>(id(EngineMember::RetData)); }
    void setDataType(Int16s v) { put(id(EngineMember::DataType), std::move(v)); }
    Int16s DataType() const { return take<Int16s>(id(EngineMember::DataType)); }
    // 0 until the run has ended; above 0 a failed run.
    std::int16_t ReturnCode() const { return take<std::int16_t>(id(EngineMember::ReturnCode), 0); }
    void setObjectives(Int16s v) { put(id(EngineMember::Objectives), std::move(v)); }
    Int16s Objectives() const { return take<Int16s>(id(EngineMember::Objectives)); }
    void setRunFolder(const QString& folder) { put(id(EngineMember::RunFolder), folder.toStdString()); }
    QString RunFolder() const { return QString::fromStdString(take<std::string>(id(EngineMember::RunFolder))); }
    void setXinterv(Reals v) { put(id(EngineMember::Xinterv), std::move(v)); }
    Reals Xinterv() const { return take<Reals>(id(EngineMember::Xinterv)); }
    void setResiduals(Reals v) { put(id(EngineMember::Residuals), std::move(v)); }
    Reals Residuals() const { return take<Reals>(id(EngineMember::Residuals)); }
    void setFittedValues(Reals v) { put(id(EngineMember::FittedValues), std::move(v)); }
    Reals FittedValues() const { return take<Reals>(id(EngineMember::FittedValues)); }
    void setForecasts(Reals v) { put(id(EngineMember::Forecasts), std::move(v)); }
    Reals Forecasts() const { return take<Reals>(id(EngineMember::Forecasts)); }
    void setModelLines(Texts v) { put(id(EngineMember::ModelLines), std::move(v)); }
    Texts ModelLines() const { return take<Texts>(id(EngineMember::ModelLines)); }
    void setFutData(Reals v) { put(id(EngineMember::FutData), std::move(v)); }
    Reals FutData() const { return take<Reals>(id(EngineMember::FutData)); }
    void setHistData(Reals v) { put(id(EngineMember::HistData), std::move(v)); }
    // With `setHistoryRows`, widened to that many rows for each of the 150 series.
    Reals HistData() const;
    // The rows of each series the caller keeps for the history the run hands
    // back, the series the run generates among them: only the values present
    // need go over, and the history comes back without its trailing zeros.
    void setHistoryRows(std::int16_t rows) { put(id(EngineMember::HistoryRows), rows); }
    void setDataName(Texts v) { put(id(EngineMember::DataName), std::move(v)); }
    Texts DataName() const { return take<Texts>(id(EngineMember::DataName)); }
    void setDataProp(Int16s v) { put(id(EngineMember::DataProp), std::move(v)); }
    Int16s DataProp() const { return take<Int16s>(id(EngineMember::DataProp)); }
    void setLargeEngine(bool v) { put(id(EngineMember::LargeEngine), v); }
    bool LargeEngine() const { return take<bool>(id(EngineMember::LargeEngine), false); }
    void setCaller(std::int16_t v) { put(id(EngineMember::Caller), v); }
    std::int16_t Caller() const { return take<std::int16_t>(id(EngineMember::Caller), 0); }

    // Starts the run and returns at once; the end is `EngineReady`. A run
    // folder the entry cannot take ends the run at once with its message.
    void Run();

signals:
    void EngineReady();

private:
    static std::uint16_t id(EngineMember m) { return static_cast<std::uint16_t>(m); }
    void refusal(std::int16_t code, const std::string& message) override;
    void completed() override { emit EngineReady(); }
};

}  // namespace automation
