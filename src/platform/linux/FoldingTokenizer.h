// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct sqlite3;

// The FTS5 tokenizer "vistel": unicode61's words, each in WordFolding's form, so that the
// text and the words looked for are folded alike. Every connection that reads or writes the
// full-text table registers it first. SQLite's result code.
int registerFoldingTokenizer(sqlite3 *db);
