// The report step of the main job: the example's project data stored in the
// house drawing, the drinking-water report printed through the module into
// one PDF with a picture of its first page, and the module's text export.
#pragma once

#include <afx/string.h>

namespace vxbatch {

// Works on the drawing the network step saved in the folder and on the
// listing it wrote there; the project data come from Projektdaten.tree of
// the examples folder. Writes Bericht_Trinkwasser.pdf, Bericht_Trinkwasser.png
// and the text export (named by the module) into the folder, and saves the
// drawing with the project data. Answers the exit status.
int RunReport(const CString& examples, const CString& folder);

}  // namespace vxbatch
