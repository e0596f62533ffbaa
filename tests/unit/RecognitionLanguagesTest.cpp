// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "capture/RecognitionLanguages.h"
#include "QtPrinters.h"
#include "WindowRender.h"
#include "app/DesktopServices.h"
#include "capture/LanguageChoice.h"
#include "capture/TextDelivery.h"
#include "fake/FakeDesktop.h"
#include "feedback/FeedbackPanel.h"
#include "feedback/HUD.h"
#include "feedback/ToastView.h"
#include "hotkeys/HotKeyManager.h"
#include "platform/linux/TessdataFolders.h"
#include "platform/linux/vision/CjkSpacing.h"
#include "settings/Settings.h"
#include "windows/GeneralTab.h"
#include "windows/LanguageChooser.h"
#include "windows/PushButton.h"
#include "windows/SettingRow.h"
#include "windows/SettingsView.h"
#include "windows/Switch.h"
#include "windows/SwitchRow.h"
#include "windows/TextView.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace RecognitionLanguages;

QString utf8(const char *text) {
  return QString::fromUtf8(text);
}

// Also used for folder paths further down. Latin-1 is enough for both; names in other scripts go
// through utf8() instead.
QStringList codes(std::initializer_list<const char *> list) {
  QStringList result;
  for (const char *code : list) {
    result << QString::fromLatin1(code);
  }
  return result;
}

// Keeps the order of its pairs, which matters: the first folder that has a language wins.
std::vector<VisionLanguageData> installed(std::initializer_list<std::pair<const char *, const char *>> files) {
  std::vector<VisionLanguageData> found;
  for (const auto &[code, folder] : files) {
    found.push_back({QString::fromLatin1(code), QString::fromLatin1(folder)});
  }
  return found;
}

// A code without a known name, such as "xyz", is shown as it is, so a language is never left blank
// in a list.
TEST(RecognitionLanguages, EachLanguageIsShownByItsOwnName) {
  const struct {
    const char *code;
    const char *name;
  } cases[] = {
      {"eng", "English"}, {"deu", "Deutsch"},  {"chi_sim", "简体中文"}, {"chi_tra", "繁體中文"}, {"jpn", "日本語"},
      {"kor", "한국어"},  {"fra", "Français"}, {"rus", "Русский"},      {"ukr", "Українська"},   {"xyz", "xyz"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(nativeName(QString::fromLatin1(c.code)), utf8(c.name)) << c.code;
  }
}

TEST(RecognitionLanguages, TheDebianPackageOfALanguage) {
  EXPECT_EQ(debianPackage(QStringLiteral("deu")), QStringLiteral("tesseract-ocr-deu"));
  // Debian package names may not contain underscores, so the one in the code turns into a hyphen.
  EXPECT_EQ(debianPackage(QStringLiteral("chi_sim")), QStringLiteral("tesseract-ocr-chi-sim"));
}

// The encoding and a modifier such as "@latin" are ignored, and "-" separates as well as "_". The
// country matters for Chinese: zh_CN gives the simplified script, zh_TW and zh_HK the traditional
// one. "C" and "POSIX" name no language and give none.
TEST(RecognitionLanguages, TheLanguageALocaleImplies) {
  const struct {
    const char *locale;
    const char *code; // nullptr: none
  } cases[] = {
      {"de_DE.UTF-8", "deu"}, {"de_AT", "deu"},           {"en_US.UTF-8", "eng"}, {"fr_CA", "fra"},
      {"pt-BR", "por"},       {"zh_CN.UTF-8", "chi_sim"}, {"zh_TW", "chi_tra"},   {"zh_HK.UTF-8", "chi_tra"},
      {"ja_JP.UTF-8", "jpn"}, {"ko_KR", "kor"},           {"nb_NO", "nor"},       {"sr_RS@latin", "srp"},
      {"C.UTF-8", nullptr},   {"POSIX", nullptr},         {"", nullptr},
  };
  for (const auto &c : cases) {
    // Both branches are written as optionals, because ?: needs a common type and a missing code
    // has to become an empty value.
    const std::optional<QString> expected = c.code ? std::optional<QString>(QString::fromLatin1(c.code)) : std::nullopt;
    EXPECT_EQ(codeForLocale(QString::fromLatin1(c.locale)), expected) << c.locale;
  }
}

TEST(RecognitionLanguages, TheListHasEachLanguageOnceFromTheFirstFolderSortedByName) {
  // "eng" is listed twice and must come from "/prefix", the earlier entry. "osd" and "equ" are
  // left out since they are no languages. "jpn_vert" gets no row of its own but sets the last
  // field of "jpn" to true. The rows come out by name, Deutsch before English, not in the order
  // they were found.
  const auto languages = available(installed({{"eng", "/prefix"},
                                              {"osd", "/prefix"},
                                              {"jpn", "/system"},
                                              {"jpn_vert", "/system"},
                                              {"deu", "/system"},
                                              {"eng", "/system"},
                                              {"equ", "/system"},
                                              {"fra", "/old"}}));
  const std::vector<Language> expected{
      {QStringLiteral("deu"), QStringLiteral("Deutsch"), QStringLiteral("/system"), false},
      {QStringLiteral("eng"), QStringLiteral("English"), QStringLiteral("/prefix"), false},
      {QStringLiteral("fra"), utf8("Français"), QStringLiteral("/old"), false},
      {QStringLiteral("jpn"), utf8("日本語"), QStringLiteral("/system"), true},
  };
  EXPECT_EQ(languages, expected);
}

TEST(RecognitionLanguages, DefaultsAreTheDesktopsLanguageAndEnglishWhereInstalled) {
  const auto withGerman = available(installed({{"eng", "/d"}, {"deu", "/d"}, {"jpn", "/d"}}));
  const auto englishOnly = available(installed({{"eng", "/d"}}));
  const auto germanOnly = available(installed({{"deu", "/d"}}));
  const struct {
    const char *locale;
    // Points at one of the three lists above, which outlive the table.
    const std::vector<Language> *languages;
    QStringList expected;
  } cases[] = {
      {"de_DE.UTF-8", &withGerman, codes({"deu", "eng"})}, {"ja_JP.UTF-8", &withGerman, codes({"jpn", "eng"})},
      {"en_GB.UTF-8", &withGerman, codes({"eng"})},        {"C.UTF-8", &withGerman, codes({"eng"})},
      {"fr_FR.UTF-8", &withGerman, codes({"eng"})}, // French not installed
      {"de_DE.UTF-8", &englishOnly, codes({"eng"})},       {"de_DE.UTF-8", &germanOnly, codes({"deu"})},
      {"fr_FR.UTF-8", &germanOnly, codes({"eng"})}, // nothing fits: English, whose data the engine lacks
  };
  for (const auto &c : cases) {
    // The desktop's language comes first and English second, and an English desktop yields "eng"
    // once. A language that is not installed is passed over, so a French desktop with German and
    // English gets English alone.
    EXPECT_EQ(defaults(*c.languages, QString::fromLatin1(c.locale)), c.expected) << c.locale;
  }
}

TEST(RecognitionLanguages, AChoiceKeepsWhatIsInstalledInOrderAtMostFour) {
  const auto languages =
      available(installed({{"eng", "/d"}, {"deu", "/d"}, {"fra", "/d"}, {"ita", "/d"}, {"spa", "/d"}}));
  const struct {
    QStringList chosen;
    // The first list is what will be used, the second what was asked for but is not installed.
    Resolution expected;
  } cases[] = {
      {codes({"deu", "eng"}), {codes({"deu", "eng"}), {}}},
      {codes({"eng", "deu"}), {codes({"eng", "deu"}), {}}},
      {codes({"rus", "deu", "jpn"}), {codes({"deu"}), codes({"rus", "jpn"})}},
      {codes({"deu", "deu", "eng"}), {codes({"deu", "eng"}), {}}},
      {codes({"deu", "eng", "fra", "ita", "spa"}), {codes({"deu", "eng", "fra", "ita"}), {}}},
      {{}, {}},
  };
  for (const auto &c : cases) {
    // Order is kept and a repeated code counts once. With five installed languages the fifth is
    // cut off by the limit of four, but it is not put among the missing ones, as its data is
    // there. An empty choice stays empty and does not turn into the defaults.
    EXPECT_EQ(resolve(c.chosen, languages), c.expected) << c.chosen.join(QLatin1Char('+')).toStdString();
  }
}

TEST(RecognitionLanguages, TheEngineReadsOneFolderWithTheVerticalModelsThere) {
  const auto languages = available(installed({{"eng", "/d"}, {"jpn", "/d"}, {"jpn_vert", "/d"}, {"deu", "/other"}}));
  // The engine takes a single data folder, and the first chosen language decides which. The
  // vertical model is slipped in right behind its language, because it is in the same folder.
  EXPECT_EQ(engineLanguages(codes({"jpn", "eng"}), languages),
            (VisionLanguages{codes({"jpn", "jpn_vert", "eng"}), QStringLiteral("/d")}));
  // German comes first and lives in "/other", so English, which is only in "/d", cannot be loaded
  // along with it and is dropped.
  EXPECT_EQ(engineLanguages(codes({"deu", "eng"}), languages),
            (VisionLanguages{codes({"deu"}), QStringLiteral("/other")}));
  // Nothing chosen gives the default value: no codes and no folder.
  EXPECT_EQ(engineLanguages({}, languages), VisionLanguages());
}

// A language is named only if the locale implies one and it is not installed. English is installed
// and "C" implies none, so both give nothing. The text joins the language's own name with its
// Debian package.
TEST(RecognitionLanguages, TheChooserNamesThePackageOfTheDesktopsLanguageWhenMissing) {
  const auto languages = available(installed({{"eng", "/d"}}));
  EXPECT_EQ(missingLocaleLanguage(languages, QStringLiteral("de_DE.UTF-8")), QStringLiteral("deu"));
  EXPECT_EQ(missingLocaleLanguage(languages, QStringLiteral("en_US.UTF-8")), std::nullopt);
  EXPECT_EQ(missingLocaleLanguage(languages, QStringLiteral("C.UTF-8")), std::nullopt);
  EXPECT_EQ(LanguageChooser::missingText(QStringLiteral("deu")),
            QStringLiteral("Deutsch is not installed: sudo apt install tesseract-ocr-deu"));
}

// A new language goes to the end and removing one closes the gap. With four chosen a fifth click
// changes nothing, but one of the four can still be taken out.
TEST(LanguageChooser, TicksInOrderUpToFour) {
  const struct {
    QStringList chosen;
    const char *clicked;
    QStringList expected;
  } cases[] = {
      {{}, "deu", codes({"deu"})},
      {codes({"deu"}), "eng", codes({"deu", "eng"})},
      {codes({"deu", "eng"}), "deu", codes({"eng"})},
      {codes({"deu", "eng", "fra", "ita"}), "spa", codes({"deu", "eng", "fra", "ita"})},
      {codes({"deu", "eng", "fra", "ita"}), "eng", codes({"deu", "fra", "ita"})},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(LanguageChooser::toggled(c.chosen, QString::fromLatin1(c.clicked)), c.expected) << c.clicked;
  }
}

// Moving swaps a language with its neighbour. At either end, or for a language that is not among
// the chosen, the list comes back unchanged instead of wrapping round or failing.
TEST(LanguageChooser, MovesAChosenLanguageAmongTheChosen) {
  const struct { // NOLINT(clang-analyzer-optin.performance.Padding): read as a table
    QStringList chosen;
    const char *code;
    int offset;
    QStringList expected;
  } cases[] = {
      {codes({"deu", "eng", "fra"}), "eng", -1, codes({"eng", "deu", "fra"})},
      {codes({"deu", "eng", "fra"}), "eng", 1, codes({"deu", "fra", "eng"})},
      {codes({"deu", "eng"}), "deu", -1, codes({"deu", "eng"})},
      {codes({"deu", "eng"}), "eng", 1, codes({"deu", "eng"})},
      {codes({"deu"}), "fra", -1, codes({"deu"})},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(LanguageChooser::moved(c.chosen, QString::fromLatin1(c.code), c.offset), c.expected)
        << c.code << " by " << c.offset;
  }
}

TEST(LanguageChooser, TheDialogListsTheChosenFirstInTheirOrderAndMovesTheSelectedOne) {
  const auto languages = available(installed({{"eng", "/d"}, {"deu", "/d"}, {"fra", "/d"}}));
  // Given here are the installed languages, the ones chosen so far and the code of a missing one,
  // which the hint turns into its package name.
  LanguageChooser chooser({languages, codes({"fra"}), QStringLiteral("spa")});
  // Reads the rows anew at each call, since ticking and moving rearrange them. For the same reason
  // the test fetches items by row each time and keeps no pointer to one.
  const auto rows = [&] {
    QStringList texts;
    for (int row = 0; row < chooser.list().count(); ++row) {
      texts << chooser.list().item(row)->text();
    }
    return texts;
  };
  // A chosen language carries its place in brackets after two spaces; the others follow without a
  // number, sorted by name.
  EXPECT_EQ(rows(), (QStringList{"Français  (1)", "Deutsch", "English"}));
  EXPECT_TRUE(chooser.hint().text().contains(QStringLiteral("tesseract-ocr-spa")));

  // Row 2 is English at this point. Ticking it appends it to the chosen, which lifts it above
  // Deutsch, so row 2 afterwards holds another, unticked language.
  chooser.list().item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(chooser.chosen(), codes({"fra", "eng"}));
  EXPECT_EQ(rows(), (QStringList{"Français  (1)", "English  (2)", "Deutsch"})) << "a ticked one joins the chosen";
  EXPECT_EQ(chooser.list().item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(chooser.list().item(2)->checkState(), Qt::Unchecked);

  // Row 1 is English, second and last of the chosen. It can go up, while down would take it among
  // the languages that are not chosen.
  chooser.list().setCurrentRow(1);
  EXPECT_TRUE(chooser.upButton().isEnabled());
  EXPECT_FALSE(chooser.downButton().isEnabled()) << "the last of the chosen";
  chooser.upButton().click();
  EXPECT_EQ(chooser.chosen(), codes({"eng", "fra"}));
  EXPECT_EQ(rows(), (QStringList{"English  (1)", "Français  (2)", "Deutsch"}));
  // The selection follows the language to row 0. Left on row 1, a second click on the button would
  // move the wrong one.
  EXPECT_EQ(chooser.list().currentRow(), 0) << "the selection moves with its language";
  WindowRender::settle(chooser);
  WindowRender::save(WindowRender::render(chooser), "language-chooser");
  EXPECT_FALSE(chooser.upButton().isEnabled());
  chooser.downButton().click();
  EXPECT_EQ(chooser.chosen(), codes({"fra", "eng"}));

  chooser.list().setCurrentRow(2);
  EXPECT_FALSE(chooser.upButton().isEnabled()) << "a language not chosen has no place to move";
  EXPECT_FALSE(chooser.downButton().isEnabled());
  // Row 0 is Français. Unticked, it goes back to its place by name behind Deutsch, and English is
  // renumbered from 2 to 1.
  chooser.list().item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(rows(), (QStringList{"English  (1)", "Deutsch", "Français"})) << "an unticked one leaves them";
}

// A space goes when Chinese or Japanese characters stand on both sides, and between single Korean
// syllables. It stays between whole Korean words, which that script does write apart, and next to
// Latin letters or digits. In the last case the space before the wide colon goes, but the ones
// around 100 stay.
TEST(CjkSpacing, RemovesOnlyTheSpacesTheScriptsDoNotWrite) {
  const struct {
    const char *read;
    const char *expected;
  } cases[] = {
      {"你 好 世 界", "你好世界"},
      {"日 本 語 の テ キ ス ト", "日本語のテキスト"},
      {"안 녕 하 세 요", "안녕하세요"},
      {"안녕하세요 세계", "안녕하세요 세계"},
      {"Vistel 截 图 tool", "Vistel 截图 tool"},
      {"Hello World", "Hello World"},
      {"価格 ： 100 円", "価格： 100 円"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(CjkSpacing::tidy(utf8(c.read)), utf8(c.expected)) << c.read;
  }
}

TEST(TessdataFolders, TheirOwnPrefixFirstThenDebiansFoldersAndTheDataInThem) {
  EXPECT_EQ(TessdataFolders::searchPath({}),
            codes({"/usr/share/tesseract-ocr/5/tessdata", "/usr/share/tesseract-ocr/4.00/tessdata"}));
  // A prefix is looked into directly and in its "tessdata" folder, both ahead of Debian's folders.
  // Its closing slash is taken off, so the paths hold no double slash.
  EXPECT_EQ(TessdataFolders::searchPath("/opt/tess/"),
            codes({"/opt/tess", "/opt/tess/tessdata", "/usr/share/tesseract-ocr/5/tessdata",
                   "/usr/share/tesseract-ocr/4.00/tessdata"}));
  QTemporaryDir folder;
  for (const char *name : {"fra.traineddata", "deu.traineddata", "notes.txt"}) {
    QFile file(QDir(folder.path()).filePath(QString::fromLatin1(name)));
    // Opening for writing creates the file, and it stays empty: the scan goes by the name and does
    // not look into the data.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Written as fra, then deu, but returned sorted by code. Another suffix is skipped, and a folder
  // that does not exist adds nothing and stops nothing.
  EXPECT_EQ(TessdataFolders::scan({folder.path(), folder.filePath(QStringLiteral("missing"))}),
            (std::vector<VisionLanguageData>{{QStringLiteral("deu"), folder.path()},
                                             {QStringLiteral("fra"), folder.path()}}));
}

class LanguageChoiceTest : public ::testing::Test {
protected:
  // Members are built in the order of their declaration, not of this list: the fakes, the hot
  // keys, the settings and then the choice, each using the ones before it. Reordering the
  // declarations would hand out objects not yet built.
  LanguageChoiceTest()
      : hotKeys(fake.hotKeys), settings(fake.preferences, fake.loginItem, hotKeys, fake.eventMonitor, fake.sound),
        choice(fake.vision, {&fake.vision, &fake.backgroundVision}, settings, QStringLiteral("de_DE.UTF-8")) {
    // Set after the choice was built, and still seen by it: the installed languages are asked for
    // when needed, so a test may change them midway.
    fake.vision.installed = installed({{"deu", "/d"}, {"eng", "/d"}});
  }
  FakeDesktop fake;
  HotKeyManager hotKeys;
  Settings settings;
  LanguageChoice choice;
};

TEST_F(LanguageChoiceTest, UntilChosenTheDefaultsGoToEveryEngine) {
  EXPECT_EQ(choice.chosen(), codes({"deu", "eng"}));
  EXPECT_EQ(choice.apply(), std::nullopt);
  const VisionLanguages expected{codes({"deu", "eng"}), QStringLiteral("/d")};
  EXPECT_EQ(fake.vision.languages, expected);
  // The engine for background work gets the same languages as the one in front; setting one alone
  // would let their results differ.
  EXPECT_EQ(fake.backgroundVision.languages, expected);
  // The defaults are applied but not stored, so a user who has not chosen keeps following the
  // desktop's language.
  EXPECT_TRUE(settings.recognitionLanguages().isEmpty());
}

TEST_F(LanguageChoiceTest, AChoiceIsStoredAndApplied) {
  choice.choose(codes({"eng", "deu"}));
  // Stored as one string with "+" between the codes, in the chosen order. No call to apply() is
  // needed, as choosing passes the languages on to the engine by itself.
  EXPECT_EQ(fake.preferences.stringForKey(QStringLiteral("recognitionLanguages")), QStringLiteral("eng+deu"));
  EXPECT_EQ(fake.vision.languages.codes, codes({"eng", "deu"}));
}

TEST_F(LanguageChoiceTest, ALanguageWhoseDataWasRemovedIsDroppedWithOneNotice) {
  choice.choose(codes({"deu", "eng"}));
  fake.vision.installed = installed({{"eng", "/d"}});
  // Only this call looks at the data again; removing it does nothing by itself.
  const std::optional<QString> notice = choice.apply();
  ASSERT_TRUE(notice.has_value());
  EXPECT_TRUE(notice->contains(QStringLiteral("Deutsch"))) << notice->toStdString();
  // The stored choice is rewritten without the lost language. That is why the second apply() has
  // nothing left to report and the notice appears once.
  EXPECT_EQ(settings.recognitionLanguages(), codes({"eng"}));
  EXPECT_EQ(fake.vision.languages.codes, codes({"eng"}));
  EXPECT_EQ(choice.apply(), std::nullopt);
}

TEST_F(LanguageChoiceTest, ARecognitionAfterTheDataWentAwayStillCopiesAndSaysSoUnderTheResult) {
  choice.choose(codes({"deu", "eng"}));
  fake.vision.installed = installed({{"eng", "/d"}});
  HUD hud(DesktopServices::hud(fake.desktop));
  TextDelivery delivery({fake.queue, fake.vision, fake.clipboard, fake.sound}, settings, hud);
  // Runs ahead of the recognition, so the engine reads with the languages that are left, and what
  // it returns is shown together with the result.
  delivery.beforeRecognition = [this] { return choice.apply(); };
  delivery.recognizeText(QImage(8, 8, QImage::Format_RGB32));
  VisionObservations found;
  found.textLines = {QStringLiteral("Hallo")};
  // Ends the recognition by hand with the given lines. The result is delivered through the queue,
  // so the clipboard is looked at only after runPending().
  ASSERT_TRUE(fake.vision.finish(found));
  fake.queue.runPending();
  EXPECT_EQ(fake.clipboard.text, QStringLiteral("Hallo"));
  EXPECT_EQ(fake.vision.languages.codes, codes({"eng"}));
  // The panel may not exist and its content may be something else. Both cases give a null pointer,
  // which the next line reports instead of crashing.
  auto *toast = hud.panel() ? qobject_cast<ToastView *>(hud.panel()->content()) : nullptr;
  ASSERT_NE(toast, nullptr);
  // "Hallo" has five characters. The notice goes on a line of its own below the count and does not
  // replace it, so the user learns of both.
  EXPECT_EQ(toast->text(), QStringLiteral("Copied 5 characters\n") + LanguageChoice::droppedNotice(codes({"deu"})));
}

TEST_F(LanguageChoiceTest, TheGeneralTabListsTheLanguagesAndItsChooserStoresANewChoice) {
  SettingsView view(fake.permission, fake.workspace, fake.clipboard, settings, fake.desktop.logoKey);
  view.setLanguageChoice(&choice);
  view.setTab(SettingsView::Tab::general);
  EXPECT_EQ(view.QWidget::size(), QSize(540, 640)) << "the window keeps its size; the tab scrolls";
  GeneralTab &tab = view.generalTab();
  EXPECT_EQ(tab.languagesRow().subtitle().text(), QStringLiteral("Deutsch, English"));
  std::optional<LanguageChooser::Request> asked;
  // Stands in for the dialog: it keeps the request and answers at once, where a real dialog would
  // wait for the user.
  view.setLanguageChooser([&](const LanguageChooser::Request &request) {
    asked = request;
    return std::optional<QStringList>(codes({"eng", "deu"}));
  });
  tab.chooseLanguagesButton().click();
  ASSERT_TRUE(asked);
  // The dialog is offered the languages in effect, here the defaults, although nothing has been
  // stored yet.
  EXPECT_EQ(asked->chosen, codes({"deu", "eng"}));
  EXPECT_EQ(asked->languages.size(), 2U);
  // German, the desktop's language, is installed, so there is no package to suggest.
  EXPECT_EQ(asked->missing, std::nullopt);
  // One answer has to reach three places: the stored setting, the text under the row and the
  // engine.
  EXPECT_EQ(settings.recognitionLanguages(), codes({"eng", "deu"}));
  EXPECT_EQ(tab.languagesRow().subtitle().text(), QStringLiteral("English, Deutsch"));
  EXPECT_EQ(fake.vision.languages.codes, codes({"eng", "deu"}));

  EXPECT_TRUE(tab.indexRow().isOn());
  // The switch is on before anything is stored. Clicking it must change the setting and write the
  // value to the preferences, so it is still off at the next start.
  tab.indexRow().toggle().click();
  EXPECT_FALSE(settings.indexCaptures());
  EXPECT_FALSE(fake.preferences.boolForKey(QStringLiteral("indexCaptures")));
}

} // namespace
