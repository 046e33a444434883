// The gas commands on picked components and their records: classification through the block-name
// mapping, pipe systems of picked pipes, the data dialog of a picked component, the copy and the
// reset of component and section data; the main dialog and the runners of the remaining tasks.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

class CWnd;
struct GasBtParameterSettings;

// A window selection on the layers with the prompt "Bauteile mit Fenster wählen:"; true when the
// user selected objects.
bool SelectGasComponentsByWindow(CStringArray& handles, const CStringList& layers);
// True for a layer of the list; otherwise the message naming the layer, and false.
bool CheckGasElementLayer(const CString& layer, const CStringList& allowed);
// State above 5.
bool IsGasNetCaptured();
// Captured, or captured now after the user's Yes.
bool EnsureGasNetCaptured();

// "GASBAKLASSIFIZIEREN": passes of window selections whose blocks go to the mapping dialog.
void ClassifyGasComponents(CWnd* parent);
// "GASBADEFINIEREN", "GASBAMATERIAL": the sections of picked pipes get a pipe system.
void DefineGasPipeSystem(CWnd* parent);
// "GASBAEDIT": the data dialog of picked components (a temporary one for a block not captured).
void EditGasComponent(CWnd* parent);

// The copy of one component's records onto components of its kind and subtype.
void CopyGasComponentData(const GasBtParameterSettings& options);
// The records of the chosen kinds emptied on the components.
void ResetGasComponentData(const GasBtParameterSettings& options);
// The section data of the selected components' sections reset.
void ResetGasSectionData();
// The command words' helpers: the options read from the drawing, the fourth one forced to
// `forceAll` unless it is negative, and the copy or reset run with them.
void StartGasCopy(int forceAll);
void StartGasReset(int forceAll);

// The main dialog over the CAD main window ("GAS"); its answer.
INT_PTR RunGasMainDialog();
// "VADARURAZOVDRUCKEN": the material question or the hints by state, then the print dialog.
INT_PTR RunGasPrintCommand(CWnd* parent);
// "RAZUDEDEROREZUDODIV": the component list dialog with a copy of the copy and reset options.
INT_PTR RunGasComponentListCommand(CWnd* parent);
// "VADARURAZOVPRODUKTE": the manufacturer dialog.
INT_PTR RunGasProductsCommand(CWnd* parent);
// "SHOWVERBRAUCHERMAT": the consumer article sets of the gas catalogue.
INT_PTR RunGasConsumerSetsCommand(CWnd* parent);
