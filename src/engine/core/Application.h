#pragma once
#include <string>
#include <string_view>

namespace engine {

// The device's system language, as the platform names it.
enum class SystemLanguage {
    Unknown, English, Chinese, ChineseSimplified, ChineseTraditional, Japanese, Korean, French, German,
    Spanish, Italian, Portuguese, Russian, Arabic, Dutch, Swedish, Norwegian, Danish, Finnish, Polish,
    Turkish, Greek, Czech, Hungarian, Thai, Vietnamese, Indonesian, Hebrew, Ukrainian, Romanian,
};

std::string_view SystemLanguageName(SystemLanguage lang);
// Maps a locale such as "zh_CN.UTF-8", "zh-TW", "en_US" or "ja" to a language; Unknown if none.
SystemLanguage LanguageFromLocale(std::string_view locale);

enum class RuntimePlatform { Android, Editor, IPhone };

// What the program knows of the device it runs on.
struct Application {
    SystemLanguage systemLanguage = SystemLanguage::English;
    RuntimePlatform platform = RuntimePlatform::Android;
    bool quitRequested = false;
    void Quit() { quitRequested = true; }
};

struct Screen {
    int width = 750;
    int height = 1334;
};

}  // namespace engine
