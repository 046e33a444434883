// VDI 6003: the six kinds of tapping point, their counts in the network and the user data.
#include "sizing/Vdi6003.h"

VDI6003Daten::VDI6003Daten() { buildTable(); }
double VDI6003Daten::levelValue(double, double) { return 0.0; }
void VDI6003Daten::buildTable() {}
CString VDI6003Daten::toText() const { return CString(); }
bool VDI6003Daten::fromText(const CString&) { return false; }
bool VDI6003Daten::load() { return false; }
bool VDI6003Daten::save() const { return false; }
