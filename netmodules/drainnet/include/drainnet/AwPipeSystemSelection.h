// The pipe system of selected drainage pipes and fittings ("12056BADEFINIEREN", "12056BAMATERIAL"):
// selection passes, the pipe-table dialog for the rigid and the flexible system, the choice stored
// at every pipe and fitting of the sections touched.
#pragma once

#include <cstdint>

class CWnd;
class vxNetTeilstrecke;
template <class TYPE, class ARG_TYPE>
class CArray;

// The dialog mode for the sections' representatives (their last pipe, else their last fitting):
// 0x800, plus 1 with a rigid one (a rigid pipe or a fitting), plus 2 with a flexible pipe; the
// system indices of the first rigid and the first flexible one (-1 when none).
uint32_t AwPipeSystemDialogMode(const CArray<vxNetTeilstrecke*, vxNetTeilstrecke*>& sections, int32_t& rigid,
                                int32_t& flexible);
// Gives the sections' fittings and rigid pipes the rigid index (when not -1) and the flexible pipes
// the flexible index (when not -1), and stores their records; the number of components changed.
int AssignAwPipeSystem(const CArray<vxNetTeilstrecke*, vxNetTeilstrecke*>& sections, int32_t rigid, int32_t flexible);
// The command: after the offer to capture, passes of selections (the preselection first) until one
// is empty or cancelled; Cancel in the dialog changes nothing for that pass. The network state
// drops to 1 after an assignment.
void SetPipeSystemOfSelection(CWnd* window);
