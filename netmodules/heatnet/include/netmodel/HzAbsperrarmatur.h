// The shut-off valve of a heating or cooling network (type code 210) and the inline elements of
// the same class by the kind its technical data give: hydraulic resistance (30701), heat meter
// (30702), check valve (30703) and six-way valve (30900). Its loss comes from zeta or kv: a
// catalogue valve (chosen, or the catalogue's fixed resistance), a size variant of its technical
// data, or the user's entry.
#pragma once

#include <PipeTab/DimTab.h>
#include <netframework/TecArmatur.h>
#include <vdiparts/Armatur.h>

#include "netmodel/HzBauteilFrame.h"

class CLabelInfoArmaturList;

class HzAbsperrarmatur : public HzBauteilFrame {
 public:
  enum : int32_t {
    kAbsperrarmatur = -1,
    kWiderstand = 30701,
    kWaermemengenzaehler = 30702,
    kRueckschlagventil = 30703,
    kSechswegeventil = 30900
  };

  explicit HzAbsperrarmatur(const CString& id);
  static vxNetBauteil* create(const CString& id);

  bool isSechswegeventil() const { return getSubType() == kSechswegeventil; }
  // The linked drawing element is a valid object.
  bool hasValidLinkedElement() const;
  // The catalogue code of the kind: 4458 check valve, 4459 six-way valve, 4449 with a valid linked
  // element, else 4445.
  int getValveType() const;

  void setDefaults() override;
  // Component record (kind 2): loss mode, zeta, kv, design mass flows and DNs; material record
  // (kind 9): the catalogue valve's id and chosen flag.
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // The old record of 20 bytes: loss mode (int32), zeta and kv (doubles); a shorter one leaves the
  // members it does not cover 0, a longer one is not taken.
  bool readLegacyXData() override;
  // The old record's bytes (at most 20) into the members; false for a longer record.
  bool readLegacyBytes(const unsigned char* bytes, size_t size);
  bool readParameterValues() override;
  CString getLabelElementKey() const override;
  static CLabelInfoArmaturList& getLabelInfos();
  bool fillLabelAttribute(vxAttribute& attribute) override;
  bool takeArmaturSelection(void* selection) override;
  int getNennweite(const vxNetTeilstrecke* section) const override;
  bool setTecData(vxNetTecData* tecData) override;
  CHzDruckverlustDaten& getDruckverlustDaten(const vxNetTeilstrecke* section) override;
  // The catalogue valve: a chosen one kept, else the global fixed resistance; always true.
  bool checkArrangement() override;
  // The reports after the calculation.
  void selectArmatur() override;
  void prepareCalculation(vxNetTeilstrecke* section) override;
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  bool addBillOfMaterials(StListeClass& list) override;
  int32_t getDimensionText(CString& text) const override;
  // The valve dialog; its values taken on OK.
  INT_PTR showPropertiesDialog(CWnd* parent) override;

  // The size variant of the technical data for a DN (the 100 hPa rule); null without one.
  const CArmatur* findTecVariant(int dn) const;
  // The catalogue valve, null when the catalogue does not know the reference.
  const vxVDIArmaturen::vxArmatur* getKatalogArmatur() const;
  // Fills the reference with the global fixed resistance of the kind (the reset of the dialog).
  void setGlobalFestwiderstand();
  // The section of the first connection whose neighbour lies in a supply section (inside the CAD
  // plug-in host only a connection named "Vorlauf" / "Vorlauf Kälte"); null when none.
  vxNetTeilstrecke* supplySection() const;

  int32_t pressureLossMode = 0;  // 0 zeta, 1 kv
  double zeta = 4.0;
  double kv = 0.0;  // m³/h
  SDim connectionDimensions[2];
  CTecArmatur tecArmatur;
  CString tecId;
  bool connectionFittingsFound[2] = {false, false};
  ARMATUR armatur;
  double designMassFlow[2] = {0.0, 0.0};  // kg/h, cooling and heating
  int32_t designDn[2] = {0, 0};

 private:
  CHzDruckverlustMap m_sectionLossData;
};
