// Pipe systems of drawn pipes: the choice of a rigid and a flexible system
// in the pipe-table dialog, the command that gives picked pipe sections their
// systems, and the change of one pipe's section.
#pragma once

#include <cstdint>

class CWnd;
class vxNetBauteil;

// The pipe-table dialog offering the kinds asked; the chosen names become
// indices of the manufacturer-systems list (appended and saved when new).
// With `preset` >= 0 both kinds start at that entry, else at the entries of
// the indices given, else at the settings' defaults. False, the indices
// unchanged, after a cancel or an empty choice.
bool SelectPipeSystems(int32_t& rigidIndex, int32_t& flexibleIndex, CWnd* parent, bool flagA, bool offerRigid,
                       bool offerFlexible, int32_t preset);
// "1988BADEFINIEREN" and "1988BAMATERIAL": the user picks pipes, chooses the
// systems, and every pipe of the picked sections takes the system of its
// kind. 0 when the network is not captured, else 1; without a changed pipe
// the project transaction rolls back.
int DefinePipeSystems(CWnd* owner);
// The same for the section of one pipe, offering only the pipe's own kind;
// only the section's pipes of that kind change.
void ChangeSectionPipeSystem(CWnd* owner, vxNetBauteil* component);
