// The module's labelling manager: options kept in drawing variables, the
// user's label definitions and ".labx" files, label blocks and their files,
// label references of components and sections, and the refresh of label
// values. One object per module (GetNetLabel).
#pragma once

#include <cstdint>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <corebase/Translation.h>  // CPrintLanguageScope, which the label texts use
#include <netcommon/vxBaseGeometry.h>
#include <netframework/LabelInfo.h>
#include <netframework/LabelRefs.h>

struct vxAttribute;
class CLabelPlacementGrid;
class vxNetBauteil;
class vxNetTeilstrecke;
typedef CArray<vxAttribute, const vxAttribute&> vxAttributeArray;
typedef CArray<vxNetBauteil*, vxNetBauteil*> vxNetBauteilArray;
typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> vxNetTeilstreckeArray;

// The labelling options, handed to and from the label dialog.
struct vxLabelOptions {
  int32_t mode = 2;    // 0 all sections, 1 sections by window, 2 single labels by picking
  int32_t filter = 0;  // 0 none, 1 only labelled sections, 2 only unlabelled; 3 on by medium
  double textHeight = 2.5;
  CString labelLayer;
  int32_t viewLabels = 0;
  int32_t leaderLine = 1;
  int32_t multipleLabels = 0;
  double minLength = 0.0;  // 1e-10 or less: no minimum
};

// One attribute line of a label block to be built.
struct labelData {
  CString text;
  CString tag;
  CString layer;
  double height = 2.5;
  double width = 1.0;
  int32_t color = 0;
  int32_t orientation = 3;
};

// Largest label of one side seen in a run: size and insertion point minus box centre.
struct LabelSize {
  double width = 0.0;
  double height = 0.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
};

class vxNetLabel {
 public:
  vxNetLabel() = default;
  virtual ~vxNetLabel();
  vxNetLabel(const vxNetLabel&) = delete;
  vxNetLabel& operator=(const vxNetLabel&) = delete;

  // The module's operations.
  virtual int runLabelDialog(const vxNetTeilstreckeArray& sections, const vxNetBauteilArray& components);
  virtual bool fillAttributeFromTable(vxAttribute& attribute, const LabelClassKey& classKey);
  // The name the drainage components call the operation of that slot by: offered an attribute
  // with the component's class key before the component fills its own values, it fills only the
  // keys of the class's label table and leaves every other attribute alone.
  bool fillPumpSeriesAttribute(vxAttribute& attribute, const LabelClassKey& classKey) {
    return fillAttributeFromTable(attribute, classKey);
  }
  virtual CString getDefaultLegendKeyLeft();
  virtual CString getDefaultLegendKeyRight();
  virtual bool labelByOptions(const vxNetTeilstreckeArray& sections, const vxNetBauteilArray& components);
  virtual void resetOptions();
  virtual void loadOptions(const CString& key);
  virtual void saveOptions(const CString& key);

  // Folders: 0 the label blocks of the data folder, 1 those of the layout
  // folder, 2 the ".labx" files; any other kind the empty text.
  CString getLabelFolder(int kind) const;
  CString getTemplateName() const;
  void updateSectionLabels(const vxNetTeilstreckeArray& sections);
  void updateBauteilLabels(const vxNetBauteilArray& components);
  int collectAttributes(vxNetBauteil& element, vxAttributeArray& attributes, bool onlyActive, bool markShown);
  int writeAttributeData(vxNetBauteil& element, bool markShown, int first, int second);

  // Label files: a plain base name (no path part, no "..", no drive) in the
  // label-file folder, found there ignoring case.
  bool openLabelFile(const CString& name);
  bool saveLabelFile(const CString& name);
  // Reads a ".labx" at a path; the definitions change only when it is sound.
  bool readLabelFile(const CString& path);
  CString getLabelBlockFileName(bool right, const CString& suffix) const;
  // The block of an element class and side; the folder holds the block files.
  void getLabelBlockName(const LabelClassKey& classKey, const CString& folder, CString& block, bool right);
  bool getLabelBlockNames(const vxNetTeilstrecke& section, const CString& folder, CString& left, CString& right);
  bool ensureLabelBlockDefined(const CString& folder, CString& block, bool right);
  void getElementLabelBlockName(CString& name, const vxNetBauteil& element, const LabelUserArmatur* definition,
                                int32_t source, bool right);
  // Only block files of the installation's label folders are taken.
  bool resolveLabelBlockFile(CString& block, CString& path, bool quiet);
  bool resolveElementLabelBlock(vxNetBauteil& component, CString& block, bool right);
  CString buildLabelBlock(CString& block, const LabelInfoArmatur& table, bool right, int variant);
  void buildLabelBlockForClass(CString& block, const LabelClassKey& classKey, bool right);

  // The labelling run.
  void runLabelling(const vxNetTeilstreckeArray& sections, const vxNetBauteilArray& components);
  void filterSections(const vxNetTeilstreckeArray& sections, vxNetTeilstreckeArray& passed) const;
  void labelSectionsAtMidpoint(const CString& left, const CString& right, const vxBasePlane3d& plane, double scale,
                               const vxNetTeilstreckeArray& sections);
  void placeLabelsBesideSections(const CString& left, const CString& right, double leftScale, double rightScale,
                                 const vxNetTeilstreckeArray& sections);
  CString insertSectionLabel(CString& handle, vxNetTeilstrecke& section, const CString& block, double scale);
  bool measureLabel(const CString& block, vxNetTeilstrecke& section, double scale, LabelSize& size);
  void placeLabel(const CString& handle, const vxBasePoint3d& target, const vxBasePoint3d& start,
                  const vxBasePoint3d& end, bool leader);
  void drawLeaderLine(CString& handle, const vxBasePoint3d& first, const vxBasePoint3d& second, const CString& layer);
  bool isLongEnough(const vxNetTeilstrecke& section) const;
  // Memory of the last placement grid (bytes).
  size_t lastGridMemory = 0;

  // References and maintenance.
  void setBauteilLabel(const CString& handle, vxNetBauteil* component, bool keep, const CString& kind);
  // `fresh`, when given: the label was just inserted and still holds its block's attributes as
  // listed there (tag and text of each, in order, as getAttributes reads them); they are filled
  // from the list instead of being read back.
  void setSectionLabel(const CString& handle, vxNetTeilstrecke* section, vxNetBauteil* component, bool keep,
                       const CString& kind, const vxAttributeArray* fresh = nullptr);
  void eraseLabel(const CString& handle);
  // Erases labels with their leaders, one selection of lines per layer.
  void eraseLabels(const CStringArray& handles);
  void detachLabelFromBauteile(const vxNetBauteilArray& components, const CString& handle);
  void removeStaleLabelRefs(const vxNetBauteilArray& components);
  void eraseLabelsByWindow();
  int removeForeignLabels(const vxNetBauteilArray& components);
  void relinkLabels(const vxNetBauteilArray& components);
  void showLabelLinkage(const vxNetBauteilArray& components);
  void deleteLabelLinkage();
  void rerouteLeaderLine(const CString& handle, vxNetBauteil* component);
  void moveLabels();
  // The layers labels lie on: the network's group "Texte" and the module's text layers.
  bool textLayers(CStringList& layers) const;

  CLabelUserArmaturList userLabels;
  vxLabelOptions options;
  CString hostVersionFolder;
};

// The module's one labelling manager (defined by the module).
vxNetLabel& GetNetLabel();

// The class key of labels of a component or a section.
LabelClassKey LabelKeyOf(const vxBauteilTypeKey& key);

void TrackLargestLabelExtents(const CString& handle, LabelSize& size);
// Marks the drawing's content in the grid: false when there is nothing to
// mark or, with `tooLarge` set, when the grid cannot be held. Objects listed
// in `skip` are left out.
bool FillLabelPlacementGrid(CLabelPlacementGrid& grid, bool* tooLarge = nullptr, const CStringArray* skip = nullptr);
// False, with the label plane's axes turned over, when a label in it would read upside down.
bool KeepLabelReadable(const vxBasePlane3d& view, vxBasePlane3d& label);

bool FillAttributeFromLabelItem(vxAttribute& attribute, const LabelInfoItem& item, const LabelUserItem* user);
// While one lives on a thread, vxNetLabel::fillAttributeFromTable works out the fill of each class
// key and attribute key once and copies it after: a labelling run asks the same keys at every
// section, and neither the tables nor the user's settings change within it.
class CLabelTableFillScope {
 public:
  CLabelTableFillScope();
  ~CLabelTableFillScope();
  CLabelTableFillScope(const CLabelTableFillScope&) = delete;
  CLabelTableFillScope& operator=(const CLabelTableFillScope&) = delete;

  struct Fill;  // what a table item gives an attribute
  struct Kept;  // a fill with its class key and attribute key

 private:
  std::vector<Kept>* m_previous;
  std::vector<Kept> m_kept;
};
void SetAttributeFilterContext(vxNetBauteil* component, vxNetTeilstrecke* section);
bool AttributeFilterCallback(const CString& elementId, vxAttributeArray& attributes);
double GetDrawingScale();
void SetDrawingScale(double scale);

// A plain file base name: not empty, no path separator, drive or "..".
bool IsPlainLabelFileName(const CString& name);
// The file of a folder whose name equals the given one ignoring case; the
// folder + name when none does.
CString FindFileIgnoringCase(const CString& folder, const CString& name);

// Section label references, held on the section's pipes.
CString GetSectionLabelRef(const vxNetTeilstrecke& section, const CString& kind);
bool CollectSectionLabelIds(const vxNetTeilstrecke& section, labelIDArray& ids, const CString& kind);
// The number of references CollectSectionLabelIds collects, without copying them.
int CountSectionLabelRefs(const vxNetTeilstrecke& section, const CString& kind);
bool AddSectionLabelRef(const vxNetTeilstrecke& section, const CString& handle, const vxNetBauteil* component,
                        const CString& kind);
void RemoveSectionLabelRefs(const vxNetTeilstrecke& section, const CString& kind);

// Refresh of the values shown in the labels. Each filled value is checked
// (vxAttribute::checkAttribute); values not filled keep their text.
bool RefreshComponentLabels(vxNetBauteil& component, const CString& kind);
bool RefreshSectionLabels(vxNetTeilstrecke& section, const CString& kind);
// The same where the label `handle` holds the block attributes `fresh` lists (see setSectionLabel).
bool RefreshSectionLabels(vxNetTeilstrecke& section, const CString& kind, const CString& handle,
                          const vxAttributeArray& fresh);

// The pipe whose section label is being filled, for the values a section
// takes from the pipe that holds the label; null outside such a fill.
vxNetBauteil* GetSectionLabelPipe();
// Makes a pipe the one above for its lifetime and restores the previous one.
class CSectionLabelPipeScope {
 public:
  explicit CSectionLabelPipeScope(vxNetBauteil* pipe);
  ~CSectionLabelPipeScope();
  CSectionLabelPipeScope(const CSectionLabelPipeScope&) = delete;
  CSectionLabelPipeScope& operator=(const CSectionLabelPipeScope&) = delete;

 private:
  vxNetBauteil* m_previous;
};
