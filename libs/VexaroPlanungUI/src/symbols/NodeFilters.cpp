/*
 * Decides from a node's leaves whether a symbol or page applies to the running version, region and
 * beta state: 1 lets it through, 0 does not. Version and region are fetched from the localizer on
 * first use and kept until ForgetProcessValues. A null node or a missing leaf passes the single
 * checks for version, region and beta code.
 */
#include "VexaroPlanungUI/symbols/NodeFilters.h"

#include <optional>

#include "corebase/BetaCode.h"
#include "corebase/DataTree.h"
#include "corebase/Localizer.h"

namespace NodeFilters {
namespace {

std::optional<CString>& VersionName() {
  static std::optional<CString> value;
  return value;
}

std::optional<CString>& RegionToken() {
  static std::optional<CString> value;
  return value;
}

const CString& GetVersion() {
  auto& v = VersionName();
  if (!v) v = CLocalizer::instance()->GetVersionName();
  return *v;
}

const CString& GetRegion() {
  auto& r = RegionToken();
  if (!r) {
    CString token = CLocalizer::instance()->GetMyRegionsToken();
    // Region leaves are compared with this mapped token, so UKR follows the entries for RUS.
    if (token == L"UKR") token = L"RUS";
    r = token;
  }
  return *r;
}

}  // namespace

void ForgetProcessValues() {
  VersionName().reset();
  RegionToken().reset();
}

// A leading '-' excludes the listed versions; '+' or no sign admits just those. For version "12",
// "+11:12" gives 1, "-12:13" gives 0 and "+120" gives 0, because a match has to end at ':' or at
// the end of the text.
int CheckTqmVersion(const CNode* node) {
  if (!node) return 1;
  const CLeaf* leaf = node->FindLeaf(L"Version");
  if (!leaf) return 1;
  const std::wstring text = leaf->GetRawData().GetString();
  const std::wstring version = GetVersion().GetString();
  const wchar_t sign = (!text.empty() && (text[0] == L'+' || text[0] == L'-')) ? text[0] : L'+';
  if (!version.empty()) {
    for (size_t p = text.find(version); p != std::wstring::npos; p = text.find(version, p + 1)) {
      const size_t end = p + version.size();
      if (end == text.size() || text[end] == L':') return sign == L'+' ? 1 : 0;
    }
  }
  return sign == L'-' ? 1 : 0;
}

int CheckRegion(const CNode* node) {
  if (!node) return 1;
  // Each Region leaf has to pass; one whose sign is neither '+' nor '-' has no effect.
  for (const CLeaf* leaf = node->FindLeaf(L"Region"); leaf; leaf = node->FindLeaf(L"Region", leaf)) {
    const CString sign = leaf->GetValue(1);
    const CString region = leaf->GetValue(2);
    if (sign == L"-" && region == GetRegion()) return 0;
    if (sign == L"+" && region != GetRegion()) return 0;
  }
  return 1;
}

int CheckBetaCode(const CNode* node) {
  if (!node) return 1;
  const CLeaf* leaf = node->FindLeaf(L"BetaCode");
  if (!leaf) return 1;
  return BetaCode::Check(leaf->GetRawData()) ? 1 : 0;
}

int CheckDebug(const CNode*) { return 0; }

int CheckSymbolFilters(const CNode* node) {
  if (CheckTqmVersion(node) && CheckBetaCode(node)) return 1;
  return CheckDebug(node);
}

int CheckPageFilters(const CNode* node) {
  if (CheckTqmVersion(node) && CheckRegion(node) && CheckBetaCode(node)) return 1;
  return CheckDebug(node);
}

}  // namespace NodeFilters
