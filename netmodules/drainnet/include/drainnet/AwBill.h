// The drainage bill of materials as the printouts and the tender export take it: the bill
// collection fills the groups (and the lines per section) through the source in place here; the
// printouts "Stückliste" and "Stückliste nach Teilstrecken", the tender tree and the export
// into Excel, ASD, UGS, GAEB D81 or GOST files read them.
#pragma once

#include <memory>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/StListe.h>
#include <netframework/HookScope.h>

class CASCIIExport;
class CDataTree;
class CDC;
class CPrintEngine;
class CPrintInfo;
class vxNetAnlage;
struct PRINTINFO_DATA;

// The groups of the bill in their printed order; pipes and fittings print as one group.
struct AwBillGroups {
  StListeClass fixtures, roofDrains, apparatus, pipes, fittings, fixing, accessories;
};

// One section's lines: those of its components (own and connection lines), then its fixing lines.
struct AwSectionBill {
  int number = 0;
  StListeClass components, fixing;
};

// What the bill collection offers: the groups of an installation (none: the network) for the
// chosen components (none: all), and the lines section by section. This one offers nothing (false,
// no lines); the module's own is the bill collection of the network (drainnet/AwStueckliste.h).
class AwBillSource {
 public:
  virtual ~AwBillSource() = default;
  virtual bool collect(vxNetAnlage* installation, const CStringArray* selection, AwBillGroups& out);
  virtual bool collectBySection(vxNetAnlage* installation, std::vector<std::unique_ptr<AwSectionBill>>& out);
};

// The source in place: the innermost scope's, else the module's bill collection.
AwBillSource& CurrentAwBillSource();

// Puts a source in place while it lasts; the one before comes back at its end.
class AwBillSourceScope : public vxHookScope<AwBillSource> {
 public:
  explicit AwBillSourceScope(AwBillSource& source);
};

// While one lives, the source is asked once per installation for its whole bill (no selection)
// and once for its lines by section; the printouts and exports take copies of those lines (the
// materials must not change meanwhile: one batch bill or report). Scopes nest.
class AwBillCollectionScope {
 public:
  AwBillCollectionScope();
  ~AwBillCollectionScope();
  AwBillCollectionScope(const AwBillCollectionScope&) = delete;
  AwBillCollectionScope& operator=(const AwBillCollectionScope&) = delete;
};

CPrintEngine* GetStuecklistePrintEngine();
CPrintEngine* GetStuecklisteTsPrintEngine();
CDataTree& GetStuecklisteData(bool bySection);

// The printouts' contents and builds (`items`: the components chosen with "Bauteile wählen").
void AddStuecklisteDaten(vxNetAnlage* installation, CDataTree& root, const CStringArray* selection);
void AddStuecklisteTsDaten(vxNetAnlage* installation, CDataTree& root);
void BuildStuecklistePrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void BuildStuecklisteTsPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void ExportStuecklisteTsText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount);

// The bill offered once the materials are determined (network state 3).
bool IsStuecklisteAvailable();

// The tender tree: lot and trade "Abwasser", a title per non-empty group, a position per line
// with its texts prepared for the kind (ASD: line feeds '|', colons '®').
void FillStuecklistenExport(vxNetAnlage* installation, const CString& kind, CASCIIExport& tree,
                            const CStringArray* selection);
void ExportStuecklisteToTree(vxNetAnlage* installation, const CString& kind, CASCIIExport& tree,
                             const CStringArray* selection);

// The export of the sub-theme "Stückliste": "TXT" the text printout; "XLS", "ASD", "UGS", "D81"
// and "gost" (exactly) through the tender writers. The positions written (0: nothing, and no
// file replaced); the message says how many or that none were exported.
int ExportStueckliste(const CString& kind, const CString& path, const CStringArray& items, int& pageCount);

// The themes "Stückliste" and "Stückliste nach Teilstrecken" under "Material" (not in a host of
// kind 1).
void RegisterAwBillThemes();
// The record of either theme as registered (the batch report prints the bill through it).
PRINTINFO_DATA AwBillPrintRecord(bool bySection);
