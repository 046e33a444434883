// The room book's lists of places: strands, storeys, flats and rooms, and entries without location.
// A room carries five descriptive texts about its use and the protection of the drinking water.
#pragma once

#include <afx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

// The five texts of a room: use and frequency, protection, maintenance, operator, remarks.
struct RaumTexte {
  static constexpr int kCount = 5;
  CString text[kCount];
};

class UmgebungOrtEintrag {
 public:
  CString name;
  int32_t materialEintrag = -1;          // pipe-material entry, -1 none
  std::unique_ptr<RaumTexte> raumTexte;  // rooms only; null until a room gets texts
};

using UmgebungOrtListe = std::vector<std::unique_ptr<UmgebungOrtEintrag>>;

// List numbers.
enum : int { kOrtStraenge = 0, kOrtGeschosse = 1, kOrtRaeume = 2, kOrtOhneOrt = 3 };

// The module-wide list of the number 0 to 3; null for any other number.
UmgebungOrtListe* GetUmgebungOrtListe(int listNumber);
// Frees the entries of all four lists.
void ClearUmgebungOrte();
