// The drinking-water module's access object: what the framework's model-free
// code (module object base, print and report dialogs, article lookups) asks
// of the module's settings, captured network and components.
#include "potablenet/ModuleAccess.h"

#include <PipeTab/DimTab.h>
#include <netcommon/ASCIIExport.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ReportElementIds.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/ComponentHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetAnschluss.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/ProjectData.h"
#include "potablenet/Stueckliste.h"

namespace {

// A component made from its drawing element for one operation.
class TwComponentAccess : public CNetComponentAccess {
 public:
  // Takes ownership: the component is deleted together with this object, so the caller must not
  // delete it. The other methods use the pointer unchecked, so it must not be null;
  // createComponent filters that case out.
  explicit TwComponentAccess(vxNetBauteil* component) : m_component(component) {}
  int typeNumber() const override { return m_component->getTypeCode(); }
  CString getLabelRef(const CString& kind) const override { return m_component->getLabelRef(kind); }
  void removeLabelRefs(const CString& kind) override { m_component->removeLabelRefs(kind); }
  void addLabelRef(const CString& label, const CString& kind) override { m_component->addLabelRef(label, kind); }
  int showPropertiesDialog(CWnd* parent) override {
    return static_cast<int>(m_component->showPropertiesDialog(parent));
  }
  // The numbers are cast to filer types without a range check and keep their order, so callers
  // must pass valid values.
  bool saveXData(const std::vector<int>& kinds) override {
    vxFilerTypeArray list;
    for (int kind : kinds) list.Add(static_cast<Vexaro::FilerType>(kind));
    return m_component->saveXData(list);
  }

 private:
  std::unique_ptr<vxNetBauteil> m_component;
};

// Holds no data of its own. Settings, container and pool are looked up again in each call that
// needs them, so no pointer goes stale between calls when the network is renewed.
class TwModuleAccess : public CNetModuleAccess {
 public:
  bool hasSettings() const override { return GetModuleSettings() != nullptr; }

  void setDefaultPipeSystem(bool rigid, const CString& name) override {
    // The conditional selects the member itself, not a copy, so the assignment writes into the
    // settings: rigid true sets defaultRigidPipeSystem, false sets defaultFlexiblePipeSystem.
    // Without settings the name is dropped.
    if (C1988Config* c = GetModuleSettings()) (rigid ? c->defaultRigidPipeSystem : c->defaultFlexiblePipeSystem) = name;
  }

  void setDeactivatedPipes(const CString& text) override {
    if (C1988Config* c = GetModuleSettings()) c->deactivatedPipeSystems = text;
  }

  CString catalogKey() const override {
    const C1988Config* c = GetModuleSettings();
    return c ? c->catalogueKey : CString();
  }

  // Unlike the other setters here, this one also calls saveToDrawing. Key and name are both set
  // before that call, so they are saved as a pair.
  void setCatalog(const CString& key, const CString& text) override {
    C1988Config* c = GetModuleSettings();
    if (!c) return;
    c->catalogueKey = key;
    c->catalogueName = text;
    c->saveToDrawing();
  }

  void setNetworkState(int state) override {
    if (C1988Config* c = GetModuleSettings()) c->networkState = state;
  }

  DimTabBufferClass* pipeTableBuffer() override { return GetPipeTableBuffer(); }
  const CatalogEntryArray* catalogEntries() const override { return &GetCatalogEntries(); }

  // A state of 0 is enough to make this false, even while container and pool still exist.
  // snapshotNetwork relies on the container and pool checks and then uses both without testing
  // them again.
  bool isNetworkCaptured() const override {
    const C1988Config* c = GetModuleSettings();
    return c && c->networkState > 0 && GetNetContainer() && ModuleComponentPool();
  }

  bool snapshotNetwork(NetSnapshot& out) const override {
    // Cleared before the check, so a false return leaves an empty snapshot and not the caller's
    // earlier content.
    out = NetSnapshot();
    if (!isNetworkCaptured()) return false;
    vxNetBauteilIterator components(ModuleComponentPool());
    for (vxNetBauteil* b = components.first(); b; b = components.next()) {
      out.components.push_back(SnapshotOfComponent(*b));
    }
    vxNetAnlageArray installations;
    GetNetContainer()->collectAnlagen(installations, false);
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
      NetSnapshot::Installation installation;
      // The snapshot keeps pointers into the live network as object values, so they are valid only
      // as long as those network objects exist.
      installation.object = installations[i];
      const vxNetFliesswegArray& paths = installations[i]->getFliesswege();
      for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
        NetSnapshot::FlowPath path;
        path.object = paths[p];
        for (INT_PTR s = 0; s < paths[p]->getTeilstreckenCount(); ++s) {
          const vxNetTeilstrecke* ts = paths[p]->getTeilstreckeAt(s);
          // Skipped sections leave no gap, so positions in the snapshot can differ from those in
          // the flow path: with three sections and a null second one, the third is stored at index
          // 1.
          if (!ts) continue;
          NetSnapshot::Section section;
          section.object = ts;
          for (INT_PTR b = 0; b < ts->getBauteilCount(); ++b) section.components.push_back(ts->getBauteilAt(b));
          // Moving hands over the component list without copying it; section must not be read
          // after this.
          path.sections.push_back(std::move(section));
        }
        installation.flowPaths.push_back(std::move(path));
      }
      out.installations.push_back(std::move(installation));
    }
    return true;
  }

  void* installationToPrint() const override {
    const vxNetContainer* net = GetNetContainer();
    return net ? net->getCurrentAnlage() : nullptr;
  }

  void setInstallationToPrint(void* installation) override {
    // The cast checks nothing, so the pointer must really be a vxNetAnlage, such as one from
    // installationToPrint. Null is passed on as well.
    if (vxNetContainer* net = GetNetContainer()) net->setCurrentAnlage(static_cast<vxNetAnlage*>(installation));
  }

  void fillInstallationCombo(CComboBox* combo, bool sorted) override {
    if (const vxNetContainer* net = GetNetContainer()) net->fillAnlagenCombo(combo, sorted);
  }

  CString installationDisplayName(void* installation) const override {
    return installation ? static_cast<vxNetAnlage*>(installation)->getDisplayName() : CString();
  }

  int openErrorsAndWarnings() const override {
    vxNetContainer* net = GetNetContainer();
    // The sum belongs to the first branch of the conditional: 2 errors and 3 warnings give 5, and
    // a missing container gives 0.
    return net ? net->getReports().countErrors() + net->getReports().countWarnings() : 0;
  }

  CString componentId(const vxNetBauteil* component) const override {
    return component ? component->getId() : CString();
  }

  void flowPathComponentIds(const vxNetFliessweg* flowPath, ReportElementIds& ids) const override {
    // Emptied before the null test, so a null flow path yields an empty list and not the ids of an
    // earlier call.
    ids.RemoveAll();
    if (flowPath) flowPath->collectComponentIds(ids);
  }

  // When it returns false, type and netEnd are left untouched, so callers must check the result
  // before reading them.
  bool describeComponent(const vxNetBauteil* component, int& type, bool& netEnd) const override {
    if (!component) return false;
    type = component->getTypeCode();
    netEnd = component->isNetEnd();
    return true;
  }

  // Only the first non-null argument counts, in the order component, section, flow path. With a
  // component given, the other two are ignored; with all three null, nothing happens.
  void showInDrawing(vxNetBauteil* component, vxNetTeilstrecke* section, vxNetFliessweg* flowPath) override {
    if (component) {
      component->showInDrawing();
    } else if (section) {
      section->highlightAll();
    } else if (flowPath) {
      for (INT_PTR s = 0; s < flowPath->getTeilstreckenCount(); ++s)
        if (vxNetTeilstrecke* ts = flowPath->getTeilstreckeAt(s)) ts->highlightAll();
    }
  }

  void reportLocationExtents(vxNetFliessweg* flowPath, vxNetTeilstrecke* section, vxNetBauteil* component,
                             const vxBasePoint3d& point, vxBaseExtents& box) override {
    GetReportLocationExtents(flowPath, section, component, point, box);
  }

  // Returns null for an empty id or when the factory yields no component. Otherwise the component
  // lives exactly as long as the returned object, so it must be kept until the operation is
  // finished.
  std::unique_ptr<CNetComponentAccess> createComponent(const CString& id) override {
    if (id.IsEmpty()) return nullptr;
    vxNetBauteil* component = CreateBauteilFromElement(GetBauteilFactoryMap(), id, true);
    if (!component) return nullptr;
    return std::make_unique<TwComponentAccess>(component);
  }

  // The bill of materials of the whole network, whatever the print dialog chose last.
  void exportBillOfMaterials(const CString& format, const CString& path) override {
    ExportStueckliste(format, path, nullptr, nullptr, true);
  }
  void exportBillOfMaterials(CASCIIExport& tree) override {
    // Reset comes before the container check, so without a network the caller gets an emptied tree
    // and no leftover rows.
    tree.reset();
    if (vxNetContainer* net = GetNetContainer()) FillStuecklisteExport(*net, nullptr, CString(), tree, nullptr);
  }

  bool reloadProjectData(const CString& document) override { return ReloadProjectData(document.GetString()); }
};

TwModuleAccess& Access() {
  // Created on the first call and then shared by all callers, so references to it stay valid until
  // the program's static objects are destroyed.
  static TwModuleAccess access;
  return access;
}

}  // namespace

CNetModuleAccess& GetTwModuleAccess() { return Access(); }
