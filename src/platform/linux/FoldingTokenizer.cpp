// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linux/FoldingTokenizer.h"

#include "platform/WordFolding.h"

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

namespace {

// unicode61 with the arguments the table names, and what it hands on.
struct Folding {
  fts5_tokenizer inner;
  Fts5Tokenizer *instance = nullptr;
};

// The inner tokenizer passes a single context pointer to its callback, so this packs the caller's
// context and callback together for foldToken. It lives on the stack of tokenize for one run.
struct Forward {
  void *context;
  int (*token)(void *, int, const char *, int, int, int);
};

// SQLite hands out the FTS5 interface only through a bound pointer: the query writes its address
// into `api`. When the statement cannot be prepared, for example without FTS5, the result stays
// null.
fts5_api *fts5Of(sqlite3 *db) {
  fts5_api *api = nullptr;
  sqlite3_stmt *statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) == SQLITE_OK) {
    sqlite3_bind_pointer(statement, 1, static_cast<void *>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(statement);
  }
  sqlite3_finalize(statement);
  return api;
}

// Builds one tokenizer around a new unicode61 instance. On success the Folding belongs to FTS5
// until destroy; on failure nothing is left allocated and `made` is not set.
int create(void *context, const char **arguments, int count, Fts5Tokenizer **made) {
  auto *api = static_cast<fts5_api *>(context);
  void *innerContext = nullptr;
  fts5_tokenizer inner{};
  int result = api->xFindTokenizer(api, "unicode61", &innerContext, &inner);
  if (result != SQLITE_OK) {
    return result;
  }
  auto *folding = new Folding{inner};
  result = inner.xCreate(innerContext, arguments, count, &folding->instance);
  if (result != SQLITE_OK) {
    delete folding;
    return result;
  }
  *made = reinterpret_cast<Fts5Tokenizer *>(folding);
  return SQLITE_OK;
}

void destroy(Fts5Tokenizer *made) {
  auto *folding = reinterpret_cast<Folding *>(made);
  folding->inner.xDelete(folding->instance);
  delete folding;
}

// Folding can change a token's length, but `start` and `end` are passed on untouched: they are
// byte offsets into the original text, which FTS5 needs for highlights and snippets.
int foldToken(void *context, int flags, const char *token, int size, int start, int end) {
  const auto *forward = static_cast<Forward *>(context);
  const QByteArray folded = WordFolding::folded(QString::fromUtf8(token, size)).toUtf8();
  return forward->token(forward->context, flags, folded.constData(), static_cast<int>(folded.size()), start, end);
}

int tokenize(Fts5Tokenizer *made, void *context, int flags, const char *text, int size,
             int (*token)(void *, int, const char *, int, int, int)) {
  auto *folding = reinterpret_cast<Folding *>(made);
  Forward forward{context, token};
  return folding->inner.xTokenize(folding->instance, &forward, flags, text, size, foldToken);
}

} // namespace

int registerFoldingTokenizer(sqlite3 *db) {
  fts5_api *api = fts5Of(db);
  if (api == nullptr) {
    return SQLITE_ERROR;
  }
  // `api` is also given as the context, which create casts back to look up unicode61.
  fts5_tokenizer tokenizer{create, destroy, tokenize};
  return api->xCreateTokenizer(api, "vistel", api, &tokenizer, nullptr);
}
