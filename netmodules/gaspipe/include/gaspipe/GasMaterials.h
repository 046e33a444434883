// The material determination of the calculated gas network and the pipe-data update.
#pragma once

// Every component of the container's current installation fills its article lists once, after
// each section's components were brought onto one pipe system; in the print language, under the
// wait message. The number of components determined (0 without current installation).
int DetermineGasMaterials();
// Nothing below the calculated state (10); else every installation in turn, the current one kept,
// and the state 11.
void DetermineAllGasMaterials();
// Every component of the container resolves its pipe table and takes its material set; a pipe
// table of multilayer pipe switches the module's multilayer flag on (never off). False, after
// the message "Es wurde kein Rohrmaterial gewählt!", at the first component without pipe table.
bool UpdateGasPipeData();
// Installs DetermineGasMaterials as the installations' determination after a calculation.
void InstallGasMaterialDetermination();
