// The component classes of the drinking-water module and their shared frame: what each class
// keeps until its own behaviour is built (no label element, dimensions from the neighbours,
// dialogs that are not there yet), and the table of type codes, creators and classes.
#pragma once

#include <vector>

#include <PipeTab/DimTab.h>

#include "netmodel/TwBauteilFrame.h"  // IWYU pragma: export
#include "netmodel/vxNetBauteil.h"

// What an installation reads of its start component: the installation name
// that a house connection or a sub-network inlet keeps.
class TwAnlagenStart : public TwBauteilFrame {
 public:
  TwAnlagenStart(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {}
  virtual CString getAnlagenName() const { return m_anlagenName; }
  void setAnlagenName(const CString& name) { m_anlagenName = name; }

 private:
  CString m_anlagenName;
};

// One row of the factory table: a type code, its creator, the class it makes and whether that
// class is still the shared frame (each class's own code switches its row).
struct BauteilClassInfo {
  int16_t type;
  vxNetBauteil* (*create)(const CString& id);
  const wchar_t* className;
  bool frame;
};
// The rows in type-code order (1, 100 to 127).
const std::vector<BauteilClassInfo>& GetBauteilClassTable();
// The row of a type code; null for a code the factory does not know.
const BauteilClassInfo* FindBauteilClassInfo(int typeCode);

// The generic article number of the bill-of-material line ("ZZ01%06d" ... with the DN; for a
// fitting the first letter of the display name, or "ZZ52%06d" for subtype 50406); empty for the
// types without a generic line.
CString GetGenericArticleNumber(int typeCode, int subType, const CString& displayName, int dn);
// The generic bill-of-material line of a component (the base's addBillOfMaterials); `neutral`
// gives the line of the neutral data set "1988" (no material-file text) whatever the record's.
bool AddGenericBillOfMaterialsLine(vxNetBauteil& component, StListeClass& list, StListeClass* materialList,
                                   double quantity, bool neutral);

// The classes with their own files.
#include "netmodel/TwHydrant.h"         // IWYU pragma: export
#include "netmodel/TwRohr.h"            // IWYU pragma: export
#include "netmodel/TwStrangausgang.h"   // IWYU pragma: export
#include "netmodel/TwVerbraucher.h"     // IWYU pragma: export
#include "netmodel/TwWasserbereiter.h"  // IWYU pragma: export
// Pumps and pressure reducers.
#include "netmodel/TwDruckminderer.h"  // IWYU pragma: export
#include "netmodel/TwPumpe.h"          // IWYU pragma: export
// Start components and fittings.
#include "netmodel/TwDose.h"           // IWYU pragma: export
#include "netmodel/TwFormstueck.h"     // IWYU pragma: export
#include "netmodel/TwHausanschluss.h"  // IWYU pragma: export
#include "netmodel/TwStrangeingang.h"  // IWYU pragma: export
#include "netmodel/TwTStueck.h"        // IWYU pragma: export
#include "netmodel/TwVerteiler.h"      // IWYU pragma: export
// Catalogue valves.
#include "netmodel/TwAbsperrventil.h"  // IWYU pragma: export
#include "netmodel/TwFilter.h"         // IWYU pragma: export
// Safety fittings.
#include "netmodel/TwRueckflussverhinderer.h"  // IWYU pragma: export
#include "netmodel/TwSystemTrenner.h"          // IWYU pragma: export
#include "netmodel/TwStrangventil.h"           // IWYU pragma: export
// Mixing valve, expansion vessel and end part.
#include "netmodel/TwAbschluss.h"           // IWYU pragma: export
#include "netmodel/TwAusdehnungsgefaess.h"  // IWYU pragma: export
#include "netmodel/TwMischer.h"             // IWYU pragma: export
// Meters, softening and dosing units.
#include "netmodel/TwZaehler.h"  // IWYU pragma: export
// Radiator.
#include "netmodel/TwRadiator.h"  // IWYU pragma: export
// Flow divider and management controller.
#include "netmodel/TwTWMSController.h"  // IWYU pragma: export
#include "netmodel/TwVenturiDuese.h"    // IWYU pragma: export
