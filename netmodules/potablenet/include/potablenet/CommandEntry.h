// The command entry of the drinking-water module (exported as startCommand)
// and the reset after an unexpected error.
#pragma once

// 1 when the word is a command of the module and its handler ran; 0 for a
// null or empty word, a failed initialisation, an unknown word or a handler
// that failed unexpectedly (its changes are rolled back).
extern "C" int startCommand(const wchar_t* word);

// Throws the captured network away after an unexpected error.
void ResetAfterException();
