// The results of a calculation taken back into the drawing: the components'
// extended data in one project transaction, and the result files of the
// report list ("errlog.txt", "results.txt").
#pragma once

// Every section writes its components' records (vxNetContainer::
// saveAllTeilstrecken) inside one project transaction. When a write fails,
// every element gets back the records it had before and the transaction is
// rolled back: the drawing is never half-updated. True when all were written;
// false also without a captured network.
bool WriteBackResults();

// The report list as "errlog.txt" and the result lines of every installation
// as "results.txt", both in the module's data folder (appended to the files
// there when `append`, as a batch run's capture leaves them); false when one
// could not be written.
bool WriteCalculationFiles(bool append);
