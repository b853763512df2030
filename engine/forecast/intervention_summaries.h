// SUMMW: one small file per level shift of the current model (stem001.LDR,
// stem002.LDR ...) and one for a pulse at the last observation (stem.PDR),
// each with the date, observation number, a final pulse's significance and
// the coefficient, so that a caller can list them without the reports.
#pragma once

namespace tamberly {

// Writes nothing for intermittent data, an interval data set, MUTE.ZMT or
// NOCSV.ZMT, or a model without inputs. Nothing in a run calls it.
void SUMMW();

}  // namespace tamberly
