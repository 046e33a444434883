// The module object of the plug-in through which the extension modules reach
// the scheme functions, and the host module objects that the extension
// modules register per net type (their project's side of the scheme).
#pragma once

#include "VexaroKDUI/KdUiExport.h"
#include "VexaroKDUI/SgTypes.h"
#include "afx/string.h"

// An extension module's object for one net type.
class KDUI_API COrNetModuleExports {
 public:
  virtual ~COrNetModuleExports() = default;
  // A change notice of the scheme for the host's project.
  virtual void notifySchemeChanged() = 0;
  // The host selects that project element.
  virtual void selectProjectElement(int elementId) = 0;
  virtual void getProjectPath(CString& path) = 0;
};

// The heating extension module's object: radiator elements of its project.
class KDUI_API COrNetHeizung : public COrNetModuleExports {
 public:
  // Links the radiator element to the riser with that index.
  virtual void moveRadiatorToStrang(int elementId, int strangIndex) = 0;
  // Marks the element as connected to the scheme (1) or released (0).
  virtual void setElementConnected(int elementId, int connected) = 0;
};

class KDUI_API CKdUiModule {
 public:
  // The one module object of the process.
  static CKdUiModule* GetImplPtr();

  // Registers the host module object of a net type (null unregisters);
  // answers the net type.
  int SetHostModule(COrNetModuleExports* host, SG::ENetType net);
  COrNetModuleExports* GetHostModule(SG::ENetType net) const;

 private:
  COrNetModuleExports* m_hosts[4] = {};
};
