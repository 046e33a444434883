// The component classes of the drinking-water module and their shared frame: what each class
// keeps until its own behaviour is built (no label element, dimensions from the neighbours,
// dialogs that are not there yet), and the table of type codes, creators and classes.
#pragma once

#include <vector>

#include <PipeTab/DimTab.h>

#include "netmodel/vxNetBauteil.h"

// Frame of every component class: the bodies each class must give, in their shared form.
class TwBauteilFrame : public vxNetBauteil {
 public:
  TwBauteilFrame(const CString& id, int32_t typeCode) : vxNetBauteil(id, typeCode) {}

  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  // The entry of the connection that leads to the neighbour.
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  // From the neighbours, connection by connection; -4 at an open connection.
  int16_t assignDimension() override;
  // "DN %d", empty when the DN is not positive; returns the DN.
  int32_t getDimensionText(CString& text) const override;

 protected:
  std::vector<SDim> m_connectionDims;  // one per connection
};

#define VX_TW_BAUTEIL_CLASS(ClassName, TypeCode)                                                         \
  class ClassName : public TwBauteilFrame {                                                              \
   public:                                                                                               \
    explicit ClassName(const CString& id, int32_t typeCode = TypeCode) : TwBauteilFrame(id, typeCode) {} \
    static vxNetBauteil* create(const CString& id);                                                      \
  };

VX_TW_BAUTEIL_CLASS(TwStrangventil, BT_STRANGVENTIL)
VX_TW_BAUTEIL_CLASS(TwZaehler, BT_ZAEHLER)
VX_TW_BAUTEIL_CLASS(TwFilter, BT_FILTER)
VX_TW_BAUTEIL_CLASS(TwSystemTrenner, BT_SYSTEMTRENNER)
VX_TW_BAUTEIL_CLASS(TwRueckflussverhinderer, BT_RUECKFLUSSVERHINDERER)
VX_TW_BAUTEIL_CLASS(TwAbsperrventil, BT_ABSPERRVENTIL)
VX_TW_BAUTEIL_CLASS(TwRadiator, BT_RADIATOR)
VX_TW_BAUTEIL_CLASS(TwTWMSController, BT_TWMSCONTROLLER)

// The flow divider of a ring line. Its catalogue kinds (1 the HRNK injection nozzle, 3 the KALD
// flow separator ...) come with its catalogue data; without them it is of no kind.
class TwVenturiDuese : public TwBauteilFrame {
 public:
  explicit TwVenturiDuese(const CString& id, int32_t typeCode = BT_VENTURIDUESE) : TwBauteilFrame(id, typeCode) {}
  static vxNetBauteil* create(const CString& id);
  virtual bool isBauart(int kind) const;
};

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

#undef VX_TW_BAUTEIL_CLASS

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
// Mixing valve, expansion vessel and end part.
#include "netmodel/TwAbschluss.h"           // IWYU pragma: export
#include "netmodel/TwAusdehnungsgefaess.h"  // IWYU pragma: export
#include "netmodel/TwMischer.h"             // IWYU pragma: export
