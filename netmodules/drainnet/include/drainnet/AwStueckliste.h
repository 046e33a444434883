// The drainage bill of materials: the material determination over the captured network, the
// collection of an installation's (or the whole network's) lines into the seven groups the
// printouts and tender files use, and the runner's text file of those groups.
//
//   ErmittleMaterial(net)                 every section's components determine their articles;
//                                         network state 3 afterwards
//   CollectAwStueckliste(inst, sel, g)    the lines of one installation (null: the whole network)
//                                         into g.group(kAwStlVerbraucher ... kAwStlAblaeufe)
//   WriteMaterialAbwasser(net, path)      "Material_Abwasser.txt", UTF-16: per installation and
//                                         group each line's number, text, quantity and unit
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/StListe.h>

class vxNetAnlage;
class vxNetBauteil;
class vxNetContainer;
class vxNetTeilstrecke;

// The groups in their order.
enum AwStlGroup {
  kAwStlVerbraucher = 0,  // fixtures
  kAwStlRohre,            // pipes
  kAwStlFormteile,        // fittings and every connection article
  kAwStlBefestigung,      // fixing material
  kAwStlZubehoer,         // the installations' additional articles
  kAwStlApparate,         // lifting plants, separators, apparatus
  kAwStlAblaeufe,         // gullies and roof drains
  kAwStlGroupCount
};

struct AwStuecklisteGruppen {
  StListeClass groups[kAwStlGroupCount];
  StListeClass& group(int index) { return groups[index]; }
  const StListeClass& group(int index) const { return groups[index]; }
  void clear() {
    for (StListeClass& g : groups) g.clear();
  }
  // The group's caption ("Verbraucher", "Rohre", ...), translated.
  static CString caption(int index);
};

// The installation's sections (of its flow paths and its own) and their components, each once;
// without an installation every section of the network.
void CollectBauteileUndTeilstrecken(const vxNetContainer& net, const vxNetAnlage* installation,
                                    CArray<vxNetBauteil*, vxNetBauteil*>& components,
                                    CArray<vxNetTeilstrecke*, vxNetTeilstrecke*>& sections);
// The unvisited component of the type (and subtype, unless -1) with the smallest nominal size;
// the first in list order on ties; null when none.
vxNetBauteil* FindUnvisitedBauteil(const CArray<vxNetBauteil*, vxNetBauteil*>& components, int type, int subType);
// Collects the groups (emptied first). `selected`: the identifiers of the components the user
// chose ("Bauteile wählen"), null to count every one; with a selection the additional articles
// are left out. The number of lines collected.
int CollectAwStueckliste(const vxNetContainer& net, const vxNetAnlage* installation, const CStringArray* selected,
                         AwStuecklisteGruppen& groups);
// The material determination of every section; the network state becomes 3. The number of
// sections with a component that found no pipe system (material incomplete).
int ErmittleMaterial(vxNetContainer& net);
// The groups of every installation (the whole network when it has none) written as UTF-16 text
// with a byte-order mark; false when the file cannot be written (nothing is left half written:
// the file is written beside and renamed).
bool WriteMaterialAbwasser(const vxNetContainer& net, const CString& path);
