// The gas form of the article lookup by dimension of a pipe system of the material database.
#pragma once

#include <vector>

#include <matdb/matdbtypes.h>

class CRodeVuzeSystem;
class vxNetBauteil;

// The article of the list whose first connection lists the wanted dimension handle among its
// entries of the connection table (the first such article, at once); without one and unless
// `exactOnly`, the article whose first connection is the nearest larger size that the system's
// fittings can adapt to the wanted one (the earlier of equal ones). `connection` takes the
// article's first connection. False (article 0) for dimension 0, an empty list or no match.
bool GasFindArtikelByDimension(CRodeVuzeSystem& system, MATHANDLE& article, const std::vector<MATHANDLE>& articles,
                               MATHANDLE wanted, MATHANDLE& connection, bool exactOnly);

// The pipe system ("Gas.Systeme.<system>") of the component's pipe table in the table's catalogue,
// which it leaves current; null when there is none.
CRodeVuzeSystem* GasPipeSystemOf(vxNetBauteil& component);
