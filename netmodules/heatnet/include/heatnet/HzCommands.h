// The module's command procedures of the calculation road and what a batch run asks of them.
#pragma once

#include <map>

#include <afx/string.h>
#include <afx/wintypes.h>

class CWnd;
class vxNetBauteil;

// The procedure of a command word with the window as parent, as the word runs it (the main
// dialog's buttons); nothing for a word not in the table.
void RunHzWorkArea(const wchar_t* word, CWnd* parent);
// HEIZBERECHNUNG: capture when needed and calculate; in a host without editor (host kind 1) the
// results are written back at once (WriteBackHzResults), a failed write reported in the network's
// report list.
void RunHzCalculation(CWnd* parent);
// HEIZDRUCKEN: a network not captured is said (the dialog then offers less); one captured but not
// calculated is calculated on request (materials too), one calculated gets its material on
// request; then the output dialog over the print entries, without a current installation while it
// runs (put back after). The dialog's result.
INT_PTR RunHzPrinting(CWnd* parent);
// HEIZPIPETAB: the pipe dimension tables (with their articles where the edition uses article data).
// OK: the network state at most 1, the chosen defaults and the tables' selection kept and saved;
// otherwise the tables as the drawing keeps them. The dialog's result.
int RunHzPipeTables(CWnd* parent);
// HEIZVENTILE: the valve catalogue's selection over the heating valve catalogue; after a changed
// preselection the network state at most 1 and the configuration saved. The dialog's result (-1
// when the valve library cannot be loaded).
int RunHzValves(CWnd* parent);
// The valve library by its path in the installation (never by a search of its bare name); null
// when it cannot be loaded. Loaded once per process.
HMODULE HzValveLibraryModule();
// The heating valve catalogue of the installation's "Support\Armaturen\", read when the container
// holds none or the installation root changed.
void LoadHzValveCatalogue();
// HEIZPUMPEN: catalogue pumps of "PMP_HZ" assigned to window selections of radiators and pumps,
// pass after pass, until the catalogue choice is cancelled; "no pump" chosen resets the selected
// radiators and pumps.
void RunHzPumpAssignment(CWnd* parent);
// HEIZSTATION: in heating the apartment stations' simultaneity dialog (30089); in cooling nothing.
// A station's own values are edited in its property dialog.
void RunHzApartmentStation(CWnd* parent);
// HEIZBESCHRIFTUNG: the label options of the network kind loaded, the label dialog (in host kind 1
// the supply sections labelled at once), the options saved after a run that returns 1.
int RunHzLabelling(CWnd* parent);
// HEIZPRODUKTE: the manufacturer and catalogue dialog; on OK the configuration saved.
INT_PTR RunHzProductData(CWnd* parent);
// HEIZMEDIUM: the global heat-transfer fluid of the module's fluid manager.
void RunHzFluids(CWnd* parent);
// HEIZMATEINTRAEGE: the pipe-material entries from the drawing, brought up to date with the
// drawing's insulation list, in the heating entries dialog. The dialog's result.
INT_PTR RunHzMaterialEntries(CWnd* parent);
// Every section's values at its pipes and every component's result attributes at its element, in
// one project transaction. When a write fails, every element it touched is put back as it was and
// `failed` names the element (when given). False without a network or after a failed write.
bool WriteBackHzResults(CString* failed);
// The module's own attribute step of the label writer: every item of the element's label table
// filled by the element and written to its attribute data (new keys added). The number written,
// 0 without table or values, -1 when the element refused its data.
int HzWriteLabelAttributeData(vxNetBauteil& component, bool markShown, int first, int second);
// Per drawn pipe that the capture cut into pieces: the piece whose section has the largest DN (the
// first of equals); its section's values are the ones the drawn element receives.
std::map<const vxNetBauteil*, const vxNetBauteil*> HzDrawnPipePieces();
// The sizing listing of the calculated network ("Bemessung_Heizung.txt"): per section its
// installation, number, kind, side, length, DN, mass flow, velocity, R, loss and pipes; per flow
// path its loss and the worst mark; per pump its head; per regulating component its design
// pressure difference and kv.
CString HzSizingListingText();
