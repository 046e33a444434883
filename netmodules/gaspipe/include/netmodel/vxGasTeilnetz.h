// A gas network drawn in parts: the sub-network start (inlet) and the sub-network end (outlet)
// linked to it by the inlet's drawing element identifier. Across the link the inlet takes its
// pressure from the outlet's section and the height jump between the two drawn places is
// cancelled, kept or replaced by a given height.
#pragma once

#include <afx/string.h>

#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetBauteilGasExt.h"

class vxGasAusgang;

class vxGasEingang : public vxNetEingang, public vxNetBauteilGasExt, public GasSectionRole {
  DECLARE_DYNCREATE(vxGasEingang)

 public:
  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  // The base's copy of the record, the defaults, then #PBE.
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults() { m_pressure = 0.0; }
  int getMissingConnections(int connected) const override { return 1 - connected; }
  vxBasePoint3d getSecondConnectionPoint() const override { return getFirstConnectionPoint(); }
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool getStartPressure(double& pascal) const override;

  // Pressure: 0 Pa, 1 and 3 mbar, 2 bar.
  double getPressure(int unit) const { return ConvertPressureFromPa(unit, m_pressure); }
  // Non-zero, storing nothing, for another selector or a value that is not finite.
  int setPressure(double value, int unit);
  // The stored pressure; when linked to an outlet in a gas section, that section's residual
  // pressure becomes the stored one first (Pa).
  double getInletPressure();
  // The linked outlet: the cached one, else the component of the linked identifier in the
  // current container; null when none.
  vxGasAusgang* getLinkedAusgang() const;

  CString getSubnetName() const { return m_subnetName; }
  void setSubnetName(const CString& name) { m_subnetName = name; }

 private:
  double m_pressure = 0.0;  // Pa
  CString m_subnetName;
};

class vxGasAusgang : public vxNetAusgang, public vxNetBauteilGasExt, public GasSectionRole {
  DECLARE_DYNCREATE(vxGasAusgang)

 public:
  // How the height of the linked inlet counts: the inlet at the outlet's height, the drawn height
  // difference, a given height.
  enum HeightMode : int32_t { kSameHeight = 0, kDrawnHeight = 1, kGivenHeight = 2 };

  int32_t calculate() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  vxNetBauteilGasExt* getGasExt() override { return this; }
  bool setBauteilTecData(const vxBauteilTecData& data) override;
  void setDefaults() {
    m_heightMode = kSameHeight;
    m_givenHeight = 0.0;
  }
  int getMissingConnections(int connected) const override { return 1 - connected; }
  vxBasePoint3d getSecondConnectionPoint() const override { return getFirstConnectionPoint(); }
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool getLinkedInletHeight(double& metres) const override;

  // The linked inlet's identifier while the drawing still holds that element, else empty.
  CString getLinkedId() const;
  bool isLinked() const;
  // The linked inlet: created from its element until the network is captured (state below 2),
  // else looked up in the container; null without a known linked element. Created ones are owned
  // by the caller.
  vxNetBauteil* getLinkedEingang() const;
  // The sub-network name of the linked inlet, else its display name; empty without one.
  CString getLinkedName() const;
  // Links the outlet to the inlet element of that identifier (no link when it cannot be made).
  void setLink(const CString& id);
  void clearLinks();
  // The height correction (m) of the section across the link.
  double getLinkHeightCorrection() const;

  int getHeightMode() const { return m_heightMode; }
  void setHeightMode(int mode) { m_heightMode = mode; }
  double getGivenHeight() const { return m_givenHeight; }
  void setGivenHeight(double metres) { m_givenHeight = metres; }
  // The mark of an ambiguous link (two outlets linked to one inlet).
  bool isAmbiguous() const { return m_ambiguous; }
  void setAmbiguous(bool ambiguous) { m_ambiguous = ambiguous; }

 private:
  int32_t m_heightMode = kSameHeight;
  double m_givenHeight = 0.0;  // m
  bool m_ambiguous = false;
};

// The sub-network name a start carries (main shut-off device or inlet); empty for other components.
CString GetGasSubnetName(const vxNetBauteil* component);
