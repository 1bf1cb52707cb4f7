#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QCoreApplication;
class QLocale;
class QSettings;
class QTranslator;

namespace ovra {

// The language of the interface: Chinese, in which the texts are written, or English. The
// command line wins, then the choice made in the menu, then the locale: Chinese for zh*,
// English for any other. The code page of a set does not follow it.
class UiLanguage {
public:
    enum class Language { Chinese, English };

    UiLanguage();
    ~UiLanguage();
    UiLanguage(const UiLanguage&) = delete;
    UiLanguage& operator=(const UiLanguage&) = delete;

    static std::optional<Language> parse(const QString& code);
    static QString code(Language language);
    static Language resolve(const QString& commandLine, const QSettings& settings,
                            const QLocale& locale);
    static void remember(QSettings& settings, Language language);

    // Our texts and Qt's own (file, colour and message dialogs) in the language, for as long
    // as this object lives; false when a translation could not be loaded.
    bool install(QCoreApplication& application, Language language);
    Language installed() const { return current; }

private:
    bool load(QCoreApplication& application, const QString& name, const QString& folder);
    void uninstall();

    std::vector<std::unique_ptr<QTranslator>> translators;
    Language current = Language::Chinese;
};

} // namespace ovra
