/*
 * Passes the content of hindiText, when one is set, through UnicodeToKruti once at Start.
 */
#include "UserConsent/hindiGlyph.h"

#include "UserConsent/UnicodeToKruti.h"
#include "gui/Text.h"

void hindiGlyph::Start() {
    if (hindiText) hindiText->SetText(UnicodeToKruti::Convert(hindiText->GetText()));
}
