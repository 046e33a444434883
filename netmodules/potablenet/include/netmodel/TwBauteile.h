// The component classes of the drinking-water module and their shared frame: what each class
// keeps until its own behaviour is built (no label element, no dimension table, dialogs that are
// not there yet).
#pragma once

#include "netmodel/vxNetBauteil.h"

// Frame of every component class: the bodies each class must give, in their shared form.
class TwBauteilFrame : public vxNetBauteil {
 public:
  TwBauteilFrame(const CString& id, int32_t typeCode) : vxNetBauteil(id, typeCode) {}

  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  // -1: no dimension table.
  int16_t assignDimension() override;
  // "DN %d", empty when the DN is not positive; returns the DN.
  int32_t getDimensionText(CString& text) const override;
};

#define VX_TW_BAUTEIL_CLASS(ClassName, TypeCode)                                                         \
  class ClassName : public TwBauteilFrame {                                                              \
   public:                                                                                               \
    explicit ClassName(const CString& id, int32_t typeCode = TypeCode) : TwBauteilFrame(id, typeCode) {} \
    static vxNetBauteil* create(const CString& id);                                                      \
  };

// The pipe keeps whether its element is a polyline.
class TwRohr : public TwBauteilFrame {
 public:
  explicit TwRohr(const CString& id) : TwBauteilFrame(id, BT_ROHR) {}
  static vxNetBauteil* create(const CString& id);
  bool isPolyline() const override { return m_polyline; }
  void setPolyline(bool polyline) override { m_polyline = polyline; }

 private:
  bool m_polyline = false;
};

VX_TW_BAUTEIL_CLASS(TwHausanschluss, BT_HAUSANSCHLUSS)
VX_TW_BAUTEIL_CLASS(TwDruckminderer, BT_DRUCKMINDERER)
VX_TW_BAUTEIL_CLASS(TwStrangventil, BT_STRANGVENTIL)
VX_TW_BAUTEIL_CLASS(TwPumpe, BT_PUMPE)
VX_TW_BAUTEIL_CLASS(TwFormstueck, BT_FORMSTUECK)
VX_TW_BAUTEIL_CLASS(TwTStueck, BT_TSTUECK)
VX_TW_BAUTEIL_CLASS(TwVerteiler, BT_VERTEILER)
VX_TW_BAUTEIL_CLASS(TwVerbraucher, BT_VERBRAUCHER)
VX_TW_BAUTEIL_CLASS(TwStrangeingang, BT_STRANGEINGANG)
VX_TW_BAUTEIL_CLASS(TwStrangausgang, BT_STRANGAUSGANG)
VX_TW_BAUTEIL_CLASS(TwWassererwaermer, BT_WASSERERWAERMER)
VX_TW_BAUTEIL_CLASS(TwAbschluss, BT_ABSCHLUSS)
VX_TW_BAUTEIL_CLASS(TwZaehler, BT_ZAEHLER)
VX_TW_BAUTEIL_CLASS(TwDose, BT_DOSE)
VX_TW_BAUTEIL_CLASS(TwFilter, BT_FILTER)
VX_TW_BAUTEIL_CLASS(TwMischer, BT_MISCHER)
VX_TW_BAUTEIL_CLASS(TwHydrant, BT_HYDRANT)
VX_TW_BAUTEIL_CLASS(TwSystemTrenner, BT_SYSTEMTRENNER)
VX_TW_BAUTEIL_CLASS(TwRueckflussverhinderer, BT_RUECKFLUSSVERHINDERER)
VX_TW_BAUTEIL_CLASS(TwAbsperrventil, BT_ABSPERRVENTIL)
VX_TW_BAUTEIL_CLASS(TwAusdehnungsgefaess, BT_AUSDEHNUNGSGEFAESS)
VX_TW_BAUTEIL_CLASS(TwVenturiDuese, BT_VENTURIDUESE)
VX_TW_BAUTEIL_CLASS(TwTStueckKreuz, BT_TSTUECKKREUZ)
VX_TW_BAUTEIL_CLASS(TwWasserkuehler, BT_WASSERKUEHLER)
VX_TW_BAUTEIL_CLASS(TwRadiator, BT_RADIATOR)
VX_TW_BAUTEIL_CLASS(TwTWMSController, BT_TWMSCONTROLLER)

#undef VX_TW_BAUTEIL_CLASS
