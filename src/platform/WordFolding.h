// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The form in which the index keeps a word and looks for it, so that a word is found however
// it is spelled: lower case, accents removed, "ß" as "ss", and "ae", "oe", "ue" as the
// vowel alone ("Müller", "Mueller" and "MULLER" are all "muller"; "Straße" is "strasse").
namespace WordFolding {

// Bump when the rule changes: an index kept in the old form is built again.
inline constexpr int version = 2;

QString folded(const QString &word);

} // namespace WordFolding
