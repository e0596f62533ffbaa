#pragma once

#include <QWidget>
#include <vector>

class Settings;
class ShortcutRow;
class TextView;
class PushButton;

// The settings window's first tab: a row per action, the rules in one line, and
// "Reset to Defaults".
class ShortcutsTab : public QWidget {
  Q_OBJECT

public:
  static constexpr int spacing = 14;
  static QString helpText() {
    return tr("Click a shortcut and press the new keys. Picking a combination another action already has "
              "swaps the two. \u232B clears it, Esc cancels.");
  }

  explicit ShortcutsTab(Settings &settings, QWidget *parent = nullptr);
  const std::vector<ShortcutRow *> &rows() const { return rows_; }
  TextView &help() { return *help_; }
  PushButton &resetButton() { return *reset_; }

private:
  std::vector<ShortcutRow *> rows_;
  TextView *help_;
  PushButton *reset_;
};
