// The tool-tip parameters per kind of tool tip.
#include "afx/ui/tooltipmanager.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

std::mutex g_mutex;
std::map<UINT, std::pair<CRuntimeClass*, CMFCToolTipInfo>>& Kinds() {
  static std::map<UINT, std::pair<CRuntimeClass*, CMFCToolTipInfo>> kinds;
  return kinds;
}

}  // namespace

void CTooltipManager::SetTooltipParams(UINT types, CRuntimeClass* tooltipClass, const CMFCToolTipInfo* params) {
  std::lock_guard lock(g_mutex);
  for (UINT bit = 1; bit != 0 && bit <= AFX_TOOLTIP_TYPE_ALL; bit <<= 1)
    if (types & bit) Kinds()[bit] = {tooltipClass, params ? *params : CMFCToolTipInfo()};
}

bool CTooltipManager::GetTooltipParams(UINT type, CMFCToolTipInfo& params, CRuntimeClass** tooltipClass) {
  std::lock_guard lock(g_mutex);
  const auto it = Kinds().find(type);
  params = it != Kinds().end() ? it->second.second : CMFCToolTipInfo();
  if (tooltipClass) *tooltipClass = it != Kinds().end() ? it->second.first : nullptr;
  return it != Kinds().end();
}

void CTooltipManager::Reset() {
  std::lock_guard lock(g_mutex);
  Kinds().clear();
}
