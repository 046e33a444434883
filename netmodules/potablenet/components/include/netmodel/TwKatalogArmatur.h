// The catalogue-valve family: valve components whose loss comes from a catalogue valve after
// VDI 3805, from the size variants of their technical-data valve type, or from their own neutral
// values. The family keeps the valve reference, the valve type and the two connection entries, and
// gives the operations its members share (the shut-off valve's forms are its plain ones).
#pragma once

#include <array>
#include <functional>

#include <netframework/TecArmatur.h>
#include <vdiparts/Armatur.h>

#include "netmodel/TwBauteilFrame.h"
#include <netframework/vxReportUtil.h>

class TecTagWalker;
namespace vxVDIArmaturen {
class vxArmatur;
}

// The technical-data walk of a valve type: the type cleared and the material file name emptied,
// then "#HER", "#MMD", "#KVD", "#BSN", "#ANS"/"#AN1", "#AN2", "#TMI", "#TMA", "#PMI", "#PMA"; the
// caller's own tags first go to `ownTag` (true: taken). Afterwards an empty data-set name becomes
// the record's name, an empty material file name the record's or "USER"; both go into the valve
// type, which checks its data.
void ReadTecArmatur(vxNetTecData* tecData, CTecArmatur& type, CString& dataSetName, CString& mmdFileName,
                    const std::function<bool(const TecTagWalker&)>& ownTag, bool checkKvsZeta);

class TwKatalogArmatur : public TwBauteilFrame {
 public:
  static constexpr double kNotGiven = 1e-10;  // a kvs or zeta of at most this counts as not given

  // valveType: the catalogue valve type the class takes (enArmaturenTyp); AT_KEIN for a class
  // without catalogue valve (its slots 99 to 101 keep the frame's behaviour).
  TwKatalogArmatur(const CString& id, int32_t typeCode, int valveType);

  int getArmaturTyp() const { return m_armaturTyp; }
  bool hasKatalog() const { return m_armaturTyp != AT_KEIN; }

  // ---- slots
  // Kind 9 ends with the reference's valve id and local flag (classes with a catalogue valve).
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  // The base name; without a user-given name a blank and the dimension text follow (when any).
  CString getDisplayName() const override;
  // Connection entries, the valve type and the reference emptied.
  void setDefaults() override;
  // The entry of the connection joined to the asker; null when none is.
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  // Connection by connection: -4 at once without a component; a neighbour's other DN goes into the
  // entry (DN, inner diameter, "DN %d") and, when larger than the component DN, into the component
  // dimension (the entry's diameters, mm to m). Returns the component DN.
  int16_t assignDimension() override;
  // The catalogue valve's "DN %d"; without size variants the connection texts ("DN a/DN b", or the
  // first entry's name when equal) and the larger connection DN; with variants "DN %d" of the
  // variant for the entered DN (0 and empty without one).
  int32_t getDimensionText(CString& text) const override;
  // A selection (ARMATUR*) of the class's valve type: its id becomes the reference's, local.
  bool takeArmaturSelection(void* selection) override;
  // The plain loading: preset, the local valve kept (at an entered DN the valve of that DN of its
  // model, when the model has one) or the global preselection searched, then the valve's kvs
  // (apparatus loss 2) or zeta (apparatus loss 1) taken. True.
  bool loadArmatur() override;
  // The plain check after the sizing: no valve, the VDI 3805 limits, no kvs and no zeta, series size.
  void selectArmatur() override;

  // ---- reference
  // The catalogue valve the reference names, or null.
  vxVDIArmaturen::vxArmatur* getKatalogArmatur() const;
  // The reference names a valve: id and DN above 0.
  bool namesArmatur() const { return armatur.nId > 0 && armatur.nDN > 0; }
  bool isLocalArmatur() const { return armatur.nId > 0 && armatur.nLokal != 0; }
  // The calculation loads the valve: a local one, or a global model of the type is preselected.
  bool shouldLoadArmatur() const;
  // Setting index and type cleared, the DN preset from the entered DN (at least 1) or the
  // component's; a local valve the catalogue no longer knows is dropped.
  void presetArmatur();
  // The local valve's model: its valve of the DN replaces the local valve (none: kept).
  void takeLocalModelSize(int dn);
  // The key of the global preselection: insertion name or TEC id of the element.
  CString getPreselectionKey() const;
  // The class's search of the global preselection into a reference at its DN (the plain form:
  // a fixed resistance of the class's type). The dialog's reset uses it too.
  virtual bool findGlobalArmatur(ARMATUR& ref) const;

  // ---- checks and reports
  // A report of the component, only while a network container exists: kind, level, title and text
  // (translated by the caller), no point; `circulation` names the circulation installation instead
  // of the one being calculated.
  void addValveReport(ReportKind kind, ReportLevel level, const CString& title, const CString& text, bool merge,
                      bool circulation = false);
  // "Ungeeignete Ventilauswahl" (level 4) when the container has models of the class's type.
  void reportNoSuitableArmatur(bool merge = false);
  // The largest valve of a series far below the component DN (level 12); only without entered DN.
  void checkSeriesSize(const vxVDIArmaturen::vxArmatur& valve);
  // f = (10^-0.1 + 10^-0.2) / 2: the series check's share of the component DN.
  static double seriesSizeFactor();

  // ---- technical-data valve type
  // The size variant for a DN: none without variants or when dnMin is not positive; the variant of
  // that DN; else the first of DN at least dnMin whose loss at the flow (m³/h) stays within the
  // limit (hPa); else the last.
  CArmatur* findVariant(int dn, int dnMin, double limitHpa, double flowM3h) const;
  // The flow a variant is chosen for (m³/s): the design flow, or the normal-operation volume flow
  // of the circulation results of a component in a circulation.
  double getVariantFlow() const;
  bool isLastVariant(const CArmatur* variant) const;
  // The larger DN of the two connection entries.
  int32_t getLargerConnectionDn() const;
  // The size variant the class uses for a DN.
  virtual CArmatur* findTecVariant(int dn) const = 0;

  // The technical-data walk the family shares (ReadTecArmatur into the class's valve type and
  // names); the record is kept.
  void readTecArmatur(vxNetTecData* tecData, const std::function<bool(const TecTagWalker&)>& ownTag, bool checkKvsZeta);

  // ---- material
  // The technical data's size variants are the product series (named by the catalogue code); the
  // backflow preventer, shut-off valve and end cap search the technical data's table of the pipe
  // system for a product without article key.
  bool searchesTechnicalDataTable() const;
  // Those three need a series name other than empty or "USER"; the others at least one product.
  bool hasUsableProductSeries() const;
  // The product the material is taken from: the size variant for the entered DN.
  virtual CArmatur* findMaterialProduct() const;
  // The frame (sets emptied, missing pipe system reported, the DN pair completed, the connections'
  // articles); then the product for the entered DN, else for the flow and the larger DN, else the
  // last: its article (expanded) from the series' catalogue, or from the table search (the backflow
  // preventer searching in its pipe system's catalogue), else the record's article key; its two
  // connection articles joined to the pipes (failures reported); the default catalogue again.
  void determineValveMaterial();

  // ---- bill of materials
  // The family's lines: nothing unless the record allows material and a pipe system is there;
  // without articles the generic line (neutral, as for the data set "1988"; the component's own
  // data-set name untouched); else the lines of both article sets with the valve type's texts.
  // catalogueMaterial: a catalogue valve the catalogue knows gives its own lines and nothing else.
  // The line forms of the bill of material: the shut-off valve and backflow preventer add a line for
  // the valve itself when the first article set is empty and name the component's data set on the
  // second set's lines; the system separator adds no own line and names the pipe system's data set.
  enum class BomForm { Valve, Separator };
  bool addValveBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity, bool catalogueMaterial,
                               BomForm form = BomForm::Valve);

  std::array<SDim, 2> connectionDims;
  CTecArmatur tecArmatur;
  ARMATUR armatur;
  int32_t nominalDn = 0;  // nominal size fixed by the user; 0 = automatic

 protected:
  // After the plain loading took a valve (kvs or zeta): the class notes its own mode.
  virtual void onArmaturLoaded(const vxVDIArmaturen::vxArmatur& valve);

 private:
  int m_armaturTyp;
};
