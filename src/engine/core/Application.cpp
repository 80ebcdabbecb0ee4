/*
 * Turns locale strings into language values, and language values into names. LanguageFromLocale
 * normalises the text and splits it into language and region; Chinese is then settled by region
 * and the rest by a table of codes, with Unknown as the fallback.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

// The views point at string literals, so they stay valid for the whole run. Unknown and values
// outside the enum both reach the last return. A new enumerator needs its own case here, or it is
// named "Unknown".
std::string_view SystemLanguageName(SystemLanguage lang) {
    switch (lang) {
        case SystemLanguage::English: return "English";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::French: return "French";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Arabic: return "Arabic";
        case SystemLanguage::Dutch: return "Dutch";
        case SystemLanguage::Swedish: return "Swedish";
        case SystemLanguage::Norwegian: return "Norwegian";
        case SystemLanguage::Danish: return "Danish";
        case SystemLanguage::Finnish: return "Finnish";
        case SystemLanguage::Polish: return "Polish";
        case SystemLanguage::Turkish: return "Turkish";
        case SystemLanguage::Greek: return "Greek";
        case SystemLanguage::Czech: return "Czech";
        case SystemLanguage::Hungarian: return "Hungarian";
        case SystemLanguage::Thai: return "Thai";
        case SystemLanguage::Vietnamese: return "Vietnamese";
        case SystemLanguage::Indonesian: return "Indonesian";
        case SystemLanguage::Hebrew: return "Hebrew";
        case SystemLanguage::Ukrainian: return "Ukrainian";
        case SystemLanguage::Romanian: return "Romanian";
        case SystemLanguage::Unknown: break;
    }
    return "Unknown";
}

// Drops the encoding and modifier, lowercases, and treats '-' as '_': "zh-TW.UTF-8" becomes
// "zh_tw", then language "zh" and region "tw".
SystemLanguage LanguageFromLocale(std::string_view locale) {
    std::string s;
    for (char c : locale) {
        if (c == '.' || c == '@') break;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold.
        s += static_cast<char>(std::tolower(static_cast<unsigned char>(c == '-' ? '_' : c)));
    }
    std::string lang = s.substr(0, s.find('_'));
    std::string region = s.find('_') == std::string::npos ? "" : s.substr(s.find('_') + 1);
    // "zh_hk" gives Traditional and a bare "zh" gives Chinese; a region not listed, as in "zh_cn",
    // gives Simplified.
    if (lang == "zh") {
        if (region == "tw" || region == "hk" || region == "mo" || region == "hant") return SystemLanguage::ChineseTraditional;
        if (region.empty()) return SystemLanguage::Chinese;
        return SystemLanguage::ChineseSimplified;
    }
    // Codes must be lowercase to match the normalised text. Several codes may share a language, as
    // "nb" and "no" do. The region plays no part here, so "pt_BR" and "pt_PT" both give
    // Portuguese.
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"en", SystemLanguage::English}, {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
        {"fr", SystemLanguage::French}, {"de", SystemLanguage::German}, {"es", SystemLanguage::Spanish},
        {"it", SystemLanguage::Italian}, {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"ar", SystemLanguage::Arabic}, {"nl", SystemLanguage::Dutch}, {"sv", SystemLanguage::Swedish},
        {"nb", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian}, {"da", SystemLanguage::Danish},
        {"fi", SystemLanguage::Finnish}, {"pl", SystemLanguage::Polish}, {"tr", SystemLanguage::Turkish},
        {"el", SystemLanguage::Greek}, {"cs", SystemLanguage::Czech}, {"hu", SystemLanguage::Hungarian},
        {"th", SystemLanguage::Thai}, {"vi", SystemLanguage::Vietnamese}, {"id", SystemLanguage::Indonesian},
        {"he", SystemLanguage::Hebrew}, {"uk", SystemLanguage::Ukrainian}, {"ro", SystemLanguage::Romanian},
    };
    for (const auto& [code, value] : table)
        if (lang == code) return value;
    // The C and POSIX locales are what a bare environment reports: treat them as English.
    if (lang == "c" || lang == "posix") return SystemLanguage::English;
    // An empty locale also ends here, as its empty language matches no code.
    return SystemLanguage::Unknown;
}

}  // namespace engine
