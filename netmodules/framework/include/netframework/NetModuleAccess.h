// What the framework's model-free code needs of a network module (its
// settings, captured network, component creation, bill-of-material export
// and project reload), handed over through one object that the module's
// module object sets. Without it every operation answers as for a missing
// network.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>

#include "netframework/CatalogList.h"

#include <memory>
#include <vector>

class CASCIIExport;
class CComboBox;
class CWnd;
class DimTabBufferClass;
class ReportElementIds;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;

// One component created from its drawing element for a single operation;
// deleted when the operation ends.
class CNetComponentAccess {
 public:
  virtual ~CNetComponentAccess() = default;
  virtual int typeNumber() const = 0;
  virtual CString getLabelRef(const CString& kind) const = 0;
  virtual void removeLabelRefs(const CString& kind) = 0;
  virtual void addLabelRef(const CString& label, const CString& kind) = 0;
  // The component's property dialog; the dialog's answer.
  virtual int showPropertiesDialog(CWnd* parent) = 0;
  // Saves the records of these kinds (2 component, 8 connections, 9 materials).
  virtual bool saveXData(const std::vector<int>& kinds) = 0;
};

// The captured network as the text export sees it. Objects are named by
// their address in the process only to link entries of one snapshot.
struct NetSnapshot {
  struct Connection {
    const void* object = nullptr;
    double x = 0, y = 0, z = 0;
    bool leadsToComponent = false;
    CString connectedId;
  };
  struct Component {
    const void* object = nullptr;
    CString id;
    std::vector<Connection> connections;
  };
  struct Section {
    const void* object = nullptr;
    std::vector<const void*> components;
  };
  struct FlowPath {
    const void* object = nullptr;
    std::vector<Section> sections;
  };
  struct Installation {
    const void* object = nullptr;
    std::vector<FlowPath> flowPaths;
  };
  std::vector<Component> components;
  std::vector<Installation> installations;
};

class CNetModuleAccess {
 public:
  virtual ~CNetModuleAccess() = default;

  // ---- settings
  virtual bool hasSettings() const = 0;
  virtual void setDefaultPipeSystem(bool rigid, const CString& name) = 0;
  virtual void setDeactivatedPipes(const CString& text) = 0;
  virtual CString catalogKey() const = 0;
  // Stores key and text in the settings and writes them to the drawing.
  virtual void setCatalog(const CString& key, const CString& text) = 0;
  virtual void setNetworkState(int state) = 0;
  virtual DimTabBufferClass* pipeTableBuffer() = 0;
  // The module's catalogue list (null when none).
  virtual const CatalogEntryArray* catalogEntries() const = 0;

  // ---- the captured network
  virtual bool isNetworkCaptured() const = 0;
  // False without a captured network.
  virtual bool snapshotNetwork(NetSnapshot& out) const = 0;
  // The installation to print (null for all); swapped for the text export.
  virtual void* installationToPrint() const = 0;
  virtual void setInstallationToPrint(void* installation) = 0;
  // Adds the installations to an output dialog's box (item data: the
  // installation), alphabetically when sorted.
  virtual void fillInstallationCombo(CComboBox* combo, bool sorted) = 0;
  virtual CString installationDisplayName(void* installation) const = 0;
  // Errors and warnings of the network's report list.
  virtual int openErrorsAndWarnings() const = 0;
  // Identifier of a component, and those of the components of a flow path
  // in flow order (for the reports handed to the desktop side).
  virtual CString componentId(const vxNetBauteil* component) const = 0;
  virtual void flowPathComponentIds(const vxNetFliessweg* flowPath, ReportElementIds& ids) const = 0;
  // Type number and network-end flag of a component; false for none.
  virtual bool describeComponent(const vxNetBauteil* component, int& type, bool& netEnd) const = 0;
  // Shows a report's element in the drawing: the component, else the
  // section's elements, else the flow path's sections.
  virtual void showInDrawing(vxNetBauteil* component, vxNetTeilstrecke* section, vxNetFliessweg* flowPath) = 0;
  // The zoom box of a report location (the point, else the element's extents, widened).
  virtual void reportLocationExtents(vxNetFliessweg* flowPath, vxNetTeilstrecke* section, vxNetBauteil* component,
                                     const vxBasePoint3d& point, vxBaseExtents& box) = 0;

  // ---- components of the drawing
  virtual std::unique_ptr<CNetComponentAccess> createComponent(const CString& id) = 0;

  // ---- bill of materials
  virtual void exportBillOfMaterials(const CString& format, const CString& path) = 0;
  virtual void exportBillOfMaterials(CASCIIExport& tree) = 0;

  // ---- project
  virtual bool reloadProjectData(const CString& document) = 0;
};

// The module's access object (not owned; null when none is set).
CNetModuleAccess* GetNetModuleAccess();
void SetNetModuleAccess(CNetModuleAccess* access);
