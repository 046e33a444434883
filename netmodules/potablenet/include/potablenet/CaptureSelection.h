// The component stage of the network capture: the drawing elements that take
// part, the new component pool and container, the virtual components and the
// connection of the components.
#pragma once

// Renews pool and container, fills the pool from the chosen elements, makes
// the virtual components and connects the components. True when the pool
// holds at least one component; every failure is one report (kind 0).
bool SelectAndCaptureComponents();
