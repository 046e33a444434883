// The CAD contract over the working drawing database.
#pragma once

#include "netcommon/CADWrapper.h"

class RodevuzeCADWrapper final : public CADWrapper {
 public:
  // Host queries and operations without effect in this host
  int getHostType() override;                                                                 // 0
  bool registerAppName(const CString& name) override;                                         // 1
  void setDocumentCallbacks(DocumentCallback initialised, DocumentCallback closed) override;  // 2
  bool getPreselectedObject(CString& handle) override;                                        // 3
  int getPreselectedObjects(CStringArray& handles, const CStringList& types) override;        // 4
  bool pickObject(const CString& prompt, CString& handle) override;                           // 5
  bool isInActiveView(const CString& handleOrPoint) override;                                 // 12
  bool isShownInActiveView(const CString& handle) override;                                   // 13
  bool selectByLayersAndTypes(const CString& prompt, const CStringList& layers,
                              const CStringList& types) override;                                           // 18
  double getDrawingUnit(bool reread) override;                                                              // 24
  bool showColorEntryObjects(double size, clrInfoArray& entries, CStringArray& texts) override;             // 34
  int setLineweightDisplay(int value) override;                                                             // 35
  int reserved62(int first, int second) override;                                                           // 62
  int reserved63(int first, int second) override;                                                           // 63
  bool storeHostNodeData(const CString& key, const CString& text, CNode& node) override;                    // 65
  void selectObjectsInView(int flag, const CStringArray& handles) override;                                 // 68
  void showLocation(const vxBasePoint3d& point, CPfeilSettings* arrow, double size, int flag) override;     // 72
  void refreshView() override;                                                                              // 73
  void beginDrawingInteraction(CWnd* dialog, int flag) override;                                            // 74
  void endDrawingInteraction(CWnd* dialog, int flag) override;                                              // 75
  bool isCancelRequested() override;                                                                        // 76
  void reserved77(const vxBasePoint3d& from, const vxBasePoint3d& to, int colorIndex, int flag) override;   // 77
  void zoomToExtents(const vxBaseExtents& box) override;                                                    // 78
  void updateDisplay() override;                                                                            // 79
  void showPreviewImages(const CStringArray& handles, const CString& pictureFile) override;                 // 80
  bool canZoom() override;                                                                                  // 81
  CString getDrawingName(bool withFolder) override;                                                         // 82
  void placeTextOnLayer(const CString& text, const CString& layer) override;                                // 83
  int openHelpTopic(int topic) override;                                                                    // 84
  int getDrawingType() override;                                                                            // 85
  int isBetaFeatureEnabled(const CString& name) override;                                                   // 86
  void prepareNetPrint(CNetPrintDialog* dialog) override;                                                   // 87
  CString getTqmVersion() override;                                                                         // 88
  CString getProductVersion() override;                                                                     // 89
  void addProgramName(CDataTree& tree, const CString& moduleTitle) override;                                // 90
  bool reserved94(int first, int second, int third, int fourth) override;                                   // 94
  bool reserved97(const CString& handle, int& inlet, int& ringA, int& ringB, int& outlet) override;         // 97
  bool reserved111(int first, int second) override;                                                         // 111
  CString reserved112(const CString& text) override;                                                        // 112
  void showFlowPath(int mode, const vxBasePoint3dArray& first, const vxBasePoint3dArray& second) override;  // 118
  void collectTextsOnLayers(double& distance, const CStringList& textLayers) override;                      // 119
  bool getLabelPlane(vxBasePlane3d& plane, CString& handle, vxBasePlane3d& labelPlane,
                     vxBasePoint3d& point) override;                                                            // 123
  bool runHostTransaction(const CString& step, int flag) override;                                              // 127
  bool isDrawingTypeCode2() override;                                                                           // 128
  bool isViewLocked() override;                                                                                 // 129
  bool reserved130(int first, int second, int third) override;                                                  // 130
  bool reserved131(int first, int second, int third) override;                                                  // 131
  bool reserved135(int first, int second, int third) override;                                                  // 135
  bool reserved136(int first, int second, int third) override;                                                  // 136
  void printMessage(const CString& text) override;                                                              // 137
  CString getObjectUuid(const CString& handle) override;                                                        // 141
  double reserved142(int first, int second, int third) override;                                                // 142
  vxBaseVector3d getViewDirection() override;                                                                   // 143
  void afterReportDialogClosed() override;                                                                      // 145
  bool hasHostFunction(const CString& name) override;                                                           // 146
  CNode* callHostFunction(const CString& name, CNode& data, int flag) override;                                 // 147
  CWnd* getMainWindow() override;                                                                               // 148
  bool prepareNetworkCapture(const CString& handle, CString& first, CString& second, CString& third) override;  // 149
  double getCurveLength(const CString& handle) override;                                                        // 150

  // Extended data and extension-dictionary records
  bool getXData(const CString& handle, vxResbufList& data, const CString& appName) override;  // 6
  bool setXData(const CString& handle, vxResbufList& data) override;                          // 7
  bool getObjectDictRecord(const CString& handle, const CString& recordName, vxResbufList& data,
                           int& version) override;                                       // 8
  bool askConnectedObjectFirst(const CString& handle, int first, int second) override;   // 9
  bool askConnectedObjectSecond(const CString& handle, int first, int second) override;  // 10

  // Drawing variables
  int getObjectStringVariable(enModuletype module, CString name, CString& value, int saveKind,
                              const CString& owner) override;                                       // 39
  int getStringVariable(enModuletype module, CString name, CString& value, int saveKind) override;  // 40
  int getIntVariable(enModuletype module, CString name, int& value, int saveKind) override;         // 41
  int getDoubleVariable(enModuletype module, CString name, double& value, int saveKind) override;   // 42
  int setObjectStringVariable(enModuletype module, CString name, CString value, int saveKind,
                              const CString& owner) override;                                      // 43
  int setStringVariable(enModuletype module, CString name, CString value, int saveKind) override;  // 44
  int setIntVariable(enModuletype module, CString name, int value, int saveKind) override;         // 45
  int setDoubleVariable(enModuletype module, CString name, double value, int saveKind) override;   // 46
  int defineObjectStringVariable(enModuletype module, CString name, CString defaultValue, int saveKind,
                                 const CString& owner) override;                                             // 47
  int defineStringVariable(enModuletype module, CString name, CString defaultValue, int saveKind) override;  // 48
  int defineIntVariable(enModuletype module, CString name, int defaultValue, int saveKind) override;         // 49
  int defineDoubleVariable(enModuletype module, CString name, double defaultValue, int saveKind) override;   // 50
  int storeObjectStringVariable(enModuletype module, CString name, CString value, int saveKind,
                                const CString& owner) override;                                      // 51
  int storeStringVariable(enModuletype module, CString name, CString value, int saveKind) override;  // 52
  int storeIntVariable(enModuletype module, CString name, int value, int saveKind) override;         // 53
  int storeDoubleVariable(enModuletype module, CString name, double value, int saveKind) override;   // 54
  int findVariableNames(CString pattern, CStringList& names) override;                               // 55

  // Selection and object queries
  bool isValidObject(const CString& handle) override;  // 11
  bool deleteObject(const CString& handle) override;   // 14
  bool selectObjects(const CString& mode, CStringArray& handles, const CStringList& layers, const CStringList& types,
                     const CString& prompt) override;  // 15
  bool selectObjectsOnLayers(const CString& mode, CStringArray& handles, const CStringList& layers,
                             const CString& prompt) override;                                         // 16
  bool selectAnyObjects(const CString& mode, CStringArray& handles, const CString& prompt) override;  // 17
  bool getModelSpaceObjectsOnLayers(const CStringList& layers, CStringArray& handles) override;       // 19
  CString getObjectLayer(const CString& handle) override;                                             // 20
  bool isNetworkObject(const CString& handle) override;                                               // 30
  int getDisplayColorIndex(const CString& handle) override;                                           // 31
  bool getColorIndex(const CString& handle, int& index) override;                                     // 32
  bool setColorIndex(const CString& handle, const unsigned short& index) override;                    // 33
  int highlightObject(const CString& handle, int flag) override;                                      // 66
  int unhighlightObject(const CString& handle) override;                                              // 67

  // Object types and block names
  CString getObjectType(const CString& handle) override;       // 21
  CString getBlockName(const CString& handle) override;        // 22
  CString getInsertBlockName(const CString& handle) override;  // 23

  // Report symbols, lines and points
  void eraseReportSymbols() override;                                                // 69
  void insertReportSymbol(const vxBasePoint3d& point, CString symbolName) override;  // 70
  bool drawLine(const CString& owner, const vxBasePoint3dArray& points, const CString& layer,
                const unsigned short& colorIndex, const double& widthMm) override;  // 71
  bool drawPoint(const vxBasePoint3d& point, const CString& layer, const unsigned short& colorIndex,
                 bool prepareLayer) override;  // 107

  // Block insertion and label blocks
  CString insertBlock(int module, const CString& owner, const CString& block, const CString& layer,
                      const vxBasePlane3d& plane, int first, double scale, int second) override;  // 106
  CString insertAlignedBlock(const CString& layer, const int& firstDn, const int& secondDn, const vxBasePlane3d& plane,
                             const unsigned short& colorIndex, const double& scale) override;  // 113
  CString insertBlockAtPlane(const CString& block, const CString& layer, const vxBasePlane3d& plane,
                             const double& scale) override;                                    // 115
  int moveBlockReference(const CString& handle, const vxBaseVector3d& displacement) override;  // 120
  CString createLabelBlock(bool right, const LabelElementArray& elements, bool toFile,
                           const wchar_t* defaultFile) override;  // 121
  bool hasBlockDefinition(const CString& name) override;          // 125

  // Report list and 3D modules
  bool updatePipes3d(CStringArray& items, vxIntArray& sizes, CStringArray& third,
                     CStringArray& fourth) override;  // 108
  bool updateDucts3d(CStringArray& items, vxIntArray& sizes, CStringArray& third,
                     CStringArray& fourth) override;                             // 109
  void updateReportList(int module, int group, vxReportUtil* reports) override;  // 144

  // Block attributes and object-bound attribute data
  bool setAttributeText(const CString& handle, const wchar_t* tag, const wchar_t* text) override;  // 37
  bool getAttributeText(const CString& handle, const wchar_t* tag, CString& text) override;        // 38
  bool getAttributes(const CString& handle, vxAttributeArray& attributes) override;                // 56
  bool setAttributeData(int module, const CString& handle, vxAttributeArray& attributes, int first,
                        int second) override;                                                                // 57
  bool getAttributeDouble(const CString& handle, const CString& key, int typeCode, double& value) override;  // 58
  bool getAttributeInt(const CString& handle, const CString& key, int& value) override;                      // 59
  bool getAttributeString(const CString& handle, const CString& key, CString& value) override;               // 60
  bool getAttributeBool(const CString& handle, const CString& key, bool& value) override;                    // 61
  bool setAttributes(int module, const CString& handle, vxAttributeArray& attributes,
                     bool toBlockAttributes) override;  // 64

  // Points, positions and orientation
  bool getObjectPosition(const CString& handle, vxBasePoint3d& point) override;                    // 25
  bool getInsertionPoint(const CString& handle, vxBasePoint3d& point, double& rotation) override;  // 26
  int getObjectPoints(const CString& handle, vxBasePoint3dArray& points) override;                 // 27
  bool getDynamicBlockValue(const CString& handle, const CString& name, double& value) override;   // 36
  void getWorldAndUcsPlanes(vxBasePlane3d& world, vxBasePlane3d& user) override;                   // 124
  bool getObjectOrientation(CString handle, vxBasePoint3d& position, vxBaseVector3d& normal,
                            double& rotation) override;  // 138
  bool rotatePointOnPlane(const vxBasePoint3d& origin, const vxBaseVector3d& normal, const double* angle,
                          vxBaseVector3d& result) override;  // 139

  // Connection records
  bool getConnectionRecords(const CString& handle, const wchar_t* pattern, int mode,
                            vxNetAnschlussPtrArray& records) override;  // 28
  bool getConnectionPositions(const CString& handle, const wchar_t* pattern, int mode,
                              vxBasePoint3dArray& points) override;  // 29

  // Extents and block contours
  bool getObjectExtents(const CString& handle, vxBaseExtents& total, vxBaseExtentsArray& boxes,
                        bool plainExtentsFirst) override;  // 105
  bool getBlockContours(const CString& handle, vxBasePoint3dArray& points, bool offsetMode, double depth,
                        double length) override;  // 114

  // Duct and component body data
  bool getDuctBendData(const CString& handle, double& value1, double& value2, int& value3, int& value4) override;  // 93
  bool getDuctTransitionData(const CString& handle, double& length, double& offset1, double& offset2,
                             double& angle) override;  // 95
  bool getDuctBranchData(const CString& handle, double& value1, double& value2, double& value3, double& value4,
                         double& value5) override;                                                // 96
  CString getComponentBodyData(int module, const CString& handle, const CString& name) override;  // 98

  // Framework layer sets
  bool getLayerNames(CStringList& names, bool all) override;                              // 102
  bool getNetworkLayerNames(int layerSet, CStringList& names, bool clearFirst) override;  // 103
  void removeFrozenLayers(CStringList& names) override;                                   // 104
  CString getFormatLayerName() override;                                                  // 116
  bool getRoofLayerNames(CStringList& names, const wchar_t* kind) override;               // 117
  bool getTextLayerNames(int module, CStringList& names, bool clearFirst) override;       // 122
  CString getComponentTextLayerName(int index) override;                                  // 126
  CString getMediumNameOfLayer(const CString& handle) override;                           // 140

  // Rooms and storeys
  bool getStoreyNames(CStringArray& names) override;                         // 110
  int getRooms(vxPositionMap& airTerminals, vxRoomNodeMap& rooms) override;  // 132
  bool getRoomData(const CString& handle, CNode** node) override;            // 133
  bool setRoomData(const CString& handle, CNode* node) override;             // 134

  // Catalogue lists and component data
  void getCatalogList(CatalogList& list, const wchar_t* catalogKey, bool withMmd,
                      const wchar_t* leafName) override;                         // 91
  void getTecCatalogList(CatalogList& list, int module, bool withMmd) override;  // 92
  CString getObjectManufacturer(const CString& handle) override;                 // 99
  CString getObjectArticleNumber(const CString& handle) override;                // 100
  CString getObjectShortText(const CString& handle) override;                    // 101
};
