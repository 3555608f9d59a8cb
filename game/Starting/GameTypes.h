#pragma once

namespace Starting {

// Every game component, designers' asset and injected scene type, registered once before the
// scene or any template loads.
void RegisterGameTypes();

}  // namespace Starting
