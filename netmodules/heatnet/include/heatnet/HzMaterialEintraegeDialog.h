// The heating module's pipe-material entries dialog: the framework dialog answering its operations
// over the captured heating or cooling network.
#pragma once

#include <netframework/MaterialEintraegeDialog.h>

#include "heatnet/HzPipeMaterialAccess.h"

class vxNetBauteil;

// Whether a pipe of the captured network carries the entry.
bool IsHzMaterialEntryInUse(int32_t entryId);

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
