// What tees, fittings and manifolds share: the protective-sleeve list of the pipe system, a sleeve
// that fits a pipe article, the report of a missing pipe system and the direction marks.
#pragma once

#include <matdb/matdbtypes.h>

class CArtikelSet;
class CRodeVuzeSystem;
class vxNetBauteil;
class vxNetTeilstrecke;

// The sleeve list of the pipe system's catalogue: "Schutztüllen, kalt" for the return side, else
// "Schutztüllen, warm"; 0 when the catalogue has none.
MATHANDLE FindHzSleeveList(const CRodeVuzeSystem& system, bool cold);
// The sleeve of the list that fits the article at both ends, added to the set with quantity 1;
// false when none fits.
bool AddHzSleeve(CRodeVuzeSystem& system, MATHANDLE list, MATHANDLE article, CArtikelSet& set);
// Whether the component joined at the connection asks for a protective sleeve (query 55).
bool HzNeedsSleeveAt(const vxNetBauteil& component, int connection);
// "Fehlendes Rohrmaterial" for the component, merged with an equal report.
void ReportHzMissingPipeSystem(vxNetBauteil& component);
// In the drawing's master mode ("VX3D_RIDAZOMODE" set): the warning "DEBUG Hinweis Material" that
// no joining fittings were found between the two articles of the component's connection; 0 (and
// nothing reported) otherwise or without a captured network.
int ReportMissingFittingMaterial(vxNetBauteil* component, MATHANDLE first, MATHANDLE second);
// The shared marking of components with more than two connections: a connection whose neighbour
// lies in the first section gets the direction mark 0, in the second 1; others keep theirs.
void MarkHzConnectionsBySections(vxNetBauteil& component, const vxNetTeilstrecke* first,
                                 const vxNetTeilstrecke* second);
