// Marks what PipeTab exports to the network modules.
#pragma once

#define PIPETAB_API __attribute__((visibility("default")))

class CTranslationModule;

// The library's own translation module.
PIPETAB_API CTranslationModule* PipeTabTranslationModule();
