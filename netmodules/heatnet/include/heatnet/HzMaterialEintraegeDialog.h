// The heating module's pipe-material entries dialog: the framework dialog answering its operations
// over the captured heating or cooling network.
#pragma once

#include <netframework/MaterialEintraegeDialog.h>

class vxNetBauteil;

// What the dialog needs of a heating pipe: its material entry and its pipe-system choice.
class HzPipeMaterialAccess {
 public:
  virtual ~HzPipeMaterialAccess() = default;
  virtual int32_t getMaterialEintragId() const = 0;
  virtual void setMaterialEintragId(int32_t id) = 0;
  // The second identifier of the pipe-system data (-1: the entry's system again).
  virtual void setRohrsystemIndex(int32_t index) = 0;
};

// Whether a pipe of the captured network carries the entry.
bool HzIsMaterialEntryUsed(int32_t entryId);

class HZLeitungsMaterialEinträgeDialog : public CLeitungsMaterialEinträgeDialog {
 public:
  explicit HZLeitungsMaterialEinträgeDialog(CWnd* parent = nullptr) : CLeitungsMaterialEinträgeDialog(parent) {}

  int isNetworkReady() override;
  int getEntryIdOfObject(const CString& handle) override;
  void showVisualisation(const CString& key) override;
  void assignEntryToSection(vxNetTeilstrecke* section, int entryId, int resetLocal) override;
  int isEntryInUse(LeitungsMaterialEintrag* entry) override;
  int selectPipeSystem(LeitungsMaterialEintrag* entry, const PipeSystemSelectOptions& options) override;
  vxNetTeilstrecke* findSection(const CString& handle, int filterId, bool pipesOnly) override;
  void saveComponents(bool withProgress) override;
  void getNetworkLayers(CStringList& layers) override;
  void lowerNetworkState() override;
};
