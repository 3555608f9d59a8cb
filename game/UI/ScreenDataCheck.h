#pragma once

#include <string>
#include <vector>

namespace UI {

// Checks the screens' data against what the rest of the designers' data asks of them, for the data
// checker: enough life icons for the largest miss goal of any level, at least one hit and one miss
// picture, the skin offer's buttons only in the unlocked look, and a countdown long enough to
// decide, and every button clear of the banner's band. Each problem names the file, the object and
// the field; none means the data is sound.
class ScreenDataCheck final {
public:
    static std::vector<std::string> Check(int largestMissGoal, const std::string& screensFolder = "ui");
};

}  // namespace UI
