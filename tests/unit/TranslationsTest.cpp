// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's texts under a translated locale: German where the catalogue has German, English
// (plurals included) where it has none, never an empty text.
#include "app/Translations.h"
#include "QtPrinters.h"
#include "capture/TextDelivery.h"
#include "hotkeys/HotKeyAction.h"
#include "hotkeys/KeyCombo.h"
#include "windows/ShortcutRowPlan.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Installs translations for a locale, then compares the texts the program shows with literal
// wordings or with the catalogue files themselves. A Translations object applies for as long as it
// lives, so each test holds one in a local variable and looks texts up while it is in scope. The
// catalogue check parses the English and German sources into Message records, works out from them
// what each entry should read as, and asks Qt for the same context and source text.
const QLocale german(QLocale::German, QLocale::Germany);

QString translated(const char *context, const char *text, int n = -1) {
  return QCoreApplication::translate(context, text, nullptr, n);
}

// One catalogue entry. A plural entry (numerus) fills numerusForms and leaves translation empty;
// other entries do the reverse. An entry counts as finished unless its type attribute says
// otherwise.
struct Message {
  QString context, source, translation;
  QStringList numerusForms;
  bool numerus = false, finished = true;
};

// The messages of a translation source, as lupdate writes them.
std::vector<Message> messagesOf(const QString &path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  std::vector<Message> messages;
  QString context;
  // The context name comes before its messages in the file, so the last one read applies to each
  // message until the next. In the same way, source and translation elements belong to the message
  // most recently added.
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) {
      continue;
    }
    if (xml.name() == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (xml.name() == QLatin1String("message")) {
      messages.push_back(
          {context, {}, {}, {}, xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes")});
    } else if (xml.name() == QLatin1String("source")) {
      messages.back().source = xml.readElementText();
    } else if (xml.name() == QLatin1String("translation")) {
      const auto type = xml.attributes().value(QLatin1String("type"));
      messages.back().finished = type != QLatin1String("unfinished") && type != QLatin1String("vanished");
      // The translation of a plural entry holds numerusform elements, and readElementText()
      // reports an error when it meets child elements. Leaving it unread lets the loop reach those
      // forms one by one.
      if (!messages.back().numerus) {
        messages.back().translation = xml.readElementText();
      }
    } else if (xml.name() == QLatin1String("numerusform")) {
      messages.back().numerusForms << xml.readElementText();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return messages;
}

TEST(TranslationsTest, GermanReadsGermanAndEnglishComesBackWhenItEnds) {
  {
    // The inner block ends the German translations before the English checks that follow it.
    const Translations translations(german);
    EXPECT_TRUE(translations.translated());
    EXPECT_EQ(HotKeyAction(HotKeyAction::area).title(), "Bereich aufnehmen");
    EXPECT_EQ(ShortcutRowPlan::notSetText(), "Nicht festgelegt");
    EXPECT_EQ((KeyCombo{21, 0x1B00, "4"}.text(LogoKeyName::meta)), "Strg+Alt+Umschalt+Meta+4");
    EXPECT_EQ(TextDelivery::outcome({QStringLiteral("abc"), {}}).message, "3 Zeichen kopiert");
    EXPECT_EQ(translated("CaptureCoordinator", "Capturing in %n seconds…", 1), "Aufnahme in 1 Sekunde …");
    EXPECT_EQ(translated("CaptureCoordinator", "Capturing in %n seconds…", 3), "Aufnahme in 3 Sekunden …");
  }
  // The test program's own English is what remains, with its singular and plural.
  EXPECT_EQ(HotKeyAction(HotKeyAction::area).title(), "Capture Area");
  EXPECT_EQ(TextDelivery::outcome({QStringLiteral("a"), {}}).message, "Copied 1 character");
  EXPECT_EQ(TextDelivery::outcome({QStringLiteral("ab"), {}}).message, "Copied 2 characters");
}

TEST(TranslationsTest, ALanguageWithoutATranslationReadsEnglish) {
  for (const QLocale &locale :
       {QLocale(QLocale::French, QLocale::France), QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale::c()}) {
    const Translations translations(locale);
    EXPECT_FALSE(translations.translated()) << locale.name().toStdString();
    EXPECT_EQ(HotKeyAction(HotKeyAction::area).title(), "Capture Area");
    EXPECT_EQ(translated("CaptureCoordinator", "Capturing in %n seconds…", 3), "Capturing in 3 seconds…");
  }
}

// Whatever the German catalogue holds or lacks, every text reads as German where it is finished
// and as English otherwise: an unfinished or empty entry never blanks a label.
TEST(TranslationsTest, EveryTextUnderGermanIsItsTranslationOrItsEnglish) {
  const Translations translations(german);
  // Keyed by context as well as source, because the same English words may appear in several
  // contexts with different entries.
  std::map<std::pair<QString, QString>, QStringList> englishPlurals;
  for (const Message &m : messagesOf(QStringLiteral(VISTEL_TRANSLATIONS_DIR "/vistel_en.ts"))) {
    ASSERT_EQ(m.numerusForms.size(), 2) << m.source.toStdString();
    englishPlurals[{m.context, m.source}] = m.numerusForms;
  }
  const std::vector<Message> messages = messagesOf(QStringLiteral(VISTEL_TRANSLATIONS_DIR "/vistel_de.ts"));
  // Without this, a catalogue that parsed to nothing would skip the loop below and pass.
  ASSERT_GT(messages.size(), 50U);
  for (const Message &m : messages) {
    const QByteArray context = m.context.toUtf8(), source = m.source.toUtf8();
    SCOPED_TRACE(m.context.toStdString() + ": " + m.source.toStdString());
    // Counts 1 and 2 select the singular and the plural form; -1 means no count, so Qt leaves the
    // text's %n alone.
    for (const int n : m.numerus ? std::vector<int>{1, 2} : std::vector<int>{-1}) {
      const QString shown = translated(context.constData(), source.constData(), n);
      EXPECT_FALSE(shown.trimmed().isEmpty());
      // value() gives an empty string past the end of the list, so a missing plural form is
      // treated like an empty one and falls back to English.
      const bool inGerman =
          m.finished && (m.numerus ? !m.numerusForms.value(n == 1 ? 0 : 1).isEmpty() : !m.translation.isEmpty());
      QString expected = inGerman ? (m.numerus ? m.numerusForms.value(n == 1 ? 0 : 1) : m.translation) : m.source;
      if (!inGerman && m.numerus) {
        // The source text of a plural entry has one wording for every count, so the fallback takes
        // the form from the English catalogue: index 0 for one, index 1 for two.
        expected = englishPlurals[{m.context, m.source}].value(n == 1 ? 0 : 1);
      }
      EXPECT_EQ(shown, QString(expected).replace(QLatin1String("%n"), QString::number(n)));
    }
  }
  // A text no catalogue has yet reads as itself.
  EXPECT_EQ(translated("AppDelegate", "A text added after the translation"), "A text added after the translation");
}

} // namespace
