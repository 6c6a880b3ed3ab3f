// The application language and its formatting locale.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "State/AppLanguage.hpp"

namespace velmora::test {

// Checks two choices that build on each other: the language code, taken from the preferred
// languages and the shipped translations, and the formatting locale, taken from that code and the
// user's current locale. A further test reads the current locale from the environment, which is
// shared by the whole process and is therefore put back afterwards.
class AppLanguageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void localeFollowsTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("expected");
        // The user's locale stays when its language is the chosen one: de matches de_CH, so Swiss
        // formats survive.
        QTest::newRow("German in Switzerland keeps the user's locale") << "de" << "de_CH" << "de_CH";
        // Here the languages differ, so the code itself becomes the locale.
        QTest::newRow("Japanese for an American user") << "ja" << "en_US" << "ja";
        // The code names a script and the locale a region, so comparing the texts would not match
        // them; zh_CN still counts as Simplified Chinese.
        QTest::newRow("Simplified Chinese in China keeps the user's locale") << "zh-Hans" << "zh_CN" << "zh_CN";
        // English is the exception to the language match: it_IT stays although the code is en.
        QTest::newRow("English, untranslated, keeps Italian formats") << "en" << "it_IT" << "it_IT";
    }
    void localeFollowsTheLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, current);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(AppLanguage::locale(code.toStdString(), current.toStdString())), expected);
    }

    void noPreferredLanguageMeansEnglishAndTheUserLocale() {
        const auto code = AppLanguage::code({}, AppLanguage::shipped());
        QCOMPARE(code, std::string("en"));
        QCOMPARE(AppLanguage::locale(code, "fr_FR"), std::string("fr_FR"));
    }

    void theCodeIsTheFirstUILanguageWithATranslation() {
        const std::vector<std::string> shipped{"en", "de", "zh-Hans"};
        // The order of preference decides: it-IT has no translation and is passed over, then de-CH
        // matches de before en-US is reached.
        QCOMPARE(AppLanguage::code({"it-IT", "de-CH", "en-US"}, shipped), std::string("de"));
        QCOMPARE(AppLanguage::code({"zh-Hans-CN"}, shipped), std::string("zh-Hans"));
        // With no match at all the code falls back to en.
        QCOMPARE(AppLanguage::code({"it-IT"}, shipped), std::string("en"));
        // Only English ships on Linux.
        QCOMPARE(AppLanguage::code({"de-DE", "en-GB"}, AppLanguage::shipped()), std::string("en"));
    }

    void theCurrentLocaleComesFromTheEnvironment() {
        const QByteArray savedAll = qgetenv("LC_ALL");
        // LC_ALL overrides the other locale variables, so setting it alone fixes the outcome. The
        // plain C locale has a name of its own in the result.
        qputenv("LC_ALL", "C");
        QCOMPARE(AppLanguage::currentLocale(), std::string("en_US_POSIX"));
        // The encoding after the dot is dropped.
        qputenv("LC_ALL", "de_CH.UTF-8");
        QCOMPARE(AppLanguage::currentLocale(), std::string("de_CH"));
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing, so the two can be restored differently.
        if (savedAll.isNull()) {
            qunsetenv("LC_ALL");
        } else {
            qputenv("LC_ALL", savedAll);
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppLanguage", velmora::test::AppLanguageTests)

#include "AppLanguageTests.moc"
