// The look of the program's windows: one process-wide visual manager,
// installed by the application and destroyed at its end.
#pragma once

#include "afx/wintypes.h"

class AFX_EXT_CLASS CMFCVisualManager {
 public:
  virtual ~CMFCVisualManager();
  // The manager in use; null when none is installed.
  static CMFCVisualManager* GetInstance();
  // Installs the manager (taking ownership) in place of the one in use.
  static void SetDefaultManager(CMFCVisualManager* manager);
  static void DestroyInstance();
  // The system colours changed: the manager takes the new ones.
  virtual void OnUpdateSystemColors() {}
};
