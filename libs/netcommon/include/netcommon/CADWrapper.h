// The CAD contract of the network modules.
//
// Every network module reads and changes the drawing only through the one
// CADWrapper object that CadInterface::Get returns; the CAD bridge implements
// it. The modules are built against the order of the operations below, so
// that order is part of the contract: never insert, remove or move an
// operation. The number after each declaration is its slot.
//
// Objects cross the interface as handle texts (hexadecimal, no prefix; ""
// and "0" name no object), lists of objects as CStringArray, layer and type
// names that a module passes in as CStringList. A list that an operation
// fills is emptied by it first unless its description says otherwise.
#pragma once

#include "afx/collections.h"
#include "afx/string.h"
#include "afx/wintypes.h"
#include "netcommon/CADWrapperTypes.h"
#include "netcommon/vxBaseGeometry.h"

class CWnd;
class CNode;
class CDataTree;
class vxResbufList;
class vxNetAnschluss;
class vxReportUtil;
class CPfeilSettings;
class CNetPrintDialog;
struct vxAttribute;
struct clrInfo;

// The kind of CAD host that getHostType answers; the numbers are the contract's.
enum class HostKind : int {
  None = -1,       // no CAD wrapper (never an answer of getHostType)
  Editor = 0,      // a CAD host with an interactive editor
  Editorless = 1,  // the system's own drawing-database host: no editor, no interactive picks
  Families = 2,    // a building-model host: label families instead of blocks, systems instead of layers
};
static_assert(static_cast<int>(HostKind::Editor) == 0 && static_cast<int>(HostKind::Editorless) == 1 &&
              static_cast<int>(HostKind::Families) == 2);

typedef CArray<vxBasePoint3d, const vxBasePoint3d&> vxBasePoint3dArray;
typedef CArray<vxBaseExtents, const vxBaseExtents&> vxBaseExtentsArray;
typedef CArray<vxAttribute, const vxAttribute&> vxAttributeArray;
typedef CArray<vxNetAnschluss*, vxNetAnschluss*> vxNetAnschlussPtrArray;
typedef CArray<clrInfo, const clrInfo&> clrInfoArray;
typedef CArray<LabelElement, const LabelElement&> LabelElementArray;
typedef CArray<int, int> vxIntArray;
typedef CList<CatalogListEntry, const CatalogListEntry&> CatalogList;
// Air terminals by handle text, with their positions.
typedef CMap<CString, const CString&, vxBasePoint3d, const vxBasePoint3d&> vxPositionMap;
// Room nodes by the handle text of their contour; the nodes belong to the caller.
typedef CMap<CString, const CString&, CNode*, CNode*> vxRoomNodeMap;

class CADWrapper {
 public:
  // The network module on whose behalf an operation is called.
  enum enModuletype : int {
    MODULE_HEIZUNG = 1,      // heating
    MODULE_TRINKWASSER = 2,  // drinking water
    MODULE_ABWASSER = 3,     // waste water
    MODULE_KANAL = 4,        // air-duct network
    MODULE_GAS = 5,
    MODULE_NONE = 6,
    MODULE_KUEHLUNG = 7,  // cooling
    MODULE_SPRINKLER = 8,
  };

  // A module's document callback: gets a text that identifies the drawing
  // (may be null) and answers true. The first callback of
  // setDocumentCallbacks is called when a drawing is (re)initialised, the
  // second when a document is closed.
  typedef bool (*DocumentCallback)(const wchar_t* document);

  // getHostType as a HostKind (no slot of its own).
  HostKind getHostKind() { return static_cast<HostKind>(getHostType()); }

  // Host, application names, document callbacks, preselection.
  virtual int getHostType() = 0;                                                                 // 0
  virtual bool registerAppName(const CString& name) = 0;                                         // 1
  virtual void setDocumentCallbacks(DocumentCallback initialised, DocumentCallback closed) = 0;  // 2
  virtual bool getPreselectedObject(CString& handle) = 0;                                        // 3
  virtual int getPreselectedObjects(CStringArray& handles, const CStringList& types) = 0;        // 4
  virtual bool pickObject(const CString& prompt, CString& handle) = 0;                           // 5

  // Extended data and extension-dictionary records.
  virtual bool getXData(const CString& handle, vxResbufList& data, const CString& appName) = 0;  // 6
  virtual bool setXData(const CString& handle, vxResbufList& data) = 0;                          // 7
  virtual bool getObjectDictRecord(const CString& handle, const CString& recordName, vxResbufList& data,
                                   int& version) = 0;                                       // 8
  virtual bool askConnectedObjectFirst(const CString& handle, int first, int second) = 0;   // 9
  virtual bool askConnectedObjectSecond(const CString& handle, int first, int second) = 0;  // 10

  // Objects and selection.
  virtual bool isValidObject(const CString& handle) = 0;  // 11
  // The text is a handle or a point written as "x;y;z".
  virtual bool isInActiveView(const CString& handleOrPoint) = 0;  // 12
  virtual bool isShownInActiveView(const CString& handle) = 0;    // 13
  virtual bool deleteObject(const CString& handle) = 0;           // 14
  virtual bool selectObjects(const CString& mode, CStringArray& handles, const CStringList& layers,
                             const CStringList& types, const CString& prompt) = 0;  // 15
  virtual bool selectObjectsOnLayers(const CString& mode, CStringArray& handles, const CStringList& layers,
                                     const CString& prompt) = 0;                                         // 16
  virtual bool selectAnyObjects(const CString& mode, CStringArray& handles, const CString& prompt) = 0;  // 17
  virtual bool selectByLayersAndTypes(const CString& prompt, const CStringList& layers,
                                      const CStringList& types) = 0;                                // 18
  virtual bool getModelSpaceObjectsOnLayers(const CStringList& layers, CStringArray& handles) = 0;  // 19
  virtual CString getObjectLayer(const CString& handle) = 0;                                        // 20
  virtual CString getObjectType(const CString& handle) = 0;                                         // 21
  virtual CString getBlockName(const CString& handle) = 0;                                          // 22
  virtual CString getInsertBlockName(const CString& handle) = 0;                                    // 23
  virtual double getDrawingUnit(bool reread) = 0;                                                   // 24

  // Positions, points and connections.
  virtual bool getObjectPosition(const CString& handle, vxBasePoint3d& point) = 0;                    // 25
  virtual bool getInsertionPoint(const CString& handle, vxBasePoint3d& point, double& rotation) = 0;  // 26
  // Answers the number of points in the list.
  virtual int getObjectPoints(const CString& handle, vxBasePoint3dArray& points) = 0;  // 27
  // Appends to the records; the caller owns and deletes them.
  virtual bool getConnectionRecords(const CString& handle, const wchar_t* pattern, int mode,
                                    vxNetAnschlussPtrArray& records) = 0;  // 28
  virtual bool getConnectionPositions(const CString& handle, const wchar_t* pattern, int mode,
                                      vxBasePoint3dArray& points) = 0;  // 29
  virtual bool isNetworkObject(const CString& handle) = 0;              // 30

  // Colours.
  virtual int getDisplayColorIndex(const CString& handle) = 0;                                      // 31
  virtual bool getColorIndex(const CString& handle, int& index) = 0;                                // 32
  virtual bool setColorIndex(const CString& handle, const unsigned short& index) = 0;               // 33
  virtual bool showColorEntryObjects(double size, clrInfoArray& entries, CStringArray& texts) = 0;  // 34
  // Answers the previous setting.
  virtual int setLineweightDisplay(int value) = 0;  // 35

  virtual bool getDynamicBlockValue(const CString& handle, const CString& name, double& value) = 0;  // 36

  // Block attributes by tag.
  virtual bool setAttributeText(const CString& handle, const wchar_t* tag, const wchar_t* text) = 0;  // 37
  virtual bool getAttributeText(const CString& handle, const wchar_t* tag, CString& text) = 0;        // 38

  // Drawing variables. Every operation answers non-zero on success; a get
  // leaves its output unchanged when the variable does not exist. The save
  // kind is passed through to the variable store; object-bound variables
  // name their owner by its handle.
  virtual int getObjectStringVariable(enModuletype module, CString name, CString& value, int saveKind,
                                      const CString& owner) = 0;                                       // 39
  virtual int getStringVariable(enModuletype module, CString name, CString& value, int saveKind) = 0;  // 40
  virtual int getIntVariable(enModuletype module, CString name, int& value, int saveKind) = 0;         // 41
  virtual int getDoubleVariable(enModuletype module, CString name, double& value, int saveKind) = 0;   // 42
  // set: changes an existing variable.
  virtual int setObjectStringVariable(enModuletype module, CString name, CString value, int saveKind,
                                      const CString& owner) = 0;                                      // 43
  virtual int setStringVariable(enModuletype module, CString name, CString value, int saveKind) = 0;  // 44
  virtual int setIntVariable(enModuletype module, CString name, int value, int saveKind) = 0;         // 45
  virtual int setDoubleVariable(enModuletype module, CString name, double value, int saveKind) = 0;   // 46
  // define: creates the variable with the default when it does not exist.
  virtual int defineObjectStringVariable(enModuletype module, CString name, CString defaultValue, int saveKind,
                                         const CString& owner) = 0;                                             // 47
  virtual int defineStringVariable(enModuletype module, CString name, CString defaultValue, int saveKind) = 0;  // 48
  virtual int defineIntVariable(enModuletype module, CString name, int defaultValue, int saveKind) = 0;         // 49
  virtual int defineDoubleVariable(enModuletype module, CString name, double defaultValue, int saveKind) = 0;   // 50
  // store: defines the variable or overwrites it.
  virtual int storeObjectStringVariable(enModuletype module, CString name, CString value, int saveKind,
                                        const CString& owner) = 0;                                      // 51
  virtual int storeStringVariable(enModuletype module, CString name, CString value, int saveKind) = 0;  // 52
  virtual int storeIntVariable(enModuletype module, CString name, int value, int saveKind) = 0;         // 53
  virtual int storeDoubleVariable(enModuletype module, CString name, double value, int saveKind) = 0;   // 54
  // Answers the number of names found.
  virtual int findVariableNames(CString pattern, CStringList& names) = 0;  // 55

  // Block attributes and the object-bound attribute data.
  virtual bool getAttributes(const CString& handle, vxAttributeArray& attributes) = 0;  // 56
  virtual bool setAttributeData(int module, const CString& handle, vxAttributeArray& attributes, int first,
                                int second) = 0;                                                                // 57
  virtual bool getAttributeDouble(const CString& handle, const CString& key, int typeCode, double& value) = 0;  // 58
  virtual bool getAttributeInt(const CString& handle, const CString& key, int& value) = 0;                      // 59
  virtual bool getAttributeString(const CString& handle, const CString& key, CString& value) = 0;               // 60
  virtual bool getAttributeBool(const CString& handle, const CString& key, bool& value) = 0;                    // 61
  virtual int reserved62(int first, int second) = 0;                                                            // 62
  virtual int reserved63(int first, int second) = 0;                                                            // 63
  virtual bool setAttributes(int module, const CString& handle, vxAttributeArray& attributes,
                             bool toBlockAttributes) = 0;                                    // 64
  virtual bool storeHostNodeData(const CString& key, const CString& text, CNode& node) = 0;  // 65

  // Highlighting; answers 0 when done, else the host's error status.
  virtual int highlightObject(const CString& handle, int flag) = 0;             // 66
  virtual int unhighlightObject(const CString& handle) = 0;                     // 67
  virtual void selectObjectsInView(int flag, const CStringArray& handles) = 0;  // 68

  // Report symbols and lines.
  virtual void eraseReportSymbols() = 0;                                                // 69
  virtual void insertReportSymbol(const vxBasePoint3d& point, CString symbolName) = 0;  // 70
  virtual bool drawLine(const CString& owner, const vxBasePoint3dArray& points, const CString& layer,
                        const unsigned short& colorIndex, const double& widthMm) = 0;  // 71

  // View and user interaction.
  virtual void showLocation(const vxBasePoint3d& point, CPfeilSettings* arrow, double size, int flag) = 0;  // 72
  virtual void refreshView() = 0;                                                                           // 73
  virtual void beginDrawingInteraction(CWnd* dialog, int flag) = 0;                                         // 74
  virtual void endDrawingInteraction(CWnd* dialog, int flag) = 0;                                           // 75
  virtual bool isCancelRequested() = 0;                                                                     // 76
  // A temporary line from one point to another.
  virtual void reserved77(const vxBasePoint3d& from, const vxBasePoint3d& to, int colorIndex, int flag) = 0;  // 77
  virtual void zoomToExtents(const vxBaseExtents& box) = 0;                                                   // 78
  virtual void updateDisplay() = 0;                                                                           // 79
  virtual void showPreviewImages(const CStringArray& handles, const CString& pictureFile) = 0;                // 80
  virtual bool canZoom() = 0;                                                                                 // 81
  virtual CString getDrawingName(bool withFolder) = 0;                                                        // 82
  // Lets the user place the text on the layer.
  virtual void placeTextOnLayer(const CString& text, const CString& layer) = 0;  // 83
  virtual int openHelpTopic(int topic) = 0;                                      // 84
  virtual int getDrawingType() = 0;                                              // 85
  virtual int isBetaFeatureEnabled(const CString& name) = 0;                     // 86
  virtual void prepareNetPrint(CNetPrintDialog* dialog) = 0;                     // 87
  virtual CString getTqmVersion() = 0;                                           // 88
  virtual CString getProductVersion() = 0;                                       // 89
  virtual void addProgramName(CDataTree& tree, const CString& moduleTitle) = 0;  // 90

  // Catalogues; both append to the list.
  virtual void getCatalogList(CatalogList& list, const wchar_t* catalogKey, bool withMmd,
                              const wchar_t* leafName) = 0;                         // 91
  virtual void getTecCatalogList(CatalogList& list, int module, bool withMmd) = 0;  // 92

  // Duct and component body data.
  virtual bool getDuctBendData(const CString& handle, double& value1, double& value2, int& value3,
                               int& value4) = 0;                              // 93
  virtual bool reserved94(int first, int second, int third, int fourth) = 0;  // 94
  virtual bool getDuctTransitionData(const CString& handle, double& length, double& offset1, double& offset2,
                                     double& angle) = 0;  // 95
  virtual bool getDuctBranchData(const CString& handle, double& value1, double& value2, double& value3, double& value4,
                                 double& value5) = 0;  // 96
  // Connection order of a flow divider: inlet, ring A, ring B and outlet.
  virtual bool reserved97(const CString& handle, int& inlet, int& ringA, int& ringB, int& outlet) = 0;  // 97
  virtual CString getComponentBodyData(int module, const CString& handle, const CString& name) = 0;     // 98
  virtual CString getObjectManufacturer(const CString& handle) = 0;                                     // 99
  virtual CString getObjectArticleNumber(const CString& handle) = 0;                                    // 100
  virtual CString getObjectShortText(const CString& handle) = 0;                                        // 101

  // Layers.
  virtual bool getLayerNames(CStringList& names, bool all) = 0;                              // 102
  virtual bool getNetworkLayerNames(int layerSet, CStringList& names, bool clearFirst) = 0;  // 103
  virtual void removeFrozenLayers(CStringList& names) = 0;                                   // 104

  // Adds to the total box and appends to the list.
  virtual bool getObjectExtents(const CString& handle, vxBaseExtents& total, vxBaseExtentsArray& boxes,
                                bool plainExtentsFirst) = 0;  // 105
  // Answers the handle of the new block reference.
  virtual CString insertBlock(int module, const CString& owner, const CString& block, const CString& layer,
                              const vxBasePlane3d& plane, int first, double scale, int second) = 0;  // 106
  virtual bool drawPoint(const vxBasePoint3d& point, const CString& layer, const unsigned short& colorIndex,
                         bool prepareLayer) = 0;  // 107
  virtual bool updatePipes3d(CStringArray& items, vxIntArray& sizes, CStringArray& third,
                             CStringArray& fourth) = 0;  // 108
  virtual bool updateDucts3d(CStringArray& items, vxIntArray& sizes, CStringArray& third,
                             CStringArray& fourth) = 0;  // 109
  virtual bool getStoreyNames(CStringArray& names) = 0;  // 110
  virtual bool reserved111(int first, int second) = 0;   // 111
  virtual CString reserved112(const CString& text) = 0;  // 112
  virtual CString insertAlignedBlock(const CString& layer, const int& firstDn, const int& secondDn,
                                     const vxBasePlane3d& plane, const unsigned short& colorIndex,
                                     const double& scale) = 0;  // 113
  virtual bool getBlockContours(const CString& handle, vxBasePoint3dArray& points, bool offsetMode, double depth,
                                double length) = 0;  // 114
  virtual CString insertBlockAtPlane(const CString& block, const CString& layer, const vxBasePlane3d& plane,
                                     const double& scale) = 0;  // 115
  virtual CString getFormatLayerName() = 0;                     // 116
  // kind "DACH" (or null) for roof areas, "RAUMKONT" for room contours.
  virtual bool getRoofLayerNames(CStringList& names, const wchar_t* kind) = 0;                                 // 117
  virtual void showFlowPath(int mode, const vxBasePoint3dArray& first, const vxBasePoint3dArray& second) = 0;  // 118
  virtual void collectTextsOnLayers(double& distance, const CStringList& textLayers) = 0;                      // 119
  // Answers 0 when moved, else the host's error status.
  virtual int moveBlockReference(const CString& handle, const vxBaseVector3d& displacement) = 0;  // 120
  // Answers the block name, the file written, or an empty text.
  virtual CString createLabelBlock(bool right, const LabelElementArray& elements, bool toFile,
                                   const wchar_t* defaultFile) = 0;                     // 121
  virtual bool getTextLayerNames(int module, CStringList& names, bool clearFirst) = 0;  // 122
  virtual bool getLabelPlane(vxBasePlane3d& plane, CString& handle, vxBasePlane3d& labelPlane,
                             vxBasePoint3d& point) = 0;                              // 123
  virtual void getWorldAndUcsPlanes(vxBasePlane3d& world, vxBasePlane3d& user) = 0;  // 124
  virtual bool hasBlockDefinition(const CString& name) = 0;                          // 125
  // index 0 heating, 1 cooling, 2 waste water, 3 gas, 4 drinking water, 5 sprinkler, 6 air ducts
  virtual CString getComponentTextLayerName(int index) = 0;            // 126
  virtual bool runHostTransaction(const CString& step, int flag) = 0;  // 127
  virtual bool isDrawingTypeCode2() = 0;                               // 128
  virtual bool isViewLocked() = 0;                                     // 129
  virtual bool reserved130(int first, int second, int third) = 0;      // 130
  virtual bool reserved131(int first, int second, int third) = 0;      // 131

  // Rooms. getRooms empties the room map without deleting its nodes and
  // answers the number of rooms; the new nodes belong to the caller.
  virtual int getRooms(vxPositionMap& airTerminals, vxRoomNodeMap& rooms) = 0;  // 132
  virtual bool getRoomData(const CString& handle, CNode** node) = 0;            // 133
  virtual bool setRoomData(const CString& handle, CNode* node) = 0;             // 134
  virtual bool reserved135(int first, int second, int third) = 0;               // 135
  virtual bool reserved136(int first, int second, int third) = 0;               // 136

  virtual void printMessage(const CString& text) = 0;  // 137
  virtual bool getObjectOrientation(CString handle, vxBasePoint3d& position, vxBaseVector3d& normal,
                                    double& rotation) = 0;  // 138
  // angle in radians
  virtual bool rotatePointOnPlane(const vxBasePoint3d& origin, const vxBaseVector3d& normal, const double* angle,
                                  vxBaseVector3d& result) = 0;       // 139
  virtual CString getMediumNameOfLayer(const CString& handle) = 0;   // 140
  virtual CString getObjectUuid(const CString& handle) = 0;          // 141
  virtual double reserved142(int first, int second, int third) = 0;  // 142
  virtual vxBaseVector3d getViewDirection() = 0;                     // 143
  // reports may be null.
  virtual void updateReportList(int module, int group, vxReportUtil* reports) = 0;  // 144
  virtual void afterReportDialogClosed() = 0;                                       // 145
  virtual bool hasHostFunction(const CString& name) = 0;                            // 146
  // Answers a result tree that the caller deletes, or null.
  virtual CNode* callHostFunction(const CString& name, CNode& data, int flag) = 0;  // 147
  virtual CWnd* getMainWindow() = 0;                                                // 148
  virtual bool prepareNetworkCapture(const CString& handle, CString& first, CString& second,
                                     CString& third) = 0;  // 149
  // The length along a line or polyline, in drawing units: bulged segments as
  // arcs, a closed polyline with its closing segment. Negative for any other
  // object or one of fewer than two vertices.
  virtual double getCurveLength(const CString& handle) = 0;  // 150

 protected:
  CADWrapper() = default;
  CADWrapper(const CADWrapper&) = default;
  CADWrapper& operator=(const CADWrapper&) = default;
  ~CADWrapper() = default;
};
