#include "UserConsent/UnicodeToKruti.h"

#include <algorithm>
#include <string>

#include "text/Unicode.h"

#include "UserConsent/Utf16.h"

// The published Unicode to Kruti Dev 010 table. The order is part of the conversion.
// clang-format off
const std::array<std::u16string_view, UnicodeToKruti::RowCount> UnicodeToKruti::array_one = {
    // 0-15: quotes, brackets and punctuation
    u"‘", u"’", u"“", u"”", u"(", u")", u"{", u"}", u"=", u"।", u"?", u"-", u"µ", u"॰", u",", u".",
    // 16: halant before a space
    u"् ",
    // 17-27: digits, Latin x
    u"०", u"१", u"२", u"३", u"४", u"५", u"६", u"७", u"८", u"९", u"x",
    // 28-39: nukta letters as consonant + nukta, then ऱ and ऩ
    u"फ\u093C्", u"क\u093C", u"ख\u093C", u"ग\u093C", u"ज\u093C्", u"ज\u093C", u"ड\u093C", u"ढ\u093C",
    u"फ\u093C", u"य\u093C", u"\u0931", u"\u0929",
    // 40-76: conjuncts and special forms
    u"त्त्", u"त्त", u"क्त", u"दृ", u"कृ", u"ह्न", u"ह्य", u"हृ", u"ह्म", u"ह्र", u"ह्", u"द्द", u"क्ष्",
    u"क्ष", u"त्र्", u"त्र", u"ज्ञ", u"छ्य", u"ट्य", u"ठ्य", u"ड्य", u"ढ्य", u"द्य", u"द्व", u"श्र", u"ट्र",
    u"ड्र", u"ढ्र", u"छ्र", u"क्र", u"फ्र", u"द्र", u"प्र", u"ग्र", u"रु", u"रू", u"्र",
    // 77-87: independent vowels
    u"ओ", u"औ", u"आ", u"अ", u"ई", u"इ", u"उ", u"ऊ", u"ऐ", u"ए", u"ऋ",
    // 88-151: consonants, half forms before full forms
    u"क्", u"क", u"क्क", u"ख्", u"ख", u"ग्", u"ग", u"घ्", u"घ", u"ङ", u"चै", u"च्", u"च", u"छ", u"ज्", u"ज",
    u"झ्", u"झ", u"ञ", u"ट्ट", u"ट्ठ", u"ट", u"ठ", u"ड्ड", u"ड्ढ", u"ड", u"ढ", u"ण्", u"ण", u"त्", u"त",
    u"थ्", u"थ", u"द्ध", u"द", u"ध्", u"ध", u"न्", u"न", u"प्", u"प", u"फ्", u"फ", u"ब्", u"ब", u"भ्", u"भ",
    u"म्", u"म", u"य्", u"य", u"र", u"ल्", u"ल", u"ळ", u"व्", u"व", u"श्", u"श", u"ष्", u"ष", u"स्", u"स",
    u"ह",
    // 152-167: ऑ, vowel signs and other signs
    u"ऑ", u"ॉ", u"ो", u"ौ", u"ा", u"ी", u"ु", u"ू", u"ृ", u"े", u"ै", u"ं", u"ँ", u"ः", u"ॅ", u"ऽ",
    // 168-169: halant
    u"् ", u"्",
};

const std::array<std::u16string_view, UnicodeToKruti::RowCount> UnicodeToKruti::array_two = {
    u"^", u"*", u"Þ", u"ß", u"¼", u"½", u"¿", u"À", u"¾", u"A", u"\\", u"&", u"&", u"Œ", u"]", u"-",
    u"~ ",
    u"å", u"ƒ", u"„", u"…", u"†", u"‡", u"ˆ", u"‰", u"Š", u"‹", u"Û",
    u"¶", u"d", u"[k", u"x", u"T", u"t", u"M+", u"<+", u"Q", u";", u"j", u"u",
    u"Ù", u"Ùk", u"Dr", u"–", u"—", u"à", u"á", u"â", u"ã", u"ºz", u"º", u"í", u"{",
    u"{k", u"«", u"=", u"K", u"Nî", u"Vî", u"Bî", u"Mî", u"<î", u"|", u"}", u"J", u"Vª",
    u"Mª", u"<ªª", u"Nª", u"Ø", u"Ý", u"æ", u"ç", u"xz", u"#", u":", u"z",
    u"vks", u"vkS", u"vk", u"v", u"bZ", u"b", u"m", u"Å", u",s", u",", u"_",
    u"D", u"d", u"ô", u"[", u"[k", u"X", u"x", u"?", u"?k", u"³", u"pkS", u"P", u"p", u"N", u"T", u"t",
    u"÷", u">", u"¥", u"ê", u"ë", u"V", u"B", u"ì", u"ï", u"M", u"<", u".", u".k", u"R", u"r",
    u"F", u"Fk", u")", u"n", u"/", u"/k", u"U", u"u", u"I", u"i", u"¶", u"Q", u"C", u"c", u"H", u"Hk",
    u"E", u"e", u"¸", u";", u"j", u"Y", u"y", u"G", u"O", u"o", u"'", u"'k", u"\"", u"\"k", u"L", u"l",
    u"g",
    u"v‚", u"‚", u"ks", u"kS", u"k", u"h", u"q", u"w", u"`", u"s", u"S", u"a", u"¡", u"%", u"W", u"·",
    u"~ ", u"~",
};
// clang-format on

namespace {

constexpr char16_t ShortI = u'\u093F';
constexpr char16_t Halant = u'\u094D';
constexpr char16_t Nukta = u'\u093C';
constexpr std::u16string_view Reph = u"\u0930\u094D";
// What may follow the reph's consonant inside its syllable.
constexpr std::u16string_view RephSyllableSigns = u"ािीुूृेैोौं:ँॅ";

struct NuktaLetter {
    char16_t consonant;
    char16_t composed;
};
constexpr NuktaLetter NuktaLetters[] = {
    {u'क', u'\u0958'}, {u'ख', u'\u0959'}, {u'ग', u'\u095A'}, {u'ज', u'\u095B'}, {u'ड', u'\u095C'},
    {u'ढ', u'\u095D'}, {u'फ', u'\u095E'}, {u'य', u'\u095F'}, {u'न', u'\u0929'}, {u'र', u'\u0931'},
};

// Straight quotes are typed as pairs: the first of each pair opens, the second closes. One pass.
void ReplaceQuotePairs(std::u16string& text, char16_t quote, std::u16string_view opening,
                       std::u16string_view closing) {
    if (text.find(quote) == std::u16string::npos) return;
    std::u16string out;
    out.reserve(text.size());
    bool open = true;
    for (char16_t c : text) {
        if (c != quote) {
            out.push_back(c);
            continue;
        }
        out.append(open ? opening : closing);
        open = !open;
    }
    text = std::move(out);
}

void ComposeNuktaLetters(std::u16string& text) {
    for (const auto& letter : NuktaLetters) {
        const char16_t pair[] = {letter.consonant, Nukta};
        const char16_t composed[] = {letter.composed};
        text = Utf16::ReplaceAll(text, std::u16string_view(pair, 2), std::u16string_view(composed, 1));
    }
}

// The table writes these as consonant + nukta; ऩ and ऱ keep their own rows.
void DecomposeTableNuktaLetters(std::u16string& text) {
    for (const auto& letter : NuktaLetters) {
        if (letter.composed == u'\u0929' || letter.composed == u'\u0931') continue;
        const char16_t composed[] = {letter.composed};
        const char16_t pair[] = {letter.consonant, Nukta};
        text = Utf16::ReplaceAll(text, std::u16string_view(composed, 1), std::u16string_view(pair, 2));
    }
}

// The short i is drawn before its whole consonant cluster, so it is written first, as "f".
// Each sign moves past its own cluster only: a later cluster ending in the same consonant gets its own walk.
void MoveShortI(std::u16string& text) {
    auto position = text.find(ShortI);
    while (position != std::u16string::npos) {
        if (position == 0) {
            text[0] = u'f';
            position = text.find(ShortI, 1);
            continue;
        }
        text[position] = text[position - 1];
        text[position - 1] = u'f';
        auto f = position - 1;
        // c2 ् f becomes f c2 ्, as long as the cluster goes on to the left.
        while (f >= 2 && text[f - 1] == Halant) {
            const char16_t c2 = text[f - 2];
            text[f - 2] = u'f';
            text[f - 1] = c2;
            text[f] = Halant;
            f -= 2;
        }
        position = text.find(ShortI, f + 1);
    }
}

// The syllable of the reph at `position` (nothing when the text ends first), then "Z".
bool RephSyllable(const std::u16string& text, std::size_t position, std::size_t& end) {
    const auto start = position + Reph.size();
    if (start >= text.size()) return false;
    end = start + 1;
    while (end < text.size() && RephSyllableSigns.find(text[end]) != std::u16string_view::npos) ++end;
    return true;
}

// The reph is drawn above the end of its syllable, so it is written after it, as "Z".
// A reph at the very start of the text has nothing before it and stays as it is.
// One pass: `out` holds the text before `i`, where no reph is left to move.
void MoveReph(std::u16string& text) {
    constexpr char16_t Ra = u'\u0930';
    std::u16string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t i = 0;
    for (auto position = text.find(Reph, 1); position != std::u16string::npos;
         position = text.find(Reph, i)) {
        std::size_t end = 0;
        if (!RephSyllable(text, position, end)) break;
        out.append(text, i, position - i);
        const auto start = position + Reph.size();
        if (!out.empty() && out.back() == Ra && text[start] == Halant && out.size() >= 2) {
            // The moved syllable makes a new reph with the ra before it (only in malformed text):
            // the rest is walked in place.
            out.append(text, start, end - start);
            out.push_back(u'Z');
            out.append(text, end, std::u16string::npos);
            text = std::move(out);
            for (auto again = text.find(Reph, 1); again != std::u16string::npos; again = text.find(Reph, 1)) {
                std::size_t againEnd = 0;
                if (!RephSyllable(text, again, againEnd)) break;
                std::u16string moved = text.substr(again + Reph.size(), againEnd - again - Reph.size());
                moved.push_back(u'Z');
                text.replace(again, againEnd - again, moved);
            }
            return;
        }
        out.append(text, start, end - start);
        out.push_back(u'Z');
        i = end;
    }
    out.append(text, i, std::u16string::npos);
    text = std::move(out);
}

}  // namespace

std::string UnicodeToKruti::ReplaceFirstOccurrence(std::string_view source, std::string_view find,
                                                   std::string_view replace) {
    if (find.empty()) return std::string(source);
    std::string result(source);
    const auto at = result.find(find);
    if (at != std::string::npos) result.replace(at, find.size(), replace);
    return result;
}

std::string UnicodeToKruti::Convert(std::string_view input) {
    std::u16string text = Engine::Unicode::ToUtf16(input);

    ReplaceQuotePairs(text, u'\'', u"^", u"*");
    ReplaceQuotePairs(text, u'"', u"ß", u"Þ");
    ComposeNuktaLetters(text);
    MoveShortI(text);

    // Two spaces behind the text give a reph at its very end a syllable to move past.
    text.append(u"  ");
    MoveReph(text);
    for (int i = 0; i < 2 && !text.empty() && text.back() == u' '; ++i) text.pop_back();

    DecomposeTableNuktaLetters(text);
    for (std::size_t row = 0; row < RowCount; ++row) {
        while (text.find(array_one[row]) != std::u16string::npos)
            text = Utf16::ReplaceAll(text, array_one[row], array_two[row]);
    }
    return Engine::Unicode::FromUtf16(text);
}
