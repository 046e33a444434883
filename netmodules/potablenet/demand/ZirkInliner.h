// Inliner pipes of a circulation installation: the inliner markers of the sections, the models of
// the flow paths that hold an inliner, their temperatures and the design's raise of the flow
// through an inliner until its top keeps the limit temperature.
#pragma once

class vxNetFliessweg;
class vxNetTeilstrecke;
class vxZirkAnlage;

// The inliner calculation is switched on in the settings.
bool IsInlinerActive();
// A warning for every section of the circulation whose pipes differ in material.
void CheckZirkRohrmaterialien(vxZirkAnlage& installation);
// The inliner markers of the sections that end at an inliner branch and of their pipes: set when the
// inliner calculation is on, cleared otherwise.
void MarkInlinerTeilstrecken(vxZirkAnlage& installation);
// New inliner models of the installation's flow paths (the old ones deleted); reports a construction
// that is incomplete or too short.
void BuildInlinerModels(vxZirkAnlage& installation);
// Deletes the installation's inliner models.
void ClearInlinerModels(vxZirkAnlage& installation);
// The models' temperatures into their sections for the sets of the current case.
void ApplyInlinerTemperatures(vxZirkAnlage& installation);
// The section's temperatures come from the flow path's inliner model.
bool IsInlinerModelTeilstrecke(const vxNetFliessweg& path, const vxNetTeilstrecke* section);
// Design: a hot-water inliner whose top stays below the limit temperature (a cold-water one above)
// gets more flow, a 10 kg/h trial and then the secant step; the profiles go to the sections.
void AdjustInlinerFlows(vxZirkAnlage& installation, bool disinfection);
