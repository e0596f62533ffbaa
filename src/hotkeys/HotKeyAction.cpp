#include "hotkeys/HotKeyAction.h"

namespace {

struct ActionRow {
  const char *rawValue;
  const char *title;
  const char *symbol;
  const char *badgeColor;
  uint32_t keyCode;
  const char *label;
};

constexpr uint32_t controlShift = KeyCombo::controlKey | KeyCombo::shiftKey;

constexpr std::array<ActionRow, 6> rows{{
    {"area", "Capture Area", "rectangle.dashed", "blue", 21, "4"},
    {"window", "Capture Window", "macwindow", "purple", 23, "5"},
    {"fullscreen", "Capture Screen", "display", "teal", 20, "3"},
    {"ocr", "Recognize Text / QR", "text.viewfinder", "orange", 22, "6"},
    {"repeatArea", "Repeat Last Area", "arrow.counterclockwise", "gray", 26, "7"},
    {"delayed", "Delayed Screenshot (3s)", "timer", "pink", 28, "8"},
}};

const ActionRow &row(HotKeyAction action) {
  return rows.at(static_cast<size_t>(action.index()));
}

} // namespace

const std::array<HotKeyAction, 6> &HotKeyAction::allCases() {
  static const std::array<HotKeyAction, 6> cases{area, window, fullscreen, ocr, repeatArea, delayed};
  return cases;
}

std::optional<HotKeyAction> HotKeyAction::fromRawValue(const QString &rawValue) {
  for (HotKeyAction action : allCases()) {
    if (rawValue == QLatin1String(row(action).rawValue)) {
      return action;
    }
  }
  return std::nullopt;
}

QString HotKeyAction::rawValue() const {
  return QString::fromLatin1(row(*this).rawValue);
}

QString HotKeyAction::title() const {
  return QString::fromUtf8(row(*this).title);
}

QString HotKeyAction::symbol() const {
  return QString::fromLatin1(row(*this).symbol);
}

QString HotKeyAction::badgeColor() const {
  return QString::fromLatin1(row(*this).badgeColor);
}

KeyCombo HotKeyAction::defaultCombo() const {
  return KeyCombo{row(*this).keyCode, controlShift, QString::fromLatin1(row(*this).label)};
}

ComboTable defaultComboTable() {
  ComboTable table;
  for (HotKeyAction action : HotKeyAction::allCases()) {
    table.insert_or_assign(action, action.defaultCombo());
  }
  return table;
}
