// Duct pieces: straight ducts and the fittings of an air-duct network
// (bends, transitions, branches), each a connected network object with its
// shape values.
#pragma once

#include "base3d/objects/vxDbConnectedObject.h"

// Duct piece (DXF "VXDBDUCT"). The shape values D1 to D10 and N1 mean, by
// the kind of piece:
//   transition: D1 length, D2 and D3 the offsets of the second end across
//     and up, D8 / D9 / D10 the straight end length of a rectangular / round /
//     oval transition;
//   branch and double branch: D1, D2, D4, D5, D6 the branch measures;
//   bend: D6 the radius, D7 the angle in degrees, N1 the number of segments
//     (negative values: not given).
class vxDbDuct : public vxDbConnectedObject {
 public:
  ARX_DECLARE_DBCLASS(vxDbDuct)

  enum Art { kGerade = 0, kBogen = 1, kUebergang = 2, kAbzweig = 3, kDoppelabzweig = 4, kSonstiges = 5 };
  enum Querschnitt { kRund = 0, kRechteck = 1, kOval = 2 };

  vxDbDuct() = default;
  // A straight piece from start to end: round with the diameter
  // breiteOderD, or rectangular or oval with that width and the height.
  static vxDbDuct* createGerade(const AcGePoint3d& start, const AcGePoint3d& end, Querschnitt q, double breiteOderD,
                                double hoehe = 0.0);

  Art getArt() const { return m_art; }
  Acad::ErrorStatus setArt(Art a);
  Querschnitt getQuerschnitt() const { return m_querschnitt; }
  Acad::ErrorStatus setQuerschnitt(Querschnitt q);

  bool isRichtungsaenderung() const { return m_art == kBogen; }
  bool isUebergang() const { return m_art == kUebergang; }
  bool isAbzweig() const { return m_art == kAbzweig; }
  bool isDoppelabzweig() const { return m_art == kDoppelabzweig; }
  bool isRund() const { return m_querschnitt == kRund; }
  bool isRechteck() const { return m_querschnitt == kRechteck; }
  bool isOval() const { return m_querschnitt == kOval; }
  bool isExzentrisch() const { return m_exzentrisch; }
  Acad::ErrorStatus setExzentrisch(bool e);
  // A straight piece of flexible duct.
  bool isFlexibel() const { return m_flexibel; }
  Acad::ErrorStatus setFlexibel(bool f);
  // Every piece that is not straight is a fitting.
  bool isFitting() const override { return m_art != kGerade; }

  // Shape value Dn (n from 1 to 10); 0.0 for another n.
  double getD(int n) const;
  Acad::ErrorStatus setD(int n, double value);
  int getN1() const { return m_n1; }
  Acad::ErrorStatus setN1(int n);

  // Main direction: from connection 0 to connection 1 of a straight piece,
  // else that of the coordinate system.
  AcGeVector3d getHauptrichtung() const override;

  void getTypeInfo(CStringArray& types) const override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;

 protected:
  void typeTexts(CString& gewerk, CString& gruppe, CString& art) const override;

 private:
  Art m_art = kGerade;
  Querschnitt m_querschnitt = kRund;
  bool m_exzentrisch = false;
  bool m_flexibel = false;
  double m_d[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  int m_n1 = 0;
  SubclassGroups m_dxfIn;
};

// Duct variant (DXF "VXDBVARIANT"): a duct fitting built from a catalogue
// variant, with the variant's number and the direction in which it was placed.
class vxDbVariant : public vxDbConnectedObject {
 public:
  ARX_DECLARE_DBCLASS(vxDbVariant)
  vxDbVariant() { m_fitting = true; }

  int getVariantenNr() const { return m_nr; }
  Acad::ErrorStatus setVariantenNr(int nr);
  // 0: placed from connection 0 to 1; 1: reversed.
  int getRichtung() const { return m_richtung; }
  Acad::ErrorStatus setRichtung(int r);

  void dxfOutFields(AcDbDxfFiler* filer) const override;
  bool dxfInGroup(AcDbDxfFiler* filer, const AcDbDxfGroup& group) override;
  Acad::ErrorStatus dxfInEnd(AcDbDxfFiler* filer) override;

 protected:
  void typeTexts(CString& gewerk, CString& gruppe, CString& art) const override;

 private:
  int m_nr = 0;
  int m_richtung = 0;
  SubclassGroups m_dxfIn;
};

// Registers the duct classes with the class dictionary (runs by itself when
// the library is loaded).
void vxDuct3dRegisterClasses();
