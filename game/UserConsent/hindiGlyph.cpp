#include "UserConsent/hindiGlyph.h"

#include "UserConsent/UnicodeToKruti.h"
#include "ui/Text.h"

void hindiGlyph::Start() {
    if (hindiText) hindiText->SetText(UnicodeToKruti::Convert(hindiText->GetText()));
}
