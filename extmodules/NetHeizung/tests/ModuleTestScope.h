// The extension module's state around one test: its element classes and an empty scheme at the
// start; at the end the project, the classes, the messages, the network module object, the scheme,
// its state and its drawing given up, the working drawing and the module items restored.
#pragma once

#include <HostBridge/HostBridgeInterface.h>
#include <calcbase/ModuleTree.h>

#include <memory>
#include <vector>

#include "NetHeizung/NetModule.h"
#include "arx/arx.h"

class CModuleTestScope {
 public:
  CModuleTestScope()
      : m_working(acdbHostApplicationServices()->workingDatabase()), m_modules(CHtModuleRegistry::instance().items()) {
    if (!NetApp().Scheme().GetOrImplPtr()) NetApp().InitInstance();
    htRegisterElexClass(kKindBuilding, &CElexGebaeude::make);
    htRegisterElexClass(kKindStorey, &CElexGeschoss::make);
    htRegisterElexClass(GetRiserKind(), &CElexStrang::make);
    NetApp().NewScheme();
    SchemeController().reset();
  }
  // The project the test worked on goes before the element classes.
  void End(std::unique_ptr<CProElement>& project) {
    htSetProjekt(nullptr);
    project.reset();
    htResetElementClasses();
    htClearAllMessages();
    HostModule().SetNetModulePtr(nullptr);
    NetApp().NewScheme();
    SchemeController().reset();
    HostBridgeInterface::deleteDb(NetMedium().moduleName);
    acdbHostApplicationServices()->setWorkingDatabase(m_working);
    // The module items as they were (InitModule adds the module's own).
    CHtModuleRegistry::instance().clear();
    for (CHtModuleItem* item : m_modules) CHtModuleRegistry::instance().add(item);
  }

 private:
  AcDbDatabase* m_working;
  std::vector<CHtModuleItem*> m_modules;
};
