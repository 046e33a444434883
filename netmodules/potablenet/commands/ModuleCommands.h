// The handlers of the module's command words and of the main dialog's
// buttons. Each takes the parent window (null from the command entry: the
// CAD main window), holds the drawing interaction for it and shows its
// dialog inside the module's resource scope.
#pragma once

#include <afx/string.h>
#include <afx/wintypes.h>

class CWnd;

void ShowModuleMainDialog(CWnd* parent);
void RunUmgebungDialog(CWnd* parent);
void RunCalculationCommand(CWnd* parent);
void RunPrintDialog(CWnd* parent);
void AssignCirculationPump(CWnd* parent);
void RunBauteileDialog(CWnd* parent);
// The usage-unit dialog as a command: the drawing interaction held while it runs.
void RunUsageUnitsCommand(CWnd* parent);
void RunProduktdatenDialog(CWnd* parent);
void RunIsoTabDialog(CWnd* parent);
void RunMaterialEntriesDialog(CWnd* parent);
void RunLabellingCommand(CWnd* parent);

// The dialog's owner: the parent, else the CAD main window.
CWnd* OwnerOrMainWindow(CWnd* parent);

// A library of the installation: the copy already in the process, else the
// file in the module's own folder or its "Tools\" folder; never a search of
// the dynamic linker's folders. Null when neither holds it.
HMODULE FindModuleLibrary(const CString& fileName);
// The file name of the valve-tool library; tests name a missing one.
const CString& ValveLibraryName();
void SetValveLibraryName(const CString& fileName);
// The valve-tool library found as FindModuleLibrary finds it, once per process (again when its
// name changed); null when it is not there.
HMODULE ValveLibraryModule();
// The last result of the valve catalogue.
int LastValveCatalogueResult();
