// The drinking-water management controller: an electrical device drawn into the network that
// controls a set of consumers. No hydraulic role; product texts for labels and the bill of
// material, and the identifiers of the consumers it controls.
#pragma once

#include <array>

#include <afx/collections.h>
#include <netframework/LabelInfo.h>

#include "netmodel/TwBauteilFrame.h"

class TwTWMSController : public TwBauteilFrame {
 public:
  explicit TwTWMSController(const CString& id, int32_t typeCode = BT_TWMSCONTROLLER);
  static vxNetBauteil* create(const CString& id);

  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  CString getLabelElementKey() const override;
  // Product texts; the k-th controlled element (1 to 15) as "k: Nr.<number> <name>" while the
  // network holds it, else empty.
  bool fillLabelAttribute(vxAttribute& attribute) override;
  static CLabelInfoArmaturList& getLabelElements();
  CString getControlledElementText(int k) const;
  // Null record: false. "#BEZ" designation, "#CUR" supply voltage, "#ART" article number.
  bool setTecData(vxNetTecData* tecData) override;
  // Texts 0 to 3 emptied (the supply voltage stays), the location indices -1.
  void setDefaults() override;
  SDim* getConnectionDimension(vxNetBauteil*) override { return nullptr; }
  int16_t assignDimension() override { return -1; }
  // The text unchanged; -1.
  int32_t getDimensionText(CString&) const override { return -1; }
  // The record's line (the catalogue article's text when the article key is found) unless the data
  // set is the neutral one, then one line per accessory row of the record, then the base's.
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  // The dialog over a copy of the controlled list; IDOK takes the list back (1), else 2.
  INT_PTR showPropertiesDialog(CWnd* parent) override;

  // Kind 0, 1 or 2 sets that index of the location record; others change nothing.
  void setLocationIndex(int kind, int32_t index);
  // The bill-of-material description built from the texts.
  CString getDescription() const;

  CString text0;
  CString designation;  // "#BEZ"
  CString typeText;
  CString articleNumber;  // "#ART"
  CString supplyVoltage;  // "#CUR"
  std::array<int32_t, 4> location{-1, -1, -1, -1};
  CStringArray controlled;  // element identifiers of the controlled consumers
};
