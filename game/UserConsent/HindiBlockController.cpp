/*
 * Picks the short or the long block for a company name, shows it and writes the name.
 */
#include "UserConsent/HindiBlockController.h"

#include <stdexcept>
#include <string>

#include "text/Unicode.h"

#include "core/GameObject.h"
#include "gui/Text.h"

void HindiBlockController::SetCompanyName(std::string_view companyName) {
    // Counts UTF-16 units, not bytes: eleven letters with one ü are 12 bytes but 11 units, so the
    // name stays short.
    const bool isLong = Engine::Unicode::ToUtf16(companyName).size() >= LongNameLength;
    Engine::GameObject* block = isLong ? longCompanyNameBlock : shortCompanyNameBlock;
    Engine::UI::Text* view = isLong ? longCompanyNameTextView : shortCompanyNameTextView;
    // Only the chosen pair is checked.
    if (!block || !view)
        throw std::runtime_error("HindiBlockController on '" + GetGameObject().Name() + "': the " +
                                 (isLong ? "long" : "short") +
                                 " company-name block is not set in the template");
    block->SetActive(true);
    view->SetText(companyName);
}
