// The additional material of a drainage installation: the heating installations' list of
// manufacturer groups and articles, with its one text form (a node text with "VERSION" and a
// "HERST" node per group), compiled into this module from the heating module's source.
#pragma once

#include <netframework/AnlagenZubehoer.h>

// The object variable of the outlet component that holds the text.
inline constexpr const wchar_t* kZusatzmaterialVariable = L"AW_ZUSATZMATERIAL";
