// The sections that take over a section's values: those of its leg level on its flow path, and
// towards the heat source.
#pragma once

#include "netmodel/vxNetTeilstrecke.h"

class vxNetAnlage;

// Fills `out` with the sections of the section's leg level (as many flow paths pass them as pass
// the section) on the first flow path of the installation (null: of any installation of the
// network) that holds it; with `towardsSource` also the lower levels towards the heat source (more
// flow paths pass them) and the connection lines of several generators (kind 4) on the
// installation's flow paths. False with an empty list for a branch, bypass or generator line, or a
// section no flow path holds.
bool GetRelatedSections(vxNetAnlage* installation, vxNetTeilstrecke* section, vxNetTeilstreckeArray& out,
                        bool towardsSource);
