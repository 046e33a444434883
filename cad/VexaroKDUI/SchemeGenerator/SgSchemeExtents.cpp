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

namespace {

// Whether the text of a record names the net type (its key or its name).
bool RecordNamesNet(const CString& text, ENetType net) {
  static const wchar_t* const kNames[4][2] = {
      {L"TW", L"Trinkwasser"}, {L"HZ", L"Heizung"}, {L"GAS", L"Gas"}, {L"AW", L"Abwasser"}};
  if (net < NetSanitary || net > NetSewerage) return false;
  CString t = text;
  t.Trim();
  return t.CompareNoCase(kNames[net][0]) == 0 || t.CompareNoCase(kNames[net][1]) == 0;
}

}  // namespace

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
  // It is taken only when its text names this net type: any other record
  // would make every net type find a stored scheme.
  tSchemeExtents plain;
  plain.SetName(L"SchemeExtents");
  if (!plain.Load() || !RecordNamesNet(plain.text, net)) return FALSE;
  ext = plain;
  return TRUE;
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
