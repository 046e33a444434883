// Library-wide helpers of PipeTab.
#pragma once

// Next value of the process-wide colour counter of new tables.
int PipeTabNextColour();
