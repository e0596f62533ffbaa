// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotate/MarkKinds.h"

namespace Marks {

const std::vector<const MarkKind *> &all() {
#define VISTEL_LIST_MARK_KIND(kind) &kind(),
  // Filled once, on the first call, with addresses, so each accessor must return an object that
  // lives as long as the list.
  static const std::vector<const MarkKind *> kinds{VISTEL_MARK_KINDS(VISTEL_LIST_MARK_KIND)};
#undef VISTEL_LIST_MARK_KIND
  return kinds;
}

const MarkKind *named(const QString &name) {
  for (const MarkKind *kind : all()) {
    if (kind->name() == name) {
      return kind;
    }
  }
  // An unknown name gives null, which callers must expect.
  return nullptr;
}

} // namespace Marks
