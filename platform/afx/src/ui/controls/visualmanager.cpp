/*
 * Owns the one visual manager in a function-local unique_ptr: setting another deletes the old one,
 * and GetInstance gives null while none is set.
 */
#include "afx/ui/visualmanager.h"

#include <memory>

namespace {
std::unique_ptr<CMFCVisualManager>& Slot() {
  static std::unique_ptr<CMFCVisualManager> slot;
  return slot;
}
}  // namespace

CMFCVisualManager::~CMFCVisualManager() = default;
CMFCVisualManager* CMFCVisualManager::GetInstance() { return Slot().get(); }
void CMFCVisualManager::SetDefaultManager(CMFCVisualManager* manager) { Slot().reset(manager); }
void CMFCVisualManager::DestroyInstance() { Slot().reset(); }
