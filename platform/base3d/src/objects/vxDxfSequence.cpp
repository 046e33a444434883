// Groups read in the order written: values of each kind, a missing or wrong
// group reported in the filer; matrices and texts written.
#include "base3d/objects/vxDxfSequence.h"

const AcDbDxfGroup* vxDxfSequence::take(int code) {
  if (m_f->hasError()) return nullptr;
  if (atEnd()) {
    m_f->setError(m_g.empty() ? 0 : m_g.back().line, L"group " + std::to_wstring(code) + L" missing");
    return nullptr;
  }
  const AcDbDxfGroup& g = m_g[m_pos];
  if (g.code != code) {
    m_f->setError(g.line, L"group " + std::to_wstring(code) + L" expected, found " + std::to_wstring(g.code));
    return nullptr;
  }
  ++m_pos;
  return &g;
}

double vxDxfSequence::real(int code) {
  const AcDbDxfGroup* g = take(code);
  return g ? m_f->toDouble(*g) : 0.0;
}

int vxDxfSequence::integer(int code) {
  const AcDbDxfGroup* g = take(code);
  return g ? m_f->toInt(*g) : 0;
}

CString vxDxfSequence::text(int code) {
  const AcDbDxfGroup* g = take(code);
  return g ? CString(g->value.c_str()) : CString();
}

AcGePoint3d vxDxfSequence::point(int code) {
  AcGePoint3d p;
  p.x = real(code);
  p.y = real(code + 10);
  p.z = real(code + 20);
  return p;
}

AcDbObjectId vxDxfSequence::id(int code) {
  const AcDbDxfGroup* g = take(code);
  if (!g) return AcDbObjectId();
  AcDbHandle h = m_f->toHandle(*g);
  return AcDbObjectId(m_f->database(), h);
}

AcGeMatrix3d vxDxfSequence::matrix(int code) {
  AcGeMatrix3d m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) m.entry[r][c] = real(code);
  return m;
}

void vxDxfSequence::writeMatrix(AcDbDxfFiler* f, int code, const AcGeMatrix3d& m) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) f->writeDouble(code, m.entry[r][c]);
}

void vxDxfSequence::writeText(AcDbDxfFiler* f, int code, const CString& s) {
  // The text up to its first null character, without a copy when it holds none.
  const std::wstring& text = s.str();
  const size_t end = text.find(L'\0');
  if (end == std::wstring::npos)
    f->writeString(code, text);
  else
    f->writeString(code, text.substr(0, end));
}
