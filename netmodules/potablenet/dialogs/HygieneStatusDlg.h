// The hygiene status: the flushing state of the storey lines, the flow with chosen flushing devices
// open, and the flushing volume between two components of one flow path, each shown in colours.
#pragma once

#include <corebase/DialogExt.h>

#include <vector>

class vxNetBauteil;
class vxNetTeilstrecke;

// Every section of the captured network gets the hygiene value 1 when a flushing device (a consumer
// with a flushing kind) at the end of a flow path through it keeps it flushed, else 0. The number of
// sections marked.
int DetermineHygieneStatus();

// Picks objects until one lies on a network layer; each other is refused with its layer's name.
// Prompt kind 0 "Bauteil/Teilstrecke wählen", 1 "kalte Teilstrecke wählen", 2 "warme Teilstrecke
// wählen", or the prompt given. The handle, empty when cancelled.
CString PickNetElement(CWnd* window, int promptKind, const CString& prompt = CString());

// The pipe sections between a component and the consumer at the end of the flow path, in flow order,
// each once; without a pipe after the component, the component's own section.
std::vector<vxNetTeilstrecke*> CollectSectionsToConsumer(const vxNetBauteil* consumer, bool cold,
                                                         const vxNetBauteil* start);

class CHygieneStatusDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30076,
    IDC_ANY_CONSUMER = 30142,
    IDC_RESET_COLOURS = 21055,
    IDC_STATUS = 30152,
    IDC_VELOCITY = 30098,
    IDC_FLOW_FORM = 30099,
    IDC_REYNOLDS = 30100,
    IDC_VOLUME = 30153,
    IDC_VOLUME_GROUP = 30588,
    IDC_VOLUME_TEXT = 30589,
  };
  static constexpr DWORD kHelpTopic = 525139968;

  explicit CHygieneStatusDlg(CWnd* parent);

  // The module-wide choice: every consumer may be opened as a flushing device.
  static BOOL& anyConsumer();
  // The consumers the last opening chose.
  const std::vector<vxNetBauteil*>& chosenConsumers() const { return m_chosen; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnStatus();
  afx_msg void OnVelocity();
  afx_msg void OnFlowForm();
  afx_msg void OnReynolds();
  afx_msg void OnVolume();
  DECLARE_MESSAGE_MAP()

 private:
  void openDevices(int mode);
  BOOL m_reset = TRUE;
  std::vector<vxNetBauteil*> m_chosen;
};

// The calculation dialog's hygiene button.
INT_PTR RunHygieneStatusDialog(CWnd* parent);
