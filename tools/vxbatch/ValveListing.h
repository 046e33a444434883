// The main job's valve listing: per catalogue-valve component of the captured house the source of
// its loss and its data.
#pragma once

#include <afx/string.h>

#include <vector>

class TwKatalogArmatur;
class vxNetBauteil;

namespace vxbatch {

// Where a valve takes its loss from, as the calculation decides it (catalogue valve first, then
// the size variants of its technical data, then its own neutral values), and the data it uses.
struct ValveLossSource {
  CString source;   // "Katalogarmatur", "Größenvariante", "kv-Wert", "Zeta manuell", "keine Angaben"
  CString model;    // the catalogue model or the technical data's manufacturer; empty for neutral values
  int dn = 0;       // the valve's or the variant's DN; 0 for neutral values
  double kvs = 0;   // m³/h; 0 not given
  double zeta = 0;  // 0 not given
};

// The source of a catalogue-valve component after its calculation; false for other components.
bool GetValveLossSource(vxNetBauteil& component, ValveLossSource& out);

// Every catalogue-valve component of the sized network (as the sizing calculated it) on the batch
// log and in "Armaturen_Trinkwasser.txt" (UTF-16) in the folder: handle, name, type code, source,
// model, DN, kvs, zeta and the loss; 0, or 1 after a failure message.
// `valves` (else walked afresh): those of SizedValves.
int ListValves(const CString& folder, const std::vector<TwKatalogArmatur*>* valves = nullptr);
// The catalogue-valve components (meters among them) of the captured network's sections, each once,
// in section order; none without a network.
std::vector<TwKatalogArmatur*> SizedValves();

}  // namespace vxbatch
