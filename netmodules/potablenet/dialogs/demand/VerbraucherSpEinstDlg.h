// The consumer's flushing page: the volume per use with its usage time and frequency, the flush
// volumes for cold and hot water (entered, or the route's design volume kept negative), the kind of
// route end and the detail view of the route's flushing volumes.
#pragma once

#include <functional>

#include <vector>

#include <afx/ui/controls.h>
#include <corebase/DialogExt.h>

class TwVerbraucher;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;

// The sections of a flush route: walking the flow path from its tapping point back to `end`, the
// section of each pipe met is appended unless one of its number is listed, and counted; when none
// was appended, the end's own section (count 1). -1 without a flow path or when it does not hold
// the end.
int CollectSpuelTeilstrecken(const vxNetFliessweg* path, const vxNetBauteil* end,
                             std::vector<vxNetTeilstrecke*>& route);
// The route ends (cold, hot) a picked consumer, shut-off valve or pipe gives: for each medium whose
// flow path (ending at the consumer, holding the valve) holds it, its identifier when none is set and
// the element itself as end, for a consumer the wall plate before it when there is one. A pipe on a
// flow path ends its own medium's route; the other medium's section is picked through `pick` (its
// prompt) when that identifier is empty. Others set none.
void SpuelEndenVon(vxNetBauteil* picked, CString ids[2], vxNetBauteil* ends[2],
                   const std::function<CString(const CString&)>& pick = nullptr);
// The sections of the consumer's flush routes up to the ends (null: `fallback`) into the route, per
// medium over each connection: through a wall plate the flow path holding the plate, else the one
// ending at the consumer. The counts (0 without flow path, -1 when it misses the end); false when
// the consumer has no flow path of either medium.
bool CollectVerbraucherSpuelwege(const TwVerbraucher& consumer, vxNetBauteil* const ends[2], vxNetBauteil* fallback,
                                 std::vector<vxNetTeilstrecke*>& route, int32_t counts[2]);

// The flushing settings as the page edits them (litres; a flush volume < 0 is a design volume).
struct CVerbraucherSpuelEinstellung {
  enum { kKalt = 0, kWarm = 1 };
  float spuelmenge = 0.0f;  // volume per use
  float haeufigkeit = 0.0f;
  int32_t spuelart = 0;        // the page's copy: 4 counts as 0
  int32_t spuelartStored = 0;  // the consumer's own
  float volumen[2] = {0.0f, 0.0f};
  float getippt[2] = {0.0f, 0.0f};  // typed into the combo (dialog only)
  int32_t bisArt = 0;
  CString bis[2];
  int32_t anzahl[2] = {0, 0};
  int32_t anschluesse[2] = {0, 0};
  int32_t fixtureType = 0;
  double designFlowLs[2] = {0.0, 0.0};  // from the settings page
  std::vector<vxNetTeilstrecke*> route;

  void load(const TwVerbraucher& consumer);
  // Copies the settings back; a flush volume only when the page's differs from what the consumer
  // holds, and a design volume stays a design volume.
  void store(TwVerbraucher& consumer) const;

  bool active() const { return spuelart == 2 || spuelart == 3; }
  bool specialFlushing() const;
  bool applies(int medium) const;
  // The usage time (s) of the volume per use at the cold design flow; 0 without flow.
  double nutzungszeit() const;
  // A usage time typed: the volume it gives, taken when it differs in the shown decimals.
  void acceptNutzungszeit(double seconds, int precision);
  // The combo's edit text read back ("<Auslegung>" marks a design value, read negative).
  void acceptComboText(int medium, const CString& text);
  void changeBisArt(int kind);
  bool canReset() const { return active() && (volumen[0] > 0.0f || volumen[1] > 0.0f); }
  void reset();
};

class CVerbraucherSpEinstDlg : public CDialogExt {
 public:
  enum : UINT {
    IDD = 30121,
    IDC_VOLUME = 21103,
    IDC_VOLUME_LABEL = 30105,
    IDC_VOLUME_UNIT = 30107,
    IDC_FREQUENCY = 21104,
    IDC_FREQUENCY_LABEL = 30110,
    IDC_FREQUENCY_UNIT = 30108,
    IDC_TIME = 21105,
    IDC_TIME_LABEL = 30106,
    IDC_TIME_UNIT = 30109,
    IDC_FLOW_COLD = 30582,
    IDC_FLOW_HOT = 30583,
    IDC_FLOW_COLD_LABEL = 30584,
    IDC_FLOW_HOT_LABEL = 30585,
    IDC_FLOW_COLD_UNIT = 30586,
    IDC_FLOW_HOT_UNIT = 30587,
    IDC_FLUSH_COLD = 30141,
    IDC_FLUSH_HOT = 30142,
    IDC_FLUSH_COLD_UNIT = 30159,
    IDC_FLUSH_HOT_UNIT = 30160,
    IDC_FLUSH_COLD_LABEL = 30157,
    IDC_FLUSH_HOT_LABEL = 30158,
    IDC_GROUP_VOLUME = 30103,
    IDC_GROUP_HYGIENE = 30104,
    IDC_ROUTE_GROUP = 30459,
    IDC_ROUTE_RISER = 30460,
    IDC_ROUTE_TEE = 30461,
    IDC_ROUTE_COMPONENT = 30462,
    IDC_CHOOSE = 30223,
    IDC_DETAIL = 30224,
    IDC_NOTES = 30464,
    IDC_RESET = 21256,
  };
  CVerbraucherSpEinstDlg(TwVerbraucher& consumer, CVerbraucherSpuelEinstellung& values);
  BOOL CreatePage(CWnd* host);
  // Shows the page's data again (combos, visibility, notes).
  void ShowData();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnVolumeKillFocus();
  afx_msg void OnTimeKillFocus();
  afx_msg void OnColdSelect();
  afx_msg void OnHotSelect();
  afx_msg void OnColdKillFocus();
  afx_msg void OnHotKillFocus();
  afx_msg void OnRouteKind();
  afx_msg void OnChoose();
  afx_msg void OnDetail();
  afx_msg void OnReset();
  afx_msg LRESULT OnUnitsChanged(WPARAM, LPARAM);
  afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
  BOOL PreTranslateMessage(MSG* msg) override;
  DECLARE_MESSAGE_MAP()

 private:
  void fillCombo(int medium);
  void selectItem(int medium);
  void leaveCombo(int medium);
  CString notesText() const;
  // An empty route found again from the stored route ends (when the page shows its data).
  void rebuildRoute();
  CString pickElement(const CString& prompt);

  TwVerbraucher& m_consumer;
  CVerbraucherSpuelEinstellung& m_values;
  CComboBox m_combo[2];
};
