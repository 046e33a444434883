// The usage units of the framework, used as they are; the list lives in the drinking-water settings.
#pragma once

#include <netframework/model/Nutzungseinheit.h>
