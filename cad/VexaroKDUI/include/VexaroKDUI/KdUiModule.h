// The module object of the plug-in through which the extension modules reach
// the scheme functions, and the host module objects that the extension
// modules register per net type (their project's side of the scheme).
#pragma once

#include "VexaroKDUI/KdUiExport.h"
#include "VexaroKDUI/SgTypes.h"
#include "afx/collections.h"
#include "afx/string.h"
#include "arx/db.h"

class CKdRnModuleExports;
class CNode;
class CSgFiler;
class CWnd;

// An extension module's object for one net type.
class KDUI_API COrNetModuleExports {
 public:
  virtual ~COrNetModuleExports() = default;
  // A change notice of the scheme for the host's project.
  virtual void notifySchemeChanged() = 0;
  // The host selects that project element.
  virtual void selectProjectElement(int elementId) = 0;
  virtual void getProjectPath(CString& path) = 0;
  // The picture shown as logo in the title block of a drawn scheme; empty
  // when there is none.
  virtual void getLogoFile(CString& path) { path.Empty(); }

  // The network module of the medium; null while it is not loaded.
  CKdRnModuleExports* GetNetModulePtr() const { return m_netModule; }
  void SetNetModulePtr(CKdRnModuleExports* module) { m_netModule = module; }
  // Takes the network module that its library published under the net
  // type's name ("KDNETTRINKW_PTR" ...); an entry that holds no network
  // module object is refused (logged) and leaves no link. True when linked.
  bool LinkPublishedNetModule(SG::ENetType net);

 protected:
  CKdRnModuleExports* m_netModule = nullptr;
};

// The heating extension module's object: radiator and manifold elements of
// its project. Elements are passed as the host's element pointers, ids as
// plain integers; an id without element does nothing.
class KDUI_API COrNetHeizung : public COrNetModuleExports {
 public:
  // Links the element's riser child to the riser with that index.
  virtual void setElementRiserLink(int elementId, int strangIndex) = 0;
  // Marks the element as built into the scheme (1) or released (0).
  virtual void setElementBuilt(int elementId, int built) = 0;
  // For a radiator element its built value (non-zero: already in a scheme).
  virtual int isElementBuilt(void* element) = 0;
  // 1 when the radiator is linked to a manifold element.
  virtual int isElementOnManifold(void* element) = 0;
  // The radiator's data tree with a leaf "Room"; the caller owns it.
  virtual CNode* getRadiatorNode(void* element) = 0;
  virtual CNode* getManifoldNode(void* element) = 0;
  // The heating project's tree into `node` (the caller owns it); 1 when given.
  virtual int getElementNode(void* element, CNode** node) = 0;
  // The storey index of a radiator element; 0 for other elements.
  virtual int getElementStoreyIndex(void* element, int* storey) = 0;
  // The host opens the element's data.
  virtual int queryElement(int elementId) = 0;
  // A radiator element for a placed radiator; its id, 0 on failure.
  virtual int createDefaultRadiator(int storey, int strang, int a, int b, int c, int d, double e) = 0;
  // Appends the data trees of the riser's manifolds; the array's new length.
  // The caller owns the trees.
  virtual int getRiserManifoldNodes(int strangIndex, CArray<CNode*, CNode*>& nodes) = 0;
  virtual void setElementName(int elementId, const CString& name) = 0;
  // Links the element itself to the riser.
  virtual void setElementRiser(int elementId, int strangIndex) = 0;
  // "%s, %s" of the element's second text and its name; empty without element.
  virtual void getElementDisplayName(int elementId, CString& text) = 0;
};

// The registry name under which the network module of a net type publishes
// its object; null for an unknown net type.
KDUI_API const wchar_t* NetModuleRegistryName(SG::ENetType net);
// The object published under the name when it is a network module object
// (checked by its run-time class), else null.
KDUI_API CKdRnModuleExports* PublishedNetModule(const wchar_t* registryName);

using CSymbolPtrArray = CArray<SG::tSymbol*, SG::tSymbol*>;

class KDUI_API CKdUiModule {
 public:
  // The one module object of the process.
  static CKdUiModule* GetImplPtr();

  // The operations in the order of their slots.
  virtual CWnd* CreateSchemeGenerator(CSgFiler* scheme, CWnd* parent);
  virtual CWnd* CreateOptionsDialog(CSgFiler* scheme, CWnd* parent);
  virtual CWnd* CreateStoreyOptionsDialog(CSgFiler* scheme, CWnd* parent);
  virtual int DrawScheme(CSgFiler* scheme, const SG::tSchemeDrawParams& params);
  virtual int EraseScheme(CSgFiler* scheme);
  virtual int ReservedQuery(int a, int b, int c);
  virtual void SetDrawingText(CSgFiler* scheme, const CString& key, const CString& value);
  virtual int SetSchemeLinesErased(CSgFiler* scheme, bool erased);
  virtual void PlaceMetersBeforeConnections(CSgFiler* scheme);
  virtual SG::tSymbol* FindSymbolByObjectId(CSgFiler* scheme, const AcDbObjectId& id);
  virtual SG::tSymbol* FindSymbolByElementId(CSgFiler* scheme, int elementId);
  // The position of the drawn symbol of the element; an invalid one when there is none.
  virtual SG::tSymbolPos FindSymbolPosByElementId(CSgFiler* scheme, int elementId);
  virtual CSymbolPtrArray& CollectStoreySymbols(SG::tStorey& storey);
  // Registers the host module object of a net type (null unregisters);
  // answers the net type.
  virtual int SetHostModule(COrNetModuleExports* host, SG::ENetType net);
  virtual COrNetModuleExports* GetHostModule(SG::ENetType net) const;
  virtual CKdRnModuleExports* GetNetModule(SG::ENetType net) const;
  virtual int EnsureNetModuleReady(SG::ENetType net, bool synchronous);
  virtual void CollectRadiatorSymbols(CSgFiler* scheme, CSymbolPtrArray& list, int strangFilter);
  virtual void SetRadiatorDataFromNode(SG::tSymbol& symbol, const CNode* node);
  virtual int SetEntityXDataTexts(const AcDbObjectId& entity, const CString& texts1, const CString& texts2);
  virtual void SetManifoldDataFromNode(SG::tSymbol& symbol, const CNode* node);
  virtual void SetHostValues(int message1, int message2, int message3);
  virtual void InitSchemeDrawing();
  virtual void UpdateUsageUnitObjects(CSgFiler* scheme);
  virtual int EditSymbolComponent(CSgFiler* scheme, SG::tSymbol& symbol, CWnd* parent);

  int HostMessage(int index) const { return index >= 1 && index <= 3 ? m_hostMessages[index - 1] : 0; }

 protected:
  CKdUiModule() = default;
  ~CKdUiModule() = default;

 private:
  COrNetModuleExports* m_hosts[4] = {};
  int m_hostMessages[3] = {};
};

// Handle text of an object and the object of a handle in the working drawing.
KDUI_API CString ToHandle(const AcDbObjectId& id);
KDUI_API AcDbObjectId ToObjectId(const CString& handle);

// The byte block of the "VEXARO" extended data with the two text blocks:
// the first 1106 bytes of the old block, then the texts, the text height
// and the flags; 2114 bytes.
constexpr int kEntityTextsPrefix = 1106;
constexpr int kEntityTextsBlockSize = 2114;

// The extended data of an object as text: one line "<group>:<value>" per
// item, lines ended by CR LF.
KDUI_API CString XDataToText(const resbuf* chain);
// A station record written with an old record version (the four values
// after "_BT" with k 5 to 9) becomes the current form; other texts stay.
KDUI_API CString UpdateStationRecordText(const CString& text);
