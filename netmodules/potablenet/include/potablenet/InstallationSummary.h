// The two ends of a calculation run: the start (version notes, drawing type, capture, first
// calculation) and the text summary of an installation after its calculation.
#pragma once

class vxNetAnlage;

// Writes the summary ("Technische Daten") of the installation into its summary lines (those of the
// active lowered-operation stage in that calculation) and stores the circulation totals in its
// calculation summary record. Nothing for null.
void BuildInstallationSummary(vxNetAnlage* installation);

// Before the calculation dialog: clears old report symbols, asks about the data-version upgrade
// ("VERSION_1988" becomes 17.0), checks the drawing type, captures the network when it is not
// captured (or when the user says that components were added or removed) and runs the first
// calculation of a fresh capture. False when the user declines the upgrade or the capture fails.
// Without `publish` that calculation's reports are sorted as the hand-over to the drawing sorts
// them, but not handed over (the caller hands them over later).
bool PrepareCalculationRun(bool publish = true);

// The material determination after a calculation: when the settings ask for it at every calculation
// (ALWAYS_RECALCMAT) and the network state is below 4, every component of a section gets the pipe
// system of the section's first pipe (a section without pipe that of the section before it) and
// determines its material, installation by installation; a state above 2 becomes 4.
void DetermineMaterials();
