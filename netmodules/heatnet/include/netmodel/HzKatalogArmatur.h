// What the heating valves sized from the valve catalogue share (balancing valve 200, flow regulator
// 215, throttle valve 216): the catalogue valve, the dimension entry, the pressure difference to
// throttle with its kv(Soll) and kv(Ist), their record in the element, texts, labels and bill.
#pragma once

#include <initializer_list>

#include <PipeTab/DimTab.h>
#include <vdiparts/Armatur.h>

#include "netmodel/HzBauteilFrame.h"
#include <netframework/vxReportUtil.h>

class CLabelInfoArmaturList;
class HzArmaturContainer;
namespace vxVDIArmaturen {
class vxArmatur;
}

class HzKatalogArmatur : public HzBauteilFrame {
 public:
  HzKatalogArmatur(const CString& id, int32_t typeCode);

  // Material record (kind 9): the catalogue valve's id and its chosen flag, after the base's.
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // The catalogue's setting text of the valve; true.
  bool getSettingText(CString& text) const override;
  // A copy of the catalogue reference; true.
  bool getArmaturKey(ARMATUR& key) const override;
  // The catalogue valve's DN when the catalogue knows it, else the dimension entry's.
  int getNennweite(const vxNetTeilstrecke* section) const override;
  // The dimension entry, whatever the neighbour.
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  // The catalogue valve's DN first goes into the dimension entry; "DN %d"; the DN.
  int32_t getDimensionText(CString& text) const override;
  // The catalogue valve's lines, else the base's line and the article sets.
  bool addBillOfMaterials(StListeClass& list) override;
  // The section that holds the valve.
  vxNetTeilstrecke* getArmaturTeilstrecke() const override;
  // Its section's losses are summed again.
  void prepareArmaturTeilstrecken() override;

  // The catalogue valve, null when the catalogue does not know the reference.
  const vxVDIArmaturen::vxArmatur* getKatalogArmatur() const;
  // Id and DN of the reference are both above 0.
  bool hasArmatur() const { return armatur.nId > 0 && armatur.nDN > 0; }
  // "manufacturer, model type, executions DN n" of the catalogue valve; else the fallback text.
  CString describeArmatur(const wchar_t* fallback) const;
  // "model type DN n", or the translated "ohne Herstellerangabe".
  CString shortArmaturText() const;
  // V (m³/h, single precision) and ρ of the own record.
  double volumeFlow() const;
  double density() const;
  // One report for this valve in the network's list (nothing without a network).
  void report(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text) const;
  // The error "Ungeeignete Ventilauswahl" of a search that found nothing: whether the preselection
  // holds a valve of the code, and the hint for the user; `extra` follows on a line of its own.
  void reportNoValveFound(int valveType, const CString& extra = CString()) const;

  SDim dimension;
  ARMATUR armatur;
  double throttlePressure = 0.0;  // Pa, dp(Soll)
  double kvSoll = 0.0;            // m³/h
  double kvIst = 0.0;             // m³/h

 protected:
  // The dimension from the neighbours (the throttle valve's rule): without a given nominal size
  // both neighbours must face it with an entry, else -4; each entry whose DN differs gives DN,
  // valve DN and inner diameter. With a given nominal size the pipe at connection 0's table entry
  // of that DN, else its facing entry. Returns the own DN.
  int16_t assignDimensionFromNeighbours();
  // Label values of the catalogue valve shared by the three: manufacturer, type, model, article
  // number, setting, kv and DN. True when the key was one of them.
  bool fillArmaturLabel(vxAttribute& attribute, double kvValue, int kvKind);
  // Drops a chosen valve the catalogue no longer knows (id 0, chosen flag 0, setting -1).
  void dropUnknownArmatur();

  static HzArmaturContainer& Katalog();
};

// Whether the label attribute asks for the key (in the network kind's form) or, with one, for its
// short code of old label blocks.
bool HzIsLabelKey(const vxAttribute& attribute, const wchar_t* key, const wchar_t* shortCode);
// The attribute as a number with its unit, conversion and decimals; true.
bool HzSetLabelNumber(vxAttribute& attribute, double value, int unit, int conversion, int decimals);
// The catalogue texts of a reference: manufacturer ("HER"), model type ("TYP"), execution ("AUSF")
// and article number. True when the key was one of them.
bool FillHzArmaturTextLabel(vxAttribute& attribute, const ARMATUR& ref);

// The section of the component's first connection whose neighbour lies in a supply section (inside
// the CAD plug-in host only a connection named "Vorlauf", "Vorlauf Kälte" in cooling); null when
// none: where a six-way valve takes its supply side.
vxNetTeilstrecke* FindHzSupplySection(const vxNetBauteil& component);

// x rounded half up to the decimals.
double HzRoundTo(double x, int decimals);
// A unit text in the current language.
CString HzUnit(const wchar_t* unit);
// The index of the current network kind into pairs of values: 0 cooling, 1 heating.
int HzNetKindIndex();
// A target kv that asks for a valve's most open setting.
constexpr double kHzKvOffen = 1e10;

// Label rows several valve classes share.
namespace HzValveLabelRows {
extern const HzLabelRow kNennweite, kAuslegungsnennweite, kDruckverlust, kMassenstrom, kAuslegungsmassenstrom,
    kVolumenstrom, kDichte, kHersteller, kModell, kTyp, kArtikelnummer;
}  // namespace HzValveLabelRows

// The label rows of the throttle and balancing valves, in their order.
std::initializer_list<HzLabelRow> HzDrosselLabelRows();
