#include "calcbase/VisualManager.h"

#include <afx/encoding.h>
#include <afx/path.h>
#include <pugixml.hpp>

CHtVisualManager* CHtVisualManager::Get() { return dynamic_cast<CHtVisualManager*>(GetInstance()); }

CHtVisualManager* CHtVisualManager::Install() {
  auto* manager = new CHtVisualManager;
  manager->OnUpdateSystemColors();
  SetDefaultManager(manager);
  return manager;
}

bool CHtVisualManager::LoadStyle(const CString& path) {
  pugi::xml_document doc;
  if (!doc.load_file(AfxNativePath(path).c_str()) || !doc.document_element()) return false;
  const pugi::xml_node description =
      doc.find_node([](const pugi::xml_node& n) { return std::string(n.name()) == "DESCRIPTION"; });
  m_styleFile = path;
  m_styleName = CString(afx::NarrowToWide(description.child_value("NAME")).c_str());
  return true;
}

namespace {
COLOR16 C16(BYTE c) { return static_cast<COLOR16>(c << 8); }
// Halfway between a colour and white.
COLORREF Lighter(COLORREF c) {
  return RGB((GetRValue(c) + 255) / 2, (GetGValue(c) + 255) / 2, (GetBValue(c) + 255) / 2);
}
}  // namespace

void CHtVisualManager::OnUpdateSystemColors() {
  m_bandBottom = GetSysColor(COLOR_BTNFACE);
  m_bandTop = Lighter(m_bandBottom);
}

void CHtVisualManager::OnDrawTopBand(CDC* pDC, const CRect& band) {
  m_lastTopBand = band;
  if (!pDC || band.IsRectEmpty()) return;
  TRIVERTEX v[2] = {
      {band.left, band.top, C16(GetRValue(m_bandTop)), C16(GetGValue(m_bandTop)), C16(GetBValue(m_bandTop)), 0},
      {band.right, band.bottom, C16(GetRValue(m_bandBottom)), C16(GetGValue(m_bandBottom)),
       C16(GetBValue(m_bandBottom)), 0}};
  GRADIENT_RECT gr{0, 1};
  pDC->GradientFill(v, 2, &gr, 1, GRADIENT_FILL_RECT_V);
}
