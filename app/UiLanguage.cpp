#include "UiLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace ovra {

namespace {
const QString settingKey = QStringLiteral("Preferences/language");
}

UiLanguage::UiLanguage() = default;

UiLanguage::~UiLanguage() {
    uninstall();
}

std::optional<UiLanguage::Language> UiLanguage::parse(const QString& code) {
    if (code == QLatin1String("zh"))
        return Language::Chinese;
    if (code == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

QString UiLanguage::code(Language language) {
    return language == Language::Chinese ? QStringLiteral("zh") : QStringLiteral("en");
}

UiLanguage::Language UiLanguage::resolve(const QString& commandLine, const QSettings& settings,
                                         const QLocale& locale) {
    if (const auto chosen = parse(commandLine))
        return *chosen;
    if (const auto remembered = parse(settings.value(settingKey).toString()))
        return *remembered;
    return locale.language() == QLocale::Chinese ? Language::Chinese : Language::English;
}

void UiLanguage::remember(QSettings& settings, Language language) {
    settings.setValue(settingKey, code(language));
}

bool UiLanguage::install(QCoreApplication& application, Language language) {
    uninstall();
    current = language;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language == Language::English)
        return load(application, QStringLiteral("ovra3screen_en"), QStringLiteral(":/i18n"));
    // Our texts are Chinese already; Qt's standard dialogs need their translation.
    return load(application, QStringLiteral("qtbase_zh_CN"), qtFolder);
}

bool UiLanguage::load(QCoreApplication& application, const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder))
        return false;
    application.installTranslator(translator.get());
    translators.push_back(std::move(translator));
    return true;
}

void UiLanguage::uninstall() {
    for (const auto& translator : translators)
        QCoreApplication::removeTranslator(translator.get());
    translators.clear();
}

} // namespace ovra
