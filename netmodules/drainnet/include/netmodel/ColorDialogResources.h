// The drainage module's templates and help context of the colour display's windows.
#pragma once

inline constexpr unsigned kColorDataDialogTemplate = 3030;
inline constexpr unsigned kColorLegendDialogTemplate = 3031;
inline constexpr unsigned kColorDialogHelpContext = 0x27460000;
