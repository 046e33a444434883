// The tee and the cross tee: the zeta values (or, under the US codes, the reference lengths) they
// hand to the sections at their connections by the flow case, their dimension and its text.
#pragma once

#include <array>

#include "netmodel/TwBauteile.h"

class CLabelInfoArmaturList;
class CInlinerModell;

// Which connections of a tee are the ends of its run and which is its branch: by the block's order
// 0, 1 (branch), 2, unless the drawn geometry shows another connection to be the branch.
struct TeeRoles {
  int runA = 0;
  int branch = 1;
  int runB = 2;
};

// The flow case of a tee from the directions of its run ends and its branch.
enum class TeeFlowCase {
  kUnknown,           // a connection record missing, or a branch direction other than 0 and 1
  kDividing,          // the branch leaves
  kCombining,         // the branch enters
  kDividingCounter,   // both run ends leave
  kCombiningCounter,  // both run ends enter
};
// The case of a tee or cross tee; `counterflow` false for the cross tee, which knows no counterflow.
TeeFlowCase GetTeeFlowCase(const vxNetBauteil& tee, bool counterflow = true);

class TwTStueck : public TwBauteilFrame {
 public:
  enum : int32_t { kInlinerKopf = 50700 };

  explicit TwTStueck(const CString& id, int32_t typeCode = BT_TSTUECK);
  static vxNetBauteil* create(const CString& id);

  int32_t calculate() override;
  void prepareCalculation() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  bool readLegacyXData() override;
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  // "DN %d" when the three DNs agree (result DN + 900000), else "DN %dx%dx%d" with the larger run
  // end first and the branch in the middle (result DNa·100 + DNb·10 + DNc).
  int32_t getDimensionText(CString& text) const override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  // Dimension ids of the pipes at connections 0, 2, 1 (query 21); others stay.
  bool getConnectionDimensions(CArray<int32_t, int32_t>& keys) override;
  void determineMaterial(int unused) override;

  void determineZetaValues();
  // Finds the run and the branch from the drawing: the two connections whose directions from the
  // insertion point are opposite within a few degrees are the run. A hint names a tee whose
  // geometry disagrees with its block's order, a warning one whose geometry is not clear.
  void findRolesByGeometry();
  const TeeRoles& getRoles() const { return m_roles; }
  // Branch (kind 2) and transit (kind 3) reference lengths, the entered ones when asked and given.
  void getRefLengths(double& branch, double& transit, bool useEntered);
  void assignRefLengths();

  static CLabelInfoArmaturList& getLabelElements();

  CZetaWert zetaDisjunctBranch;
  CZetaWert zetaConjunctBranch;
  CZetaWert zetaDisjunctTransit;
  CZetaWert zetaConjunctTransit;
  CZetaWert zetaDisjunctCounterflow;
  CZetaWert zetaConjunctCounterflow;
  double refLengthBranch = -1.0;   // m, -1 not entered
  double refLengthTransit = -1.0;  // m
  std::array<unsigned char, 40> legacyData{};
  std::array<SDim, 3> connectionDims;
  CInlinerModell* inlinerRun = nullptr;  // not owned

 private:
  TeeRoles m_roles;
};

// The branch of three connection points: the one beside the single pair whose directions from
// the centre are opposite within 5°; -1 when no pair or more than one is, or a point lies at the
// centre.
int TeeBranchByGeometry(const vxBasePoint3d& centre, const vxBasePoint3d (&points)[3]);

class TwTStueckKreuz : public TwBauteilFrame {
 public:
  explicit TwTStueckKreuz(const CString& id, int32_t typeCode = BT_TSTUECKKREUZ);
  static vxNetBauteil* create(const CString& id);

  int32_t calculate() override;
  void prepareCalculation() override;
  bool readXData(vxDbXDataFiler& filer) override;
  bool writeBauteilXData(vxDbXDataFiler& filer) override;
  bool readParameterValues() override;
  bool fillLabelAttribute(vxAttribute& attribute) override;
  CString getLabelElementKey() const override;
  bool setTecData(vxNetTecData* tecData) override;
  void setDefaults() override;
  INT_PTR showPropertiesDialog(CWnd* parent) override;
  SDim* getConnectionDimension(vxNetBauteil* neighbour) override;
  int16_t assignDimension() override;
  int32_t getDimensionText(CString& text) const override;
  bool addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) override;
  // Dimension ids of the pipes at connections 0, 2, 1, 3.
  bool getConnectionDimensions(CArray<int32_t, int32_t>& keys) override;

  void determineZetaValues();
  static CLabelInfoArmaturList& getLabelElements();

  CZetaWert zetaDisjunctBranch;
  CZetaWert zetaConjunctBranch;
  CZetaWert zetaDisjunctTransit;
  CZetaWert zetaConjunctTransit;
  std::array<SDim, 4> connectionDims;
  CInlinerModell* inlinerRun = nullptr;  // always null: inliner runs attach to tees and fittings only
};

// The tee text of three connection DNs (see TwTStueck::getDimensionText).
int32_t FormatTeeDimensionText(int32_t dn0, int32_t dn1, int32_t dn2, CString& text);
