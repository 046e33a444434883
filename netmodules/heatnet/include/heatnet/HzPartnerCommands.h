// HEIZBAZUWEISEN: partner components linked by picks.
#pragma once

// Pairs picked until a pick is cancelled or an ending message was shown; each link written to
// both components in one transaction and drawn as a line on "REPORT". The network state drops to
// 0 afterwards. False without a drawing.
bool LinkPartnerComponents();
