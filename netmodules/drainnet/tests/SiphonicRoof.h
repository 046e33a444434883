// Parts of small siphonic roofs for the tests and benchmarks: a siphonic roof drain at a height
// with its design and balanced flows, and the transition to partial filling with its zeta.
#pragma once

#include "drainnet/AwAblaufEx.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/AwBauteilFrame.h"

// A siphonic roof drain at a height (mm, along z and y, at x) with a design and a balanced flow.
class SiphonicTestDrain : public AwAblaufEx {
 public:
  SiphonicTestDrain(double heightMm, double flow, double xMm = 0.0)
      : AwAblaufEx(CString(), AW_DRUCKABLAUF), m_design(flow) {
    auto* connection = new vxNetAnschluss;
    connection->position = vxBasePoint3d{xMm, heightMm, heightMm};
    addAnschluss(connection);
  }
  void calculateZeta() override { getTsDaten().zetaSum = 0.0; }
  CString getInfoText() const override { return CString(); }
  CString getLabelElementKey() const override { return CString(); }
  INT_PTR showPropertiesDialog(CWnd*) override { return 2; }
  void prepareCalculation() override {}
  SDim* getConnectionDimension(vxNetBauteil*) override { return nullptr; }
  int16_t assignDimension() override { return -1; }
  bool getMaterialArticles(vxArticleArray&, vxArticleArray&) override { return false; }
  int32_t getDimensionText(CString& text) const override {
    text.Empty();
    return 0;
  }
  bool readProductXData() override { return false; }
  CRodeVuzeSystem* getConnectionPipeSystem() const override { return nullptr; }
  void updateNameFromCatalogue() override {}
  bool isEmergencyDrain() const override { return false; }
  void setConnectedArea(double) override {}
  double getConnectedArea() const override { return 0.0; }
  double getCapacity(double) const override { return m_capacity; }
  void setCapacity(double capacity) { m_capacity = capacity; }
  void setDesignFlow(double flow) override { m_design = flow; }
  double getDesignFlow() const override { return m_design; }
  void setBalancedFlow(double flow) override { m_balanced = flow; }
  double getBalancedFlow() const override { return m_balanced; }
  bool getPerformanceCurve(CLinearInterpolation&) const override { return false; }
  void setSteepRoof(int) override {}
  bool isSteepRoof() const override { return false; }

 private:
  double m_design;
  double m_balanced = 0.0;
  double m_capacity = 0.0;
};

// The transition to partial filling at height 0 with its zeta.
class SiphonicTransition : public AwBauteilFrame {
 public:
  explicit SiphonicTransition(double zeta) : AwBauteilFrame(CString(), AW_APPARAT), m_zeta(zeta) {
    setSubType(AW_APP_DRUCKUEBERGANG);
    for (int i = 0; i < 2; ++i) {
      auto* connection = new vxNetAnschluss;
      connection->position = vxBasePoint3d{static_cast<double>(i), 0.0, 0.0};
      addAnschluss(connection);
    }
  }
  void calculateZeta() override { getTsDaten().zetaSum = m_zeta; }

 private:
  double m_zeta;
};
