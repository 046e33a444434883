// The drinking-water network model, as the framework's model code includes it.
#pragma once
