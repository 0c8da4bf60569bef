// Reports a component's declared references that are still empty after its first run: a
// template field nobody wired otherwise only shows as a component that quietly does nothing.
#pragma once

namespace reef {

class Component;

// Walks c's DeclareRefs once and logs one warning naming the node path and every empty,
// non-optional reference (its place in the declaration and its type). Silent when all are set.
void ReportEmptyRefs(Component& c);

}  // namespace reef
