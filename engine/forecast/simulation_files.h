// The simulated values of a series leave the engine in three files: the
// SIP/SLURP XML of its leads (one packet per lead, for outside tools), its
// simulation file <stem>.FUM (which a later model reads back as the
// simulated futures of this series when it is an input there), and WDD.OUT
// (the simulated input effects).
#pragma once

#include <string>
#include <vector>

namespace tamberly {

// The stem of a series' simulation files: its name cut at the last
// non-blank character within its first 14 characters (8 in mode 0).
std::string simulationStem(const std::string& name);

// Value text of a packet: a blank, then the values in "(F12.2)" separated
// by commas (a value too wide for that in a form that holds it).
std::string packetValues(const double* v, int n);

// The files of one simulated series, written lead by lead.
class SimulationExport {
public:
    // At lead 1: replaces <stem>.XML and <stem>.FUM, and opens WDD.OUT
    // unless the mode is 2 or 3.
    void open(const std::string& name, int nsim, int nf);
    // Right after the lead's values are drawn: the packet's opening tag and
    // the values appended to the simulation file, in replication order.
    void drawn(int h, double base, const double* v, int nsim);
    // After the lead's report block: the packet's values and its end.
    void reported(const double* v, int nsim);
    // One simulated input effect of a replication (WDD.OUT).
    void inputEffect(int inputs, int h, int input, int replication, double effect);
    // After the last lead: in mode 0 the file's name on the console; the XML
    // closed; WDD.OUT's summary records (the
    // spread of lead 1, the model's residual sum of squares and count, the
    // names of the inputs that may take part) and its removal where asked.
    void close(double leadOneSpread, const std::vector<std::string>& inputNames);

private:
    int xml_ = 0, fum_ = 0, wdd_ = 0;
    std::string xmlName_, fumName_;
};

enum class InputPaths { Read, Missing, Inconsistent };

// The simulated futures of an input from its own <stem>.FUM: nf x nsim
// values, lead after lead. An input file written for other counts is
// Inconsistent. The file is kept when KESTELME.XXX exists, else deleted;
// <stem>.ARI goes either way.
InputPaths readInputPaths(const std::string& stem, int nsim, int nf, std::vector<double>& paths);

}  // namespace tamberly
