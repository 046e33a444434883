/*
 * Supplies the colours for page buttons, the page splitter and the top band, and draws them. A
 * style file may set its own colours, with CLR_INVALID marking those it leaves open.
 * OnUpdateSystemColors merges these with system and fixed colours into the set used for drawing,
 * so LoadStyle and SetColor call it after each change. SaveStyle writes the style's own colours
 * back to the file that LoadStyle read last.
 */
#include "calcbase/VisualManager.h"

#include <afx/encoding.h>
#include <afx/path.h>
#include <pugixml.hpp>

#include <cstdio>
#include <string>

namespace {
// "R,G,B" with each part 0 to 255; CLR_INVALID for anything else.
COLORREF ParseColor(const char* text) {
  int part[3] = {0, 0, 0};
  const char* p = text;
  for (int i = 0; i < 3; ++i) {
    while (*p == ' ') ++p;
    // An empty text ends here, which is how a key missing from the style file becomes CLR_INVALID.
    if (*p < '0' || *p > '9') return CLR_INVALID;
    int v = 0;
    for (int digits = 0; *p >= '0' && *p <= '9'; ++p, ++digits) {
      // A fourth digit is refused, so "0255" fails and v can't overflow.
      if (digits == 3) return CLR_INVALID;
      v = v * 10 + (*p - '0');
    }
    if (v > 255) return CLR_INVALID;
    part[i] = v;
    while (*p == ' ') ++p;
    // The comma is required after the first two parts only; "12, 34,56" gives RGB(12, 34, 56), and
    // text after the third part fails below.
    if (i < 2 && *p++ != ',') return CLR_INVALID;
  }
  return *p ? CLR_INVALID : RGB(part[0], part[1], part[2]);
}
}  // namespace

// Null when the active manager is of another class, so callers must check the result.
CHtVisualManager* CHtVisualManager::Get() { return dynamic_cast<CHtVisualManager*>(GetInstance()); }

CHtVisualManager* CHtVisualManager::Install() {
  auto* manager = new CHtVisualManager;
  // The colours are worked out before the manager becomes the default, so its first drawing finds
  // them set.
  manager->OnUpdateSystemColors();
  SetDefaultManager(manager);
  return manager;
}

bool CHtVisualManager::LoadStyle(const CString& path) {
  pugi::xml_document doc;
  // A file that can't be read returns here, with the previous style still in force.
  if (!doc.load_file(AfxNativePath(path).c_str()) || !doc.document_element()) return false;
  // DESCRIPTION is found at any depth, while COLORS must stand directly below the document
  // element.
  const pugi::xml_node description =
      doc.find_node([](const pugi::xml_node& n) { return std::string(n.name()) == "DESCRIPTION"; });
  m_styleFile = path;
  m_styleName = CString(afx::NarrowToWide(description.child_value("NAME")).c_str());
  const pugi::xml_node colors = doc.document_element().child("COLORS");
  m_styleTop = ParseColor(colors.child_value("TOPBAND_TOP"));
  m_styleBottom = ParseColor(colors.child_value("TOPBAND_BOTTOM"));
  static const char* const pageKeys[PageColorCount] = {"PAGE_FACE",   "PAGE_HOT",  "PAGE_PRESSED",
                                                       "PAGE_BORDER", "PAGE_TEXT", "PAGE_SPLITTER"};
  // Every entry is overwritten, so no colour of the previous style survives a key that the new
  // file lacks.
  for (int i = 0; i < PageColorCount; ++i) m_stylePage[i] = ParseColor(colors.child_value(pageKeys[i]));
  OnUpdateSystemColors();
  return true;
}

namespace {
// Gradient vertices carry 16 bits per channel, so the byte moves to the upper half: 0xCC becomes
// 0xCC00.
COLOR16 C16(BYTE c) { return static_cast<COLOR16>(c << 8); }
// Halfway between a colour and white.
COLORREF Lighter(COLORREF c) {
  // Rounded down per channel: 240 becomes 247, and 255 stays 255.
  return RGB((GetRValue(c) + 255) / 2, (GetGValue(c) + 255) / 2, (GetBValue(c) + 255) / 2);
}
}  // namespace

void CHtVisualManager::OnUpdateSystemColors() {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  m_bandBottom = m_styleBottom != CLR_INVALID ? m_styleBottom : face;
  m_bandTop = m_styleTop != CLR_INVALID ? m_styleTop : Lighter(face);
  constexpr int kButtonShadow = 16;
  // In the same order as the keys in LoadStyle, since both are indexed by the page colour.
  const COLORREF system[PageColorCount] = {RGB(236, 236, 236),         RGB(229, 241, 251),         RGB(204, 228, 247),
                                           GetSysColor(kButtonShadow), GetSysColor(COLOR_BTNTEXT), RGB(214, 219, 233)};
  for (int i = 0; i < PageColorCount; ++i) m_page[i] = m_stylePage[i] != CLR_INVALID ? m_stylePage[i] : system[i];
}

void CHtVisualManager::OnFillPageButton(CDC* pDC, const CRect& rect, bool hot, bool pressed) const {
  if (!pDC || rect.IsRectEmpty()) return;
  // Pressed wins over hot when both are set.
  pDC->FillSolidRect(&rect, m_page[pressed ? PagePressed : hot ? PageHot : PageFace]);
  pDC->Draw3dRect(&rect, m_page[PageBorder], m_page[PageBorder]);
}

COLORREF CHtVisualManager::GetPageButtonTextColor(bool, bool) const { return m_page[PageText]; }

void CHtVisualManager::OnDrawPageSplitter(CDC* pDC, const CRect& rect) const {
  if (pDC && !rect.IsRectEmpty()) pDC->FillSolidRect(&rect, m_page[PageSplitter]);
}

void CHtVisualManager::OnDrawTopBand(CDC* pDC, const CRect& band) {
  // Remembered even when nothing is drawn, for a null device context or an empty band.
  m_lastTopBand = band;
  if (!pDC || band.IsRectEmpty()) return;
  TRIVERTEX v[2] = {
      {band.left, band.top, C16(GetRValue(m_bandTop)), C16(GetGValue(m_bandTop)), C16(GetBValue(m_bandTop)), 0},
      {band.right, band.bottom, C16(GetRValue(m_bandBottom)), C16(GetGValue(m_bandBottom)),
       C16(GetBValue(m_bandBottom)), 0}};
  // Vertex 0 is the upper left corner and vertex 1 the lower right; the vertical mode blends from
  // the top colour down to the bottom one.
  GRADIENT_RECT gr{0, 1};
  pDC->GradientFill(v, 2, &gr, 1, GRADIENT_FILL_RECT_V);
}

namespace {
// The order is a contract: 0 and 1 are the band colours, and from 2 on index - 2 is the page
// colour. GetColor, SetColor and SaveStyle rely on it.
const char* const kKeys[CHtVisualManager::kColorKeys] = {"TOPBAND_TOP", "TOPBAND_BOTTOM", "PAGE_FACE",
                                                         "PAGE_HOT",    "PAGE_PRESSED",   "PAGE_BORDER",
                                                         "PAGE_TEXT",   "PAGE_SPLITTER"};
}  // namespace

const char* CHtVisualManager::ColorKey(int index) { return index >= 0 && index < kColorKeys ? kKeys[index] : ""; }

int CHtVisualManager::ColorIndex(const char* key) {
  // A null key skips the loop and gives -1; the comparison is case-sensitive.
  for (int i = 0; key && i < kColorKeys; ++i)
    if (std::string(key) == kKeys[i]) return i;
  return -1;
}

// Gives the colour in use, which may be a fallback that the style itself doesn't set.
COLORREF CHtVisualManager::GetColor(int index) const {
  if (index == 0) return m_bandTop;
  if (index == 1) return m_bandBottom;
  return index >= 2 && index < kColorKeys ? m_page[index - 2] : CLR_INVALID;
}

// CLR_INVALID takes the style's own colour away, so the fallback shows again. An index out of
// range changes no colour.
void CHtVisualManager::SetColor(int index, COLORREF color) {
  if (index == 0)
    m_styleTop = color;
  else if (index == 1)
    m_styleBottom = color;
  else if (index >= 2 && index < kColorKeys)
    m_stylePage[index - 2] = color;
  OnUpdateSystemColors();
}

bool CHtVisualManager::SaveStyle() const {
  // Without a style loaded before there is no file to write to.
  if (m_styleFile.IsEmpty()) return false;
  const std::string path = AfxNativePath(m_styleFile);
  pugi::xml_document doc;
  // The file is read afresh and only its colours are changed, so its other nodes are kept.
  if (!doc.load_file(path.c_str()) || !doc.document_element()) return false;
  pugi::xml_node colors = doc.document_element().child("COLORS");
  if (!colors) colors = doc.document_element().append_child("COLORS");
  const COLORREF own[kColorKeys] = {m_styleTop,     m_styleBottom,  m_stylePage[0], m_stylePage[1],
                                    m_stylePage[2], m_stylePage[3], m_stylePage[4], m_stylePage[5]};
  for (int i = 0; i < kColorKeys; ++i) {
    // Colours the style leaves open aren't written, so a fallback doesn't become a fixed colour in
    // the file.
    if (own[i] == CLR_INVALID) continue;
    pugi::xml_node node = colors.child(kKeys[i]);
    // An existing node is reused, so saving again doesn't pile up entries for the same key.
    if (!node) node = colors.append_child(kKeys[i]);
    const std::string text = std::to_string(GetRValue(own[i])) + "," + std::to_string(GetGValue(own[i])) + "," +
                             std::to_string(GetBValue(own[i]));
    node.text().set(text.c_str());
  }
  // Written beside the file and renamed, so a failed write keeps the old one.
  const std::string temp = path + ".tmp";
  if (!doc.save_file(temp.c_str())) return false;
  return std::rename(temp.c_str(), path.c_str()) == 0;
}
