// SPDX-FileCopyrightText: 2026 The Vistel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "annotate/MarkKind.h"

#include <optional>
#include <vector>

// Every kind of mark, in toolbar order. A kind is a file under marks/ that defines its
// accessor (`const MarkKind &Marks::arrow()`), and one line here.
#define VISTEL_MARK_KINDS(KIND)                                                                                        \
  KIND(arrow)                                                                                                          \
  KIND(doubleArrow)                                                                                                    \
  KIND(line)                                                                                                           \
  KIND(rectangle)                                                                                                      \
  KIND(filledRectangle)                                                                                                \
  KIND(ellipse)                                                                                                        \
  KIND(filledEllipse)                                                                                                  \
  KIND(pen)                                                                                                            \
  KIND(highlighter)                                                                                                    \
  KIND(text)                                                                                                           \
  KIND(callout)                                                                                                        \
  KIND(step)                                                                                                           \
  KIND(numberPointer)                                                                                                  \
  KIND(magnifier)                                                                                                      \
  KIND(squareMagnifier)                                                                                                \
  KIND(spotlight)                                                                                                      \
  KIND(redact)                                                                                                         \
  KIND(pixelate)                                                                                                       \
  KIND(blur)

namespace Marks {

// Turns one entry of the list into the declaration of its accessor: arrow becomes `const MarkKind
// &arrow();`. The semicolon belongs to the macro because the list puts nothing between its
// entries. The accessor has to return a reference, since MarkKind is abstract and cannot be
// copied, and all() stores the address of what it returns.
#define VISTEL_DECLARE_MARK_KIND(kind) const MarkKind &kind();
// The same list fills all(), so a kind added there is declared here and offered there without a
// second edit. Its accessor must also be defined, as all() calls it; otherwise the program does
// not link. The order of the entries is the order of all(), and named() walks that from the front,
// so names must differ between kinds: of two that share one, only the earlier would be found.
VISTEL_MARK_KINDS(VISTEL_DECLARE_MARK_KIND)
#undef VISTEL_DECLARE_MARK_KIND

// All kinds, in toolbar order.
const std::vector<const MarkKind *> &all();
// The kind stored under `name`.
const MarkKind *named(const QString &name);

} // namespace Marks
