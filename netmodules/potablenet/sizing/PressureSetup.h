// The steps of an installation's calculation that prepare its pressures and gather its results:
// pressure stages of the flow paths, inlet and static pressures of the sections, pressures handed on
// to linked sub-networks, safety valves and their heaters, one dimension per drawn pipe, inliner
// dimensions, the installation's result figures, the room-book data and the marks of the most
// unfavourable flow paths.
#pragma once

#include <cstdint>
#include <map>

#include <afx/collections.h>
#include <afx/string.h>

class vxNetAnlage;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;

// Per flow path the list [start, each section's last component with an outlet pressure of its own,
// end]; the sections numbered by pressure stage (0 before the first such component ...); the number
// of intermediate components becomes the flow path's stage count.
void SetupFliesswegDruckstufen(vxNetAnlage* installation);
// Inlet, outlet and static pressure of every section along the flow paths, and the pressure excess
// at components that set an outlet pressure.
void setupStatischeDruecke(vxNetAnlage* installation);
// Each safety valve at a flow path's end is linked with the water heater it protects.
void initializeSafetyValves(vxNetAnlage* installation);
// The pieces of one drawn pipe all take the dimension of the piece with the largest inner diameter.
void UnifyVirtualPipeDimensions(vxNetAnlage* installation);
// With inliner circulation on: the sections from an inliner entry to its exit get the first size of
// the inliner pipe table as their inliner record.
void AssignInlinerDimensions(vxNetAnlage* installation);
// From the deepest sub-network up: the riser outlets take their linked inlet's data and a linked
// inlet whose pressure is calculated asks for what its flow paths need.
void UpdateSubnetInletPressures(vxNetAnlage* installation);
// Fills the installation's result figures (its calculation summary's design values).
void setupErgebnisse(vxNetAnlage* installation);
// The room-book records of the installation's end components (room book on and rooms defined).
void CollectRaumbuchDaten(vxNetAnlage* installation);
// The sections of each recorded most unfavourable flow path (of its stage) are marked.
void MarkUnguenstigsteFliesswege(vxNetAnlage* installation);

// One room of the room book, as the calculation collects it.
struct CRaumbuchEintrag {
  CString name;
  CString texts[5];
  CArray<vxNetFliessweg*, vxNetFliessweg*> fliesswege;  // not owned
  CArray<vxNetBauteil*, vxNetBauteil*> endBauteile;     // once each, not owned
  bool hydrant = false;
  double maxUmgebungstemperatur = -51.0;  // °C
  double minUmgebungstemperatur = 151.0;  // °C
  CString straenge;                       // at most two names, ", "-joined
  CString geschosse;
};
// The module's room book by room index (1-based, as the sections keep it); emptied by each
// collection.
std::map<int32_t, CRaumbuchEintrag>& GetRaumbuchDaten();
