// Placeholder until the intervention series land.
#include "engine/model/interventions.h"

namespace tamberly {

void FoundList::clear() { *this = FoundList{}; }
std::string interventionName(int, int, const std::string&) { return std::string(NAME_LENGTH, ' '); }
char interventionKindLetter(const std::string&) { return 0; }
int interventionObservation(const std::string&) { return 0; }
void ADDDET(int, int, const FoundList&) {}
void BDDDET(int, int, double) {}

}  // namespace tamberly
