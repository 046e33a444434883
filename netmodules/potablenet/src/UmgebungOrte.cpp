// The room book's four module-wide lists of places.
#include "potablenet/UmgebungOrte.h"

namespace {
UmgebungOrtListe g_lists[4];
}  // namespace

UmgebungOrtListe* GetUmgebungOrtListe(int listNumber) {
  return listNumber >= kOrtStraenge && listNumber <= kOrtOhneOrt ? &g_lists[listNumber] : nullptr;
}

void ClearUmgebungOrte() {
  for (UmgebungOrtListe& list : g_lists) list.clear();
}
