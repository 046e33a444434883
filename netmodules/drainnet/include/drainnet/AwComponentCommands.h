// The classification of drawing blocks and the editing of picked components' data.
#pragma once

#include <netframework/model/BauteilDefDialog.h>

class CWnd;

// Window selections of network blocks offered to the block-name mapping dialog until the user
// cancels; saved mappings drop the captured network (captured again).
void KlassifiziereBauteile(CWnd* parent);
// The object chosen before, else one pick after the other: its property dialog; OK writes its
// records and lowers a calculated network to captured. Roofs and gutters only with a captured
// network.
void EditBauteilDaten(CWnd* parent);

class AwRohr;
constexpr UINT kAwBauteilDefTemplate = 3023, kAwBauteilInfoTemplate = 3025;
constexpr DWORD kAwBauteilDefHelp = 0x27150000;
// The drainage form of the shared component definition: its templates and help topic, the data
// set "12056" for "Standard..." and none, the designation key as name.
BauteilDefOptions AwBauteilDefOptions();
// The pipe's system through the pipe-table dialog (the manufacturer choice when the edition
// allows it); the other pipes of its section take the system and drop their record. True when
// chosen; a calculated network is lowered to captured.
bool DefineAwPipeSystem(AwRohr& pipe, CWnd* window);
// "Definieren... <" of the hub: the object chosen before, else one pick after the other; a pipe
// gets its pipe system, any other component opens the definition dialog over the hub's parent.
void DefineBauteile(CWnd* hub);

#include <corebase/DialogExt.h>
#include <netframework/NeverMinimisedDialog.h>

// The hub of the work on single components: classification, pipe systems, copy and reset of
// component data with the stored options, the property dialogs of picked components.
class CBauteileDialog : public vxNeverMinimisedDialog {
 public:
  enum : UINT {
    IDD = 3024,
    IDC_HELP_BUTTON = 9,
    IDC_CONNECTIONS = 1030,
    IDC_COPY_ALL = 1031,
    IDC_COPY_SELECTION = 1032,
    IDC_WITH_DATA = 1033,
    IDC_DEFINE = 1034,
    IDC_CLASSIFY = 1035,
    IDC_MATERIAL = 1036,
    IDC_EDIT_DATA = 1038,
    IDC_RESET_ALL = 1040,
    IDC_RESET_SELECTION = 1041,
    IDC_WITH_LENGTHS = 21043,
  };
  static constexpr UINT kHelpTopic = 0x27160000;

  explicit CBauteileDialog(CWnd* parent = nullptr);

  int m_all = 0;
  int m_withData = 0;
  int m_withLengths = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  DECLARE_MESSAGE_MAP()

 private:
  void storeOptions();
  void copyOrReset(bool copy, bool all);
};

// 12056BAUTEILE and the start dialog's "Bauteile": the hub over the parent; its result.
INT_PTR EditBauteile(CWnd* parent);
