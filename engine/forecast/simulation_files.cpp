/*
 * Writes the simulated values of a series lead by lead, and reads a series' simulation file back
 * as input paths. The export methods test their unit numbers, and 0 means that file is not being
 * written, so an export can run with some of its files absent. The calls go open, then drawn and
 * reported in turn for each lead, then close. The name, nsim and nf records that open puts at the
 * head of the .FUM file are the ones readInputPaths goes through before it takes any values.
 */
#include "engine/forecast/simulation_files.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/control/entry.h"
#include "engine/control/file_services.h"
#include "engine/control/retcode.h"
#include "engine/core/format.h"
#include "engine/core/number_field.h"
#include "engine/core/text.h"
#include "engine/core/units.h"
#include "engine/data/series_table.h"
#include "engine/forecast/final_model.h"
#include "engine/identify/moments.h"

namespace tamberly {

namespace {

// The value format of every packet, "(F12.02)": 2 decimals.
constexpr int kDecimals = 2;

// The slash splits the tag into two records, which is why drawn loops over what writeRecords
// returns. I5.5 pads with zeros, so lead 3 becomes Forecast00003. The argument list in drawn must
// keep the order of these fields.
constexpr const char* kSipTag =
    "('<SIP name=','\"','Forecast',I5.5,'\"',' Base=','\"',G15.5,'\"',' SipMean=','\"',G15.5,'\"',"
    "' SipStd=','\"',G15.5,'\"',' SipMin=','\"',G15.5,'\"',' SipMax=','\"',G15.5,'\"',' type=','\"','CSV','\"',/,"
    "' count=','\"',I5,'\"',' csvr=','\"',I2.2,'\"',' about=','\"','Example SIP','\">')";

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// A unit of the pool on a fresh file; 0 when it does not open.
int openFresh(std::string_view name) {
    IRIDA(name);
    return openPoolFile(name);
}

}  // namespace

std::string simulationStem(const std::string& name) {
    return text::trimRight(name.substr(0, ENT.IMODE0 == 0 ? 8 : 14));
}

std::string packetValues(const double* v, int n) {
    std::string s = " ";
    // Room for 12 columns and a comma per value plus the leading blank: three values of normal
    // width fill 39 of the 40 characters reserved.
    s.reserve(static_cast<std::size_t>(13 * n + 1));
    for (int i = 0; i < n; ++i) {
        if (i > 0) s += ',';
        s += numberField(v[i], 12, kDecimals);
    }
    return s;
}

void SimulationExport::open(const std::string& name, int nsim, int nf) {
    const std::string stem = simulationStem(name);
    xmlName_ = stem + ".XML";
    xml_ = openFresh(xmlName_);
    // On a new or closed export, leaving here keeps fum_ and wdd_ at 0, so the later calls skip
    // those files.
    if (IRETC != 0) return;
    io::writeLine(xml_, text::fixed("<SLURP  name=\"Example\" coherent=\"True\" about=\"Example SLURP of forecasts\" "
                                    "origin=\"Veltrix\">",
                                    140));
    fumName_ = stem + ".FUM";
    fum_ = openFresh(fumName_);
    if (IRETC != 0) return;
    io::writeLine(fum_, text::trimRight(name));
    io::writeList(fum_, {nsim});
    io::writeList(fum_, {nf});
    if (ENT.IMODE != 2 && ENT.IMODE != 3) wdd_ = openFresh("WDD.OUT");
}

void SimulationExport::drawn(int h, double base, const double* v, int nsim) {
    if (xml_ != 0) {
        double mean = 0, ss = 0, var = 0;
        // The divisor is nsim - 1, held at 1 or more so that a single replication does not divide
        // by zero.
        SSVAR(v, 1, nsim, std::max(nsim - 1, 1), mean, ss, var);
        // Both iterators are dereferenced below, so nsim must be at least 1.
        const auto [low, high] = std::minmax_element(v, v + nsim);
        for (const std::string& record :
             fmt::writeRecords(kSipTag, {h, base, mean, std::sqrt(var), *low, *high, nsim, kDecimals}))
            io::writeLine(xml_, record);
    }
    if (fum_ != 0) io::writeReals(fum_, v, nsim);
}

// Ends the SIP element that drawn began, so it has to run before the next lead is drawn.
void SimulationExport::reported(const double* v, int nsim) {
    if (xml_ == 0) return;
    io::writeLine(xml_, packetValues(v, nsim));
    io::writeLine(xml_, "</SIP>");
}

void SimulationExport::inputEffect(int inputs, int h, int input, int replication, double effect) {
    if (wdd_ != 0) io::writef(wdd_, "(4I6,F25.10,6X,A)", {inputs, h, input, replication, effect});
}

void SimulationExport::close(double leadOneSpread, const std::vector<std::string>& inputNames) {
    // The console of a stand-alone run names the file the leads went to
    // (an auxiliary input pass has only its simulation file).
    if (ENT.IMODE == 0 && (xml_ != 0 || fum_ != 0))
        std::cerr << '\n' << "* IN MSFILI SAVING DATA TO " << (xml_ != 0 ? xmlName_ : fumName_) << '\n';
    if (xml_ != 0) {
        io::writeLine(xml_, "</SLURP>");
        FILECL(xml_, 0, 0);
    }
    if (fum_ != 0) FILECL(fum_, 0, 0);
    if (wdd_ != 0) {
        io::writeList(wdd_, {leadOneSpread, FIN.residualSumOfSquares, FIN.residualDF});
        for (const std::string& name : inputNames) io::writeLine(wdd_, text::fixed(name, NAME_LENGTH));
        // A first argument of 1 after the unit deletes the file on closing, so WDD.OUT does not
        // outlast a run whose first series name begins with DELPHI.
        FILECL(wdd_, startsWith(SER.SERNAM(1), "DELPHI") ? 1 : 0, 0);
    }
    // With the units back at 0, a further call writes nothing until open runs again.
    xml_ = fum_ = wdd_ = 0;
}

InputPaths readInputPaths(const std::string& stem, int nsim, int nf, std::vector<double>& paths) {
    const std::string file = stem + ".FUM";
    if (!fileExists(file)) return InputPaths::Missing;
    int unit = 0;
    FIOGTU(unit);
    SESAME(unit, file);
    if (IRETC != 0) return InputPaths::Missing;
    std::string name;
    int fileSims = 0, fileLeads = 0;
    InputPaths result = InputPaths::Inconsistent;
    // The counts are compared before paths is touched, so a file written for 500 replications when
    // nsim is 1000 leaves the caller's vector as it was.
    if (io::readLine(unit, name) && io::readList(unit, {&fileSims}) == fmt::ReadStatus::Ok &&
        io::readList(unit, {&fileLeads}) == fmt::ReadStatus::Ok && fileSims == nsim && fileLeads == nf) {
        // Read as written (free form): a wide exponent would not fit the
        // 25 columns of a fixed field.
        paths.assign(static_cast<std::size_t>(nsim) * static_cast<std::size_t>(nf), 0.0);
        result = InputPaths::Read;
        for (double& v : paths)
            if (io::readList(unit, {&v}) != fmt::ReadStatus::Ok) {
                // The values read so far stay in paths with zeros after them, so the caller must
                // go by the result and not by the vector's size.
                result = InputPaths::Inconsistent;
                break;
            }
    }
    FILECL(unit, fileExists("KESTELME.XXX") ? 0 : 1, 0);
    IRIDA(stem + ".ARI");
    return result;
}

}  // namespace tamberly
