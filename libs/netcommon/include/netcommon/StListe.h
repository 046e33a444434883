// Bill-of-material lines and the list that merges, rounds and sorts them
// with manufacturer headings.
#pragma once

#include "afx/collections.h"
#include "afx/string.h"
#include "netcommon/NetcommonExport.h"

// One line of a bill of material: an article with its quantity, or a text line.
struct NETCOMMON_API StLEntry {
  StLEntry() = default;
  StLEntry(float quantity, const CString& unit, const CString& manufacturer, const CString& catalog,
           const CString& articleNumber, const CString& shortText, const CString& dimensionText,
           const CString& articleKey, int dimensionValue, int alternative);

  // 1 when the line is counted in whole pieces.
  int IsStueckArtikel() const;

  float quantity = 0.0f;
  CString unit;  // "_VT": a text-only line
  CString manufacturer;
  CString catalog;
  CString articleNumber;
  CString heading;
  CString shortText;
  CString dimensionText;
  CString articleKey;
  int dimensionValue = 0;
  int alternative = 0;
};

// The bill of material; owns its lines and walks them with Start and Step.
class NETCOMMON_API StListeClass : public CTypedPtrArray<CPtrArray, StLEntry*> {
 public:
  StListeClass() = default;
  ~StListeClass();
  StListeClass(const StListeClass&) = delete;
  StListeClass& operator=(const StListeClass&) = delete;

  // Adds an article, or adds its quantity to an equal line of the same unit.
  void AddMMDArtikel(float quantity, const CString& unit, const CString& manufacturer, const CString& catalog,
                     const CString& articleNumber, const CString& shortText, const CString& dimensionText,
                     int dimensionValue, const CString& articleKey, int alternative);

  StLEntry* Start();
  StLEntry* Step();

  // Rounds, sorts by manufacturer and sets the manufacturer headings.
  void Sort(CString preferredManufacturer, CString anonymousManufacturer);
  // Rounds, sorts by article kind and sets the group headings from the
  // dimension texts.
  void SortPipes(CString preferredManufacturer);

  void roundQuantities();
  void clear();

 private:
  int m_cursor = 0;
};
