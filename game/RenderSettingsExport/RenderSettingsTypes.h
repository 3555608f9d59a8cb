#pragma once

namespace RenderSettingsExport {

// Makes RenderSettingsConfig assets (and the render enumerations they use) readable. Safe to call
// more than once.
void RegisterRenderSettingsTypes();

}  // namespace RenderSettingsExport
