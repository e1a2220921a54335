/*
 * Maps POSIX locale names to numeric locale identifiers through a fixed table, first by language
 * and territory, then by language alone, with 1033 as the fallback. GetSystemDefaultLCID takes the
 * name from the first non-empty variable of LC_ALL, LC_NUMERIC and LANG.
 */
#include "platform/SystemLocale.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>

namespace platform {

namespace {

constexpr int32_t englishUnitedStates = 1033;

struct LocaleId {
    std::string_view locale; // language_TERRITORY
    int32_t lcid;
};

// The first entry of each language is the one a bare language name gives.
constexpr LocaleId knownLocales[] = {
    {"en_US", 1033},  {"en_GB", 2057}, {"en_AU", 3081},  {"en_CA", 4105}, {"en_NZ", 5129},
    {"en_IE", 6153},  {"en_ZA", 7177}, {"en_IN", 16393}, {"de_DE", 1031}, {"de_CH", 2055},
    {"de_AT", 3079},  {"de_LU", 4103}, {"de_LI", 5127},  {"fr_FR", 1036}, {"fr_BE", 2060},
    {"fr_CA", 3084},  {"fr_CH", 4108}, {"fr_LU", 5132},  {"es_ES", 3082}, {"es_MX", 2058},
    {"es_AR", 11274}, {"it_IT", 1040}, {"it_CH", 2064},  {"pt_BR", 1046}, {"pt_PT", 2070},
    {"nl_NL", 1043},  {"nl_BE", 2067}, {"sv_SE", 1053},  {"sv_FI", 2077}, {"da_DK", 1030},
    {"nb_NO", 1044},  {"nn_NO", 2068}, {"fi_FI", 1035},  {"is_IS", 1039}, {"pl_PL", 1045},
    {"cs_CZ", 1029},  {"sk_SK", 1051}, {"hu_HU", 1038},  {"ro_RO", 1048}, {"hr_HR", 1050},
    {"sl_SI", 1060},  {"bg_BG", 1026}, {"ru_RU", 1049},  {"uk_UA", 1058}, {"el_GR", 1032},
    {"tr_TR", 1055},  {"he_IL", 1037}, {"ar_SA", 1025},  {"ar_EG", 3073}, {"th_TH", 1054},
    {"vi_VN", 1066},  {"id_ID", 1057}, {"ms_MY", 1086},  {"hi_IN", 1081}, {"zh_CN", 2052},
    {"zh_TW", 1028},  {"zh_HK", 3076}, {"zh_SG", 4100},  {"ja_JP", 1041}, {"ko_KR", 1042},
    {"lt_LT", 1063},  {"lv_LV", 1062}, {"et_EE", 1061},  {"ca_ES", 1027}, {"eu_ES", 1069},
    {"gl_ES", 1110},  {"fa_IR", 1065}, {"bn_IN", 1093},  {"ta_IN", 1097}, {"af_ZA", 1078},
};

// "de_DE.UTF-8@euro" gives "de_DE": the codeset and the modifier do not change the identifier.
std::string_view languageAndTerritory(std::string_view name) {
    // With neither mark present find_first_of gives npos, and substr keeps the whole name.
    return name.substr(0, name.find_first_of(".@"));
}

} // namespace

int32_t lcidOfLocaleName(const std::string& name) {
    const std::string_view wanted = languageAndTerritory(name);
    // An exact text match, so case counts: "de_de" misses here and is found by language below.
    const auto exact = std::find_if(std::begin(knownLocales), std::end(knownLocales),
                                    [&](const LocaleId& id) { return id.locale == wanted; });
    if (exact != std::end(knownLocales))
        return exact->lcid;
    // For "de_BE" the exact search fails and the language "de" is taken; a name without an
    // underscore is its own language, so "C" finds no entry and gets 1033.
    const std::string_view language = wanted.substr(0, wanted.find('_'));
    const auto byLanguage =
        std::find_if(std::begin(knownLocales), std::end(knownLocales), [&](const LocaleId& id) {
            // Scans in table order, so the first entry of a language wins: "fr_XX" gives the
            // identifier of "fr_FR".
            return id.locale.substr(0, id.locale.find('_')) == language;
        });
    return byLanguage != std::end(knownLocales) ? byLanguage->lcid : englishUnitedStates;
}

int32_t GetSystemDefaultLCID() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        // An empty variable counts as unset; the first non-empty one decides even when its locale
        // is not known.
        if (const char* value = std::getenv(variable); value && *value)
            return lcidOfLocaleName(value);
    }
    return englishUnitedStates;
}

} // namespace platform
