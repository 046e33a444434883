// The module dialogs that the module object opens. Those whose dialog is not
// built yet say so once, with the dialog's name, and change nothing: they
// answer as a cancelled dialog.
#pragma once

#include <afx/string.h>

class CWnd;

// The calculation dialog over the CAD main window; IDOK when left with OK.
int RunCalculationDialog(CWnd* parent);
// The configuration dialog of the calculation settings.
int RunConfigDialog(CWnd* parent);
// The valve-catalogue dialog (the project's valve preselection).
int RunValveCatalogue(CWnd* parent);
// The pipe-table dialog (manufacturer pipe systems and deactivated pipes).
int RunPipeTableDialog(CWnd* parent);
// The labelling dialog of the module key ("TW"); true when confirmed.
bool RunLabelling(const CString& moduleKey);
// The demand-flow dialog; true on OK with its result (l/h).
bool ShowDemandDialog(CWnd* owner, double& value);
