// Insulation per pipe system as older drawings kept it ("Daemmungen_<medium>_<n>" and
// "Daemmungen2018_<medium>_<n>"): read into insulation choices, turned into pipe-material entries
// once, then blanked. The medium word is "Heizung" in heating and "Kaelte" in cooling.
#pragma once

#include <afx/string.h>
#include <netframework/IsoCatalog.h>

// Deletes every choice; the list is empty after.
void ClearDaemmungList(IsoSelectionList& list);
// One older value ("system^name^product^code^thickness"); true when usable.
bool ParseOldDaemmung(IsoSelection& choice, const CString& value, wchar_t separator);
// Appends every usable older value (only when the catalogue has the manufacturer "NESY").
void LoadOldDaemmungen(IsoSelectionList& list);
// The older values, then the newer ones (one per display name); answers 1.
int LoadLegacyDaemmungen(IsoSelectionList& list);
// Overwrites every older and newer value with an empty text.
void ClearLegacyDaemmungen();
// The insulation list of the network kind: the uninsulated choice "*" ("ungedämmt"), then the
// choices the drawing keeps for the medium word; the number of choices.
int BuildHzInsulationList(IsoSelectionList& list);
// The whole conversion: the default choice, the load, the new pipe-material entries, the blanking
// and the entries saved to the drawing. Answers the number of entries added.
int ConvertLegacyDaemmungen();
