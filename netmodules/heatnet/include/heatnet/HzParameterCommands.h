// HEIZBACOPY and HEIZBARESET (with their ALL and SEL words): the records of many components at
// once; HEIZBAMATERIAL and HEIZBADEFINIEREN: pipe systems for selected pipes and their sections.
#pragma once

#include <afx/collections.h>

class CWnd;
struct HzParameterCopy;

// The records BT, ANS and MAT of a picked source given to every selected component of its type
// and subtype (labels, partner link, number and a radiator's room kept; lengths and heights the
// source's on the option); one transaction, committed when one was overwritten; the count said.
void CopyHzComponentParameters(const HzParameterCopy& options);
// The records taken off every selected component: defaults and its technical data again (the
// user's name cleared on the names option, lengths and heights cleared on their option; labels,
// partner link, number and a radiator's room kept); the count said.
void ResetHzComponentParameters(const HzParameterCopy& options);

// Passes of window selections inside one transaction (committed when a pass gave a pipe its
// system): the pipes among the selected elements and every pipe of their sections take the rigid
// or flexible system chosen in the pipe-table dialog; each pass says its count.
void AssignHzPipeMaterial(CWnd* window);

// A window selection on the layers, the prompt on the command line first or handed to the
// selection itself; true when the selection returned objects.
bool SelectHzComponentsInWindow(CStringArray& handles, const CStringList& layers);
bool SelectHzComponentsWithPrompt(CStringArray& handles, const CStringList& layers);
