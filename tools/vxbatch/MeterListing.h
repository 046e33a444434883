// The main job's listing of the captured house's meters, softening and dosing units.
#pragma once

#include <afx/string.h>

#include <vector>

class TwKatalogArmatur;

namespace vxbatch {

// Every meter of the sized network (as the sizing calculated it) with its series size (the
// dimension text), its maximum flow and its maximum pressure loss with the loss at its flow, on the
// batch log and as "Zaehler_Trinkwasser.txt" (UTF-16) in the folder; 0, or 1 after a failure
// message.
// `valves` (else walked afresh): those of SizedValves, whose meters are listed.
int ListZaehler(const CString& folder, const std::vector<TwKatalogArmatur*>* valves = nullptr);

}  // namespace vxbatch
