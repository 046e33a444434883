// The gas pipe with its fixed length and stored single resistances, the direction change and the
// transition.
#pragma once

#include "netmodel/vxNetBauteil.h"

// A single resistance stored with a pipe.
struct vxZetaPack {
  double values[4] = {};
  CString texts[3];
};

class vxNetRohr : public vxNetBauteil {
  DECLARE_DYNCREATE(vxNetRohr)

 public:
  vxNetRohr();
  ~vxNetRohr() override;

  bool isRohr() const override { return true; }
  bool isPolyline() const override;
  void setPolyline(bool polyline) override { m_polyline = polyline ? 1 : 0; }
  // The effective length: the fixed one when set, else the calculated one.
  double getDrawnLength() override;
  virtual double getCalculatedLength();
  virtual bool hasFixedLength() const { return m_fixedLength > 0.0; }
  virtual void setFixedLength(double metres) { m_fixedLength = metres; }
  virtual void clearFixedLength() { m_fixedLength = 0.0; }

  double getFixedLength() const { return m_fixedLength; }
  const CArray<vxZetaPack*, vxZetaPack*>& getZetaPacks() const { return m_zetaPacks; }
  void addZetaPack(const vxZetaPack& pack) { m_zetaPacks.Add(new vxZetaPack(pack)); }
  // The drawn length is computed anew at the next request.
  void forgetCalculatedLength() { m_lengthCache = 0.0; }

 protected:
  bool readOwnBauteilValues(vxDbXDataFiler& filer) override;
  bool writeOwnBauteilValues(vxDbXDataFiler& filer) override;

 private:
  CArray<vxZetaPack*, vxZetaPack*> m_zetaPacks;  // owned
  int32_t m_polyline = -1;                       // -1 undetermined, 0 straight, 1 polyline
  double m_lengthCache = 0.0;                    // metres; 0 until computed
  double m_fixedLength = 0.0;                    // metres; 0 or less: none
};

class vxNetRichtungsaenderung : public vxNetBauteil {
  DECLARE_DYNCREATE(vxNetRichtungsaenderung)

 public:
  // The own zeta value of the kind (-1: none set).
  virtual double getOwnZeta() const { return -1.0; }
  // The angle (°) the calculation takes.
  virtual double getAngle() const { return 90.0; }
};

class vxNetUebergang : public vxNetBauteil {
  DECLARE_DYNCREATE(vxNetUebergang)
};

// The drawing-unit factor as a length divisor: 0 when it is 0 or not finite (reported once).
double GasDrawingUnitFactor();
