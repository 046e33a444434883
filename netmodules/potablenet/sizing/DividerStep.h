// The calculation step of the flow dividers: the checks of every divider of an installation.
#pragma once

class vxNetAnlage;

namespace TWLoop {
// For each ring flow path of the installation with a divider: its placement check and its ring
// checks; then each divider met on the installation's flow paths (once in a row) its topology
// check when it carries catalogue data.
void checkVenturiDuesen(vxNetAnlage* installation, int pass);
}  // namespace TWLoop
