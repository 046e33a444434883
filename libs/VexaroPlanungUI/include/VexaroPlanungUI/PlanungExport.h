// Export macro of the planning library.
#pragma once

#define PLANUNG_API __attribute__((visibility("default")))
