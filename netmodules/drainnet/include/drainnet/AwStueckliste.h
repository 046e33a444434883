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

#include <set>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/StListe.h>

class CWaitMessage;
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
// The material determination in the print language: the flow paths of the gravity installations,
// then those of the pressure-drainage ones, then every installation's vent flow paths, each section
// once; the network state becomes 3. The number of sections left without material (on no flow
// path, or with a component that found no pipe system).
int ErmittleMaterial(vxNetContainer& net);
// One installation's flow paths (vent flow paths); `done` holds the sections determined so far.
void ErmittleMaterialFliesswege(vxNetAnlage& installation, CWaitMessage* wait, std::set<const void*>& done);
void ErmittleMaterialLueftung(vxNetAnlage& installation, CWaitMessage* wait, std::set<const void*>& done);
// The groups of every installation (the whole network when it has none) written as UTF-16 text
// with a byte-order mark; false when the file cannot be written (nothing is left half written:
// the file is written beside and renamed).
bool WriteMaterialAbwasser(const vxNetContainer& net, const CString& path);

// ---- electro-fusion sleeves
// One sleeve block of a catalogue: its size, article, pipe system, catalogue and block file (the
// catalogue's block folder ".../3D/" before the row's file name).
struct ElektromuffenItem {
  int dn = 0;
  CString article;
  CString system;
  CString catalogue;
  CString blockFile;
};
// The sleeve rows of every catalogue of the key "RS_DEW": each pipe system of its
// "DIN1986.Systeme" with a table "Rohrverbinder.Elektromuffen", rows in order.
std::vector<ElektromuffenItem> BuildElektromuffenKatalog();
// The sleeves among the elements: each one whose insert name the block file of a row contains
// (case ignored) adds that row's article once. The number of sleeves added.
int AddElektromuffenStueckliste(const std::vector<ElektromuffenItem>& katalog, const CStringArray& elements,
                                StListeClass& list);

// The fixing elements among `elements` that refer to the component `handle` (their "Vexaro" record
// begins with two handles, the second the component's): moved, last first, from `elements` to
// `found` (emptied first). True when any was found.
bool FindeReferenzierendeElemente(const CString& handle, CStringArray& elements, CStringArray& found);

// ---- checks
// Every pipe section of the installation (and its vent sections) found its pipe material; the
// first that did not adds the report "Rohrmaterial nicht gefunden!" (kind 2) and ends with false.
bool PruefeRohrmaterial(vxNetContainer& net, vxNetAnlage& installation);
// The check over every installation; each is examined, also after one failed.
bool PruefeRohrmaterialAlle(vxNetContainer& net);
// The fixing layer: the drawing variable "LAYER_AW_FIX", else "S____ZEICHNEN_FIX".
CString GetAwFixingLayer();
// The fixing blocks whose nominal size differs from their pipe section's; with `ask` the user may
// have them marked with the report symbol "error". True when none differs, also for a network
// that is not yet material-determined (state 2 or below).
bool PruefeBefestigungen(vxNetContainer* net, bool ask = true);
// The fixing elements to count: with the selection option the selected objects on the fixing
// layer, else every block reference on it; with an installation only those that refer to it
// (their "Vexaro" record's first handle), the others reported to the user when `ask`. The number of
// elements in `handles`.
int CheckBefestigungselemente(const vxNetAnlage* installation, bool selection, const CStringArray* selected,
                              CStringArray& handles, bool ask);
// While one lives, the fixing layer's block references and their records are read from the
// drawing once and each installation takes its share of them (the drawing must not change its
// fixing elements meanwhile). Scopes nest; the outermost one drops what was read.
class AwFixingScanScope {
 public:
  AwFixingScanScope();
  ~AwFixingScanScope();
  AwFixingScanScope(const AwFixingScanScope&) = delete;
  AwFixingScanScope& operator=(const AwFixingScanScope&) = delete;
};
// The fixing module's lines of the elements ("getStueckListeDaten_DLL" of the loaded fixing
// module); false, nothing added, without the module or its export.
bool GetBefestigungStueckliste(const CStringArray& handles, StListeClass& list);
