// Duct pieces and variants: their classes, the straight duct made from two
// points, shape values, type texts and their DXF form.
#include "duct3d/vxDbDuct.h"

#include "base3d/objects/vxDxfSequence.h"

// The factories return default-constructed objects; when a drawing is read, dxfInGroup and
// dxfInEnd give them their values.
ARX_DEFINE_CLASS_EX(
    vxDbDuct, vxDbConnectedObject, []() -> AcRxObject* { return new vxDbDuct; }, L"VXDBDUCT", L"duct3d", 0, true)
ARX_DEFINE_CLASS_EX(
    vxDbVariant, vxDbConnectedObject, []() -> AcRxObject* { return new vxDbVariant; }, L"VXDBVARIANT", L"duct3d", 0,
    true)

void vxDuct3dRegisterClasses() {
  vxDbDuct::desc();
  vxDbVariant::desc();
}

namespace {
// The comma expression runs the registration during static initialisation. In a static library the
// linker takes in this object file only if something refers to it; a call to
// vxDuct3dRegisterClasses does that.
const bool g_registered = (vxDuct3dRegisterClasses(), true);
}  // namespace

// The caller owns the new object until it is appended to a database. From (0, 0, 0) to (0, 2000,
// 0) the x axis becomes (0, 1, 0), connection 0 points to (0, -1, 0) and connection 1 to (0, 1,
// 0), both outward. For a round section hoehe is ignored.
vxDbDuct* vxDbDuct::createGerade(const AcGePoint3d& start, const AcGePoint3d& end, Querschnitt q, double breiteOderD,
                                 double hoehe) {
  auto* d = new vxDbDuct;
  d->m_querschnitt = q;
  AcGeVector3d dir = end - start;
  // Coinciding points give no direction to normalise, so the world X axis stands in for it.
  AcGeVector3d x = dir.isZeroLength() ? AcGeVector3d::kXAxis : dir.normal();
  AcGeVector3d y = x.perpVector().normal();
  d->m_ecs.setCoordSystem(start, x, y, x.crossProduct(y).normal());
  VxAnschluss a(start, -x), b(end, x);
  for (VxAnschluss* c : {&a, &b}) {
    if (q == kRund) {
      c->setVerbindungsTyp(kVtKanalRund);
      c->setDurchmesser(breiteOderD);
    } else {
      c->setVerbindungsTyp(q == kRechteck ? kVtKanalEckig : kVtKanalOval);
      c->setBreite(breiteOderD);
      c->setHoehe(hoehe);
    }
  }
  // The connections are copied in only after the loop has set their sizes. Start comes before end,
  // because getHauptrichtung measures from connection 0 to connection 1.
  d->m_anschluesse = {a, b};
  return d;
}

// Like the other setters, this changes nothing and returns the error if the object is not open for
// writing. Only the kind changes; connections and coordinate system stay as they are.
Acad::ErrorStatus vxDbDuct::setArt(Art a) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_art = a;
  return Acad::eOk;
}

Acad::ErrorStatus vxDbDuct::setQuerschnitt(Querschnitt q) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_querschnitt = q;
  return Acad::eOk;
}

Acad::ErrorStatus vxDbDuct::setExzentrisch(bool e) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_exzentrisch = e;
  return Acad::eOk;
}

Acad::ErrorStatus vxDbDuct::setFlexibel(bool f) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_flexibel = f;
  return Acad::eOk;
}

double vxDbDuct::getD(int n) const { return n >= 1 && n <= 10 ? m_d[n - 1] : 0.0; }

// The write check comes first, so a read-only object reports that error even for a wrong n. The
// index counts from 1: D1 is in m_d[0], and n = 0 or 11 gives eInvalidIndex.
Acad::ErrorStatus vxDbDuct::setD(int n, double value) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  if (n < 1 || n > 10) return Acad::eInvalidIndex;
  m_d[n - 1] = value;
  return Acad::eOk;
}

Acad::ErrorStatus vxDbDuct::setN1(int n) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_n1 = n;
  return Acad::eOk;
}

// Fittings, pieces with fewer than two connections and pieces whose first two connections coincide
// take the direction of the base class.
AcGeVector3d vxDbDuct::getHauptrichtung() const {
  if (m_art == kGerade && m_anschluesse.size() >= 2) {
    AcGeVector3d d = m_anschluesse[1].getPosition() - m_anschluesse[0].getPosition();
    if (!d.isZeroLength()) return d.normal();
  }
  return vxDbConnectedObject::getHauptrichtung();
}

void vxDbDuct::typeTexts(CString& gewerk, CString& gruppe, CString& art) const {
  gewerk = L"Luftleitung";
  gruppe = m_art == kGerade ? L"Kanal" : L"Formteil";
  // Indexed by m_art, so the order must match the enum Art, and a new kind needs an entry here and
  // a new upper bound in dxfInEnd.
  static const wchar_t* kArten[] = {L"Kanal", L"Bogen", L"Uebergang", L"Abzweig", L"Doppelabzweig", L"Formteil"};
  art = (m_art == kGerade && m_flexibel) ? L"Flexrohr" : kArten[m_art];
}

void vxDbDuct::getTypeInfo(CStringArray& types) const {
  vxDbConnectedObject::getTypeInfo(types);
  // The base class has to fill the array first; this replaces its entry 3 with the shape of the
  // section.
  types[3] = m_querschnitt == kRechteck ? L"rechteckig" : m_querschnitt == kOval ? L"oval" : L"rund";
}

void vxDbDuct::dxfOutFields(AcDbDxfFiler* f) const {
  vxDbConnectedObject::dxfOutFields(f);
  f->writeSubclassMarker(L"vxDbDuct");
  f->writeInt16(70, m_art);
  f->writeInt16(71, m_querschnitt);
  f->writeInt16(290, m_exzentrisch ? 1 : 0);
  f->writeInt16(291, m_flexibel ? 1 : 0);
  // All ten values share group code 40, so only their order tells them apart; dxfInEnd reads them
  // back in the same order.
  for (double d : m_d) f->writeDouble(40, d);
  f->writeInt32(90, m_n1);
}

// Groups of this class's section are only gathered here and decoded in dxfInEnd; all others go to
// the base class.
bool vxDbDuct::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (collect(f, g, L"vxDbDuct", m_dxfIn)) return true;
  return vxDbConnectedObject::dxfInGroup(f, g);
}

Acad::ErrorStatus vxDbDuct::dxfInEnd(AcDbDxfFiler* f) {
  if (m_dxfIn.seen) {
    vxDxfSequence s(f, m_dxfIn.groups);
    int art = s.integer(70);
    int q = s.integer(71);
    // An unknown kind such as 9 becomes kSonstiges, which keeps the index into kArten within 0 to
    // 5; an unknown section becomes round.
    m_art = art >= kGerade && art <= kSonstiges ? static_cast<Art>(art) : kSonstiges;
    m_querschnitt = q >= kRund && q <= kOval ? static_cast<Querschnitt>(q) : kRund;
    m_exzentrisch = s.flag(290);
    m_flexibel = s.flag(291);
    for (double& d : m_d) d = s.real(40);
    m_n1 = s.integer(90);
    // Emptied so that groups from this reading cannot be applied again by a later one.
    m_dxfIn = SubclassGroups();
  }
  return vxDbConnectedObject::dxfInEnd(f);
}

Acad::ErrorStatus vxDbVariant::setVariantenNr(int nr) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_nr = nr;
  return Acad::eOk;
}

Acad::ErrorStatus vxDbVariant::setRichtung(int r) {
  if (Acad::ErrorStatus es = assertWriteEnabled(); es != Acad::eOk) return es;
  m_richtung = r;
  return Acad::eOk;
}

void vxDbVariant::typeTexts(CString& gewerk, CString& gruppe, CString& art) const {
  gewerk = L"Luftleitung";
  gruppe = L"Formteil";
  art = L"Variante";
}

// Codes 90 and 70 also occur in vxDbDuct with other meanings; the subclass marker written before
// them tells the reader whose they are.
void vxDbVariant::dxfOutFields(AcDbDxfFiler* f) const {
  vxDbConnectedObject::dxfOutFields(f);
  f->writeSubclassMarker(L"vxDbVariant");
  f->writeInt32(90, m_nr);
  f->writeInt16(70, m_richtung);
}

bool vxDbVariant::dxfInGroup(AcDbDxfFiler* f, const AcDbDxfGroup& g) {
  if (collect(f, g, L"vxDbVariant", m_dxfIn)) return true;
  return vxDbConnectedObject::dxfInGroup(f, g);
}

Acad::ErrorStatus vxDbVariant::dxfInEnd(AcDbDxfFiler* f) {
  if (m_dxfIn.seen) {
    vxDxfSequence s(f, m_dxfIn.groups);
    m_nr = s.integer(90);
    m_richtung = s.integer(70);
    m_dxfIn = SubclassGroups();
  }
  return vxDbConnectedObject::dxfInEnd(f);
}
