// What a batch driver reaches of an extension module of a network medium
// (NetHeizung, NetTrinkw): the module's scheme kept in the open project's
// elements and the workflow prepare -> draw -> check -> calculate -> label ->
// publish. The library hands it out through its C entry "NetSchemeModule";
// the driver links none of the module's classes.
#pragma once

#include <afx/string.h>

#include <vector>

class CKdRnModuleExports;
class CSgFiler;

class CNetSchemeModule {
 public:
  // One report as the module published it into the desktop's lists.
  struct Published {
    int kind = 0;  // 1 error, 2 warning
    CString text;
    int storey = -1, strang = -1, side = -1, symbol = -1;  // the symbol position, -1 when none
    unsigned elementId = 0;                                // the reported component's element, 0 when none
  };

  virtual ~CNetSchemeModule() = default;
  // The module's name ("NetHeizung"), its module number and the scheme's net type.
  virtual const wchar_t* ModuleName() const = 0;
  virtual unsigned ModuleNumber() const = 0;
  virtual int NetType() const = 0;
  // The scheme (its storeys and risers live in the project's elements).
  virtual CSgFiler& Scheme() = 0;
  // What the desktop runs after it has read a project.
  virtual void AfterProjectLoaded() = 0;
  // Puts the storeys, risers and settings of another scheme into the open
  // project: missing storeys and risers are made through the bridge. False
  // with the reason when the project cannot take it.
  virtual bool PutScheme(const CSgFiler& from, CString& why) = 0;
  // The workflow steps in their order.
  virtual bool PrepareDrawing() = 0;
  virtual int DrawScheme(int parameter) = 0;
  virtual bool CheckBeforeCalculation() = 0;
  virtual bool Calculate() = 0;
  virtual bool RunNetworkLabelling() = 0;
  virtual void PublishReports() = 0;
  // The reports of the last publishing, in list order.
  virtual const std::vector<Published>& PublishedReports() const = 0;
  // The medium's network module object; null when none is linked.
  virtual CKdRnModuleExports* NetModule() = 0;
  // The bill of materials of the scheme as an ASD file, as the scheme page exports it: the default
  // file name ("<project>_HZ" and its siblings), and the export (drawn and calculated first when
  // needed), written beside the target and put in its place when complete. False with the reason
  // when nothing was written; an old file then stays.
  virtual CString DefaultAsdName() const = 0;
  // The open project's file, as the desktop's project document names it.
  virtual void SetProjectPath(const CString& path) = 0;
  virtual bool ExportMaterialAsd(const CString& path, CString& why) = 0;
  // The module's data of an identifier as text (2365: the scheme, when it is not empty); false when
  // there is none.
  virtual bool GetModuleData(int identifier, CString& text) const = 0;
};

// The C entry of the library (a function without arguments).
using NetSchemeModuleEntry = CNetSchemeModule* (*)();
