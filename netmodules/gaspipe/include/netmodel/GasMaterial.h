// The article lists of the gas components: each component's own articles and the connection
// articles towards its neighbours, filled from the catalogue of its pipe system.
//
// The catalogue tables the lists read (below the catalogue, "NORMGAS.<table>"):
// - "Anschluesse": per article its connection articles, column k the one of connection k;
// - "Kupplungen": couplings by connection article, [0] and [1] the two joined connection
//   articles (either order), [2] the coupling article, empty where the two join without one;
// - "ReduzierungenUebergaenge": transitions by DN, [0] and [1] the two DNs (either order);
// - "Gas.Endbauteile": end components by connection article, [0] the connection article;
// - "Gas.Passivschutz": per article its variant with passive protection, [0] its key;
// - "Gas.Systeme.Benutzerdefiniert.ReduzierungenUebergaenge": like "Kupplungen";
// - "KurzText", "ArtikelInfo1", "ArtikelInfo2", "Rohrmaterialsets", "Rohrvortexte" (per pipe
//   article [0] its pre-text, "RVT-NONE" for none), "Rohr" ([0] the piece length in m).
// The material set of a pipe system (the node "Gas" below its pipe table) holds "Kupplungen" and
// "Endbauteile" of the same layouts and the fittings by connection DN: "Formstuecke" (tees and
// crosses, column k the DN of connection k), "Boegen" (bends) and "Uebergaenge" (transitions).
// A bend is first the article of "Boegen" that the pipe system of its pipe table gives for the
// connection article at its connection 0 (its tables "Dimensionen", "Anschluesse",
// "Anschlusstypen"), by DN only when the system gives none.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/StListe.h>

class vxNetBauteil;

struct GasArticleListPair {
  StListeClass own;
  StListeClass connections;
};

// The unit texts of a bill line.
CString GasPieceUnit();
CString GasLengthUnit();
// The text-only line of quantity 1 in pieces with the text as short text.
void AddGasTextLine(StListeClass& list, const CString& text);
// The component's bill description (designation, operating pressure, connections); its
// designation alone for a class without one.
CString GasBillDescription(const vxNetBauteil& component);
// Clears the marks of handled couplings on every connection of the component.
void ClearGasCouplingMarks(vxNetBauteil& component);
// The piece length (m) of a pipe entry: the "Rohr" table of its catalogue, else 5.
double GasPipePieceLength(const vxNetBauteil& pipe);
