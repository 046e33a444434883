// Where a component lies in the captured drainage network.
#pragma once

#include <afx/string.h>

class vxNetAnlage;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;

// The section belongs to the flow path; false without flow path.
bool FliesswegContainsTeilstrecke(const vxNetFliessweg* flowPath, const vxNetTeilstrecke* section);
// The first section (installation by installation, flow path by flow path) that holds the
// component of the identifier: the component, that section (unless the given one holds the
// component), that flow path (unless the given one holds the section) and the installation.
// False without a network or when no section holds it.
bool FindBauteilLocation(const CString& id, vxNetBauteil*& component, vxNetTeilstrecke*& section,
                         vxNetFliessweg*& flowPath, vxNetAnlage*& installation);
