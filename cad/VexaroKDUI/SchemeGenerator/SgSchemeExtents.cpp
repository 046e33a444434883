// The stored extents of a drawn scheme and the timer text of drawing runs.
#include "VexaroKDUI/SgSchemeExtents.h"

#include <string>

#include "VexaroKDUI/SgFiler.h"
#include "afx/time.h"
#include "cadcommon/VexaroVars.h"

using namespace SG;

tSchemeExtents::tSchemeExtents() : VexaroVarsContainer(L"SchemeExtents") {}

void tSchemeExtents::Reset() {
  extents = AcDbExtents();
  text.Empty();
  hasOrigin = 0;
  origin = AcGePoint3d();
}

void tSchemeExtents::ExtendY(double y) {
  AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  if (y < lo.y) lo.y = y;
  if (y > hi.y) hi.y = y;
  extents.set(lo, hi);
}

int tSchemeExtents::ReadValues(const resbuf* rb) {
  auto is = [&](int kind) { return rb && acdbRbValueKind(rb->restype) == kind; };
  auto point = [&] {
    AcGePoint3d p(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    rb = rb->rbnext;
    return p;
  };
  // Both forms look at the kind of a value before they take it: a value of
  // another kind is never read as this one.
  if (!is(RT3DPOINT)) return 0;
  const AcGePoint3d lo = point();
  if (!is(RT3DPOINT)) return 0;
  const AcGePoint3d hi = point();
  extents.set(lo, hi);
  if (is(RTSTR)) {
    text = rb->resval.rstring;
    rb = rb->rbnext;
  }
  if (is(RTSHORT)) {
    hasOrigin = rb->resval.rint;
    rb = rb->rbnext;
  }
  if (is(RT3DPOINT)) origin = point();
  return 1;
}

resbuf* tSchemeExtents::WriteValues() const {
  const AcGePoint3d &lo = extents.minPoint(), &hi = extents.maxPoint();
  const double a[3] = {lo.x, lo.y, lo.z}, b[3] = {hi.x, hi.y, hi.z}, o[3] = {origin.x, origin.y, origin.z};
  return acutBuildList(10, a, 10, b, 300, text.GetString(), 290, int(hasOrigin), 10, o, 0);
}

BOOL LoadSchemeExtents(ENetType net, tSchemeExtents& ext) {
  ext.SetName(GetSchemeExtentsKey(net));
  if (ext.Load()) return TRUE;
  // The plain name serves only a drawing that holds no extents of any net
  // type under its own name: it was written before the suffixes.
  for (int other = NetSanitary; other <= NetSewerage; ++other) {
    tSchemeExtents probe;
    probe.SetName(GetSchemeExtentsKey(ENetType(other)));
    if (probe.Load()) return FALSE;
  }
  ext.SetName(L"SchemeExtents");
  return ext.Load() ? TRUE : FALSE;
}

BOOL StoreSchemeExtents(ENetType net, const tSchemeExtents& ext) {
  static const wchar_t* const kProfiles[] = {L"Schemaplanung Trinkwasser", L"Schemaplanung Heizung",
                                             L"Schemaplanung Gas", L"Schemaplanung Abwasser"};
  tSchemeExtents named = ext;
  named.SetName(GetSchemeExtentsKey(net));
  if (!named.Store()) return FALSE;
  VEXAROVARS vars;
  vars.make_set(L"VX3D_LAST_ASSISTENT_PROFILE", net >= 0 && net <= 3 ? kProfiles[net] : L"", 0);
  return TRUE;
}

CScopeTimer::CScopeTimer(const char* label) : m_label(label ? label : ""), m_start(unsigned(GetTickCount())) {}

CString CScopeTimer::Format(const char* label) const {
  CString text;
  text.Format(L"Time for '%S': %u msec\n", label ? label : m_label.c_str(), unsigned(GetTickCount() - m_start));
  return text;
}
