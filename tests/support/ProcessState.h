#pragma once

namespace TestSupport {

// Puts every process-wide service, instance and setting back as a new process has them, so one
// test never sees what another left. The user-data folder and the random seed stay each fixture's.
void ResetProcessState();

}  // namespace TestSupport
