// The drinking-water module's "Material-Einstellungen": the framework dialog
// with its operations over the module's network model (captured sections,
// pipes, component pool and settings).
#pragma once

#include <netframework/MaterialEintraegeDialog.h>

class vxNetTeilstrecke;

// The pipe-material entry for every pipe of the section (with resetLocal the pipes' own pipe system
// and insulation are dropped), the entry's insulation, the entry applied.
void AssignLeitungsMaterialToSection(vxNetTeilstrecke* section, int entryId, int resetLocal);
// Whether the section carries a medium of the pipe-kind filter entry (a negative id: every kind).
bool SectionMatchesPipeFilter(const vxNetTeilstrecke& section, int filterId);

class TWLeitungsMaterialEinträgeDialog : public CLeitungsMaterialEinträgeDialog {
 public:
  explicit TWLeitungsMaterialEinträgeDialog(CWnd* parent = nullptr);

  int isNetworkReady() override;
  int getEntryIdOfObject(const CString& handle) override;
  void showVisualisation(const CString& key) override;
  void assignEntryToSection(vxNetTeilstrecke* section, int entryId, int resetLocal) override;
  int isEntryInUse(LeitungsMaterialEintrag* entry) override;
  int selectPipeSystem(LeitungsMaterialEintrag* entry, const PipeSystemSelectOptions& options) override;
  int selectInsulation(LeitungsMaterialEintrag* entry) override;
  vxNetTeilstrecke* findSection(const CString& handle, int filterId, bool pipesOnly) override;
  void saveComponents(bool withProgress) override;
  void getNetworkLayers(CStringList& layers) override;
  void lowerNetworkState() override;
};
