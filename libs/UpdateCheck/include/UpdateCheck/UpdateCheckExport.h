// Export mark of the UpdateCheck library.
#pragma once

#define UC_API __attribute__((visibility("default")))
